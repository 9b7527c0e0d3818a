/*
  Tables, generators, triggers and indexes of the point-of-sale database
  that the Red Tevo module works in (Firebird 3, SQL dialect 3).

  TRANSACCIONES_RED_TEVO and SERVICIOS_REDTEVO belong to the module.
  CAJA_DIARIA, CONFIG, LOCALIZACION, PUERTOS and USUARIOS belong to the
  host program. Here they are reduced to the columns the module touches,
  plus a few host columns the module must skip over, so that a database
  made from this script behaves like a real host database for the module.

  No character set is declared anywhere: the host database uses the
  default NONE and every text crosses as Windows-1252 bytes.

  The module never assigns ID_TRANSACCION, CONSECUTIVO_TRANSACCION,
  PUERTOS.ID or CAJA_DIARIA.FECHA_HORA. Its inserts list those columns
  with NULL, and the BEFORE INSERT triggers below fill them. Firebird
  checks NOT NULL only after the BEFORE triggers have run, which is why
  those key columns can still be declared NOT NULL.
*/

/* ------------------------------------------------------------------ */
/* Top-up journal: one row per answer of the top-up service.          */
/* ------------------------------------------------------------------ */

CREATE TABLE TRANSACCIONES_RED_TEVO (
    ID_TRANSACCION      BIGINT NOT NULL,
    TIPO_TRANSACCION    VARCHAR(50),
    COD_SERVICIO        INTEGER,
    TELEFONO            INTEGER,
    MONTO               NUMERIC(18,2),
    COD_VENDEDOR        VARCHAR(100),
    COMPROBANTE         INTEGER,
    FECHA               TIMESTAMP,
    COD_OPERACION       INTEGER,
    DETALLE_OPERACION   VARCHAR(255),
    TRANSPROVEEDOR      VARCHAR(100),
    RECIBO              BIGINT,
    SERIE               VARCHAR(255),
    COMISION            NUMERIC(18,2),
    SALDO               NUMERIC(18,2),
    ERROR_CODIGO        INTEGER,
    ERROR_DESCRIPCION   VARCHAR(255),
    RECARGA_ESTADO      INTEGER,
    RECARGA_DETALLE     VARCHAR(255),
    USUARIO_LOGUEADO    VARCHAR(255),
    CONSTRAINT PK_TRANSACCIONES_RED_TEVO PRIMARY KEY (ID_TRANSACCION)
);

CREATE SEQUENCE GEN_TRANSACCIONES_RED_TEVO;

/* Voucher numbers of top-up sales, drawn by the module with gen_id.
   Created without START WITH: the first value drawn is 1 on Firebird 3
   and stays 1 on later versions, whose START WITH semantics differ. */
CREATE SEQUENCE CONSECUTIVO_RECARGAS;

/* History filter by date range, and reprint lookup by voucher number.
   A voucher number is not unique: a sale and its re-query share it. */
CREATE INDEX IX_TRANS_RED_TEVO_FECHA ON TRANSACCIONES_RED_TEVO (FECHA);
CREATE INDEX IX_TRANS_RED_TEVO_COMPROBANTE ON TRANSACCIONES_RED_TEVO (COMPROBANTE);

/* ------------------------------------------------------------------ */
/* Public-service journal: one row per answer of the services side.   */
/* Amounts stay in the text form the service answered them in.       */
/* ------------------------------------------------------------------ */

CREATE TABLE SERVICIOS_REDTEVO (
    COD_SERVICIO             VARCHAR(10),
    CONSECUTIVO_TRANSACCION  INTEGER NOT NULL,
    TIPO_LLAVE               VARCHAR(10),
    LLAVE                    VARCHAR(100),
    COD_ERROR                VARCHAR(10),
    ERROR_DESCRIPCION        VARCHAR(255),
    LLAVE_PAGO               VARCHAR(300),
    NUMERO                   VARCHAR(100),
    MONEDA                   VARCHAR(10),
    MONTO                    VARCHAR(100),
    PERIODO                  VARCHAR(30),
    FECHA_VENCIMIENTO        VARCHAR(30),
    MES_COBRO                VARCHAR(10),
    NUMERO_RED               VARCHAR(100),
    CEDULA                   VARCHAR(20),
    NUMERO_RECIBO            VARCHAR(100),
    NOMBRE                   VARCHAR(100),
    IMPUESTO                 VARCHAR(50),
    CAJA                     VARCHAR(100),
    TARIFA_BASICA            VARCHAR(50),
    EXCEDENTE                VARCHAR(50),
    INTERNACIONAL            VARCHAR(50),
    INTERURBANO              VARCHAR(50),
    CARGOS_FIJOS             VARCHAR(50),
    NUEVE_ONCE               VARCHAR(50),
    OTROS_CARGOS             VARCHAR(50),
    CELULAR_PLENO            VARCHAR(50),
    CELULAR_REDUCIDO         VARCHAR(50),
    MONTO_CREDITO            VARCHAR(50),
    MONTO_RETENCION_RENTA    VARCHAR(50),
    FECHA_LECTURA            VARCHAR(30),
    LECTURA_ACTUAL           VARCHAR(30),
    LECTURA_ANTERIOR         VARCHAR(30),
    FECHA_REVERSION          VARCHAR(30),
    IMPULSOS                 VARCHAR(30),
    CONFIRMACION             VARCHAR(6),
    REFERENCIA               VARCHAR(100),
    FECHA_TRANSACCION        DATE,
    COMISION                 VARCHAR(30),
    TRAMITE                  VARCHAR(30),
    VALOR_SERVICIO           VARCHAR(100),
    NISE                     VARCHAR(30),
    LOCALIZADOR              VARCHAR(50),
    CLIENTE_REDTEVO          VARCHAR(100),
    FACTURA                  VARCHAR(50),
    CONSUMO                  VARCHAR(30),
    FECHA_DESDE              VARCHAR(20),
    FECHA_HASTA              VARCHAR(20),
    MEDIDOR                  VARCHAR(30),
    MONTO_FACTURADO          VARCHAR(10),
    IMPUESTO_BOMBEROS        VARCHAR(10),
    TIPO_TRANSACCION         VARCHAR(10),
    USUARIO                  VARCHAR(150),
    NIR                      VARCHAR(150),
    CONSUMO_AGUA             VARCHAR(50),
    CONSUMO_ALCANTARILLADO   VARCHAR(50),
    HIDRANTES                VARCHAR(50),
    CARGO_FIJO_AGUA          VARCHAR(50),
    CARGO_FIJO_ALCANTARILLA  VARCHAR(50),
    RECAUDADOR               VARCHAR(250),
    ESTABLECIMIENTO          VARCHAR(255),
    NOMBRE_USUARIO           VARCHAR(255),
    IDENTIFICADOR            VARCHAR(155),
    ALUMBRADO_PUBLICO        VARCHAR(30),
    ENERGIA_ELECTRICA        VARCHAR(30),
    ACUEDUCTOS               VARCHAR(30),
    COBRO_FIJO_ACUEDUCTOS    VARCHAR(30),
    TARIFA_HIDRICA_MEDIDA    VARCHAR(30),
    CONSTRAINT PK_SERVICIOS_REDTEVO PRIMARY KEY (CONSECUTIVO_TRANSACCION)
);

CREATE SEQUENCE GEN_SERVICIOS_REDTEVO;

/* History filter by day, the lookups of the day by customer key,
   and the search of a payment by service and payment key before its
   receipt is printed or reversed. */
CREATE INDEX IX_SERV_REDTEVO_FECHA ON SERVICIOS_REDTEVO (FECHA_TRANSACCION);
CREATE INDEX IX_SERV_REDTEVO_LLAVE ON SERVICIOS_REDTEVO (LLAVE);
CREATE INDEX IX_SERV_REDTEVO_SERV_LLAVE_PAGO ON SERVICIOS_REDTEVO (COD_SERVICIO, LLAVE_PAGO);

/* ------------------------------------------------------------------ */
/* Host daily cash journal.                                           */
/* ------------------------------------------------------------------ */

CREATE TABLE CAJA_DIARIA (
    FECHA_HORA         TIMESTAMP NOT NULL,
    CODIGO_MOVIMIENTO  INTEGER,
    COMPROBANTE        VARCHAR(12),
    IMPORTE_EFECTIVO   NUMERIC(18,2),
    IMPORTE_CHEQUE     NUMERIC(18,2),
    IMPORTE_TARJETA    NUMERIC(18,2),
    BANCO              VARCHAR(30),
    NUMERO_TARJETA     VARCHAR(20),
    NUMERO_VOUCHER     VARCHAR(20),
    CONCEPTO           BLOB SUB_TYPE TEXT,
    TURNO              INTEGER,
    USUARIO            VARCHAR(15) NOT NULL,
    SALDO              NUMERIC(18,2),
    ID_TARJETA         INTEGER,
    TIPO_CAMBIO        NUMERIC(18,2),
    TIPO_CAMBIO_2      NUMERIC(18,2),
    IMPORTE_MONEDA2    NUMERIC(18,2),
    IMPORTE_TARJETA2   NUMERIC(18,2),
    IMPORTE_TARJETA3   NUMERIC(18,2),
    NUMERO_TARJETA2    VARCHAR(20),
    NUMERO_TARJETA3    VARCHAR(20),
    COD_VENDEDOR       INTEGER,
    NOMBRE_VENDEDOR    VARCHAR(100),
    NRO_CONSECUTIVO    VARCHAR(12),
    COMPUTADORA        VARCHAR(30),
    NRO_CAJA           INTEGER,
    PAGA_CON_MONEDA1   NUMERIC(18,2),
    PAGA_CON_MONEDA2   NUMERIC(18,2),
    VUELTO_MONEDA1     NUMERIC(18,2),
    VUELTO_MONEDA2     NUMERIC(18,2),
    NRO_CHEQUE         VARCHAR(18),
    ID_GASTO           INTEGER,
    CONSTRAINT PK_CAJA_DIARIA PRIMARY KEY (FECHA_HORA, USUARIO)
);

/* A payment entry is found again by its movement code and voucher. */
CREATE INDEX IX_CAJA_DIARIA_MOV_COMPROBANTE ON CAJA_DIARIA (CODIGO_MOVIMIENTO, COMPROBANTE);

/* ------------------------------------------------------------------ */
/* Host configuration. The module reads its columns by name from the  */
/* first row, so the host columns interleaved here are deliberate:    */
/* they keep the module honest about never relying on positions.      */
/* ------------------------------------------------------------------ */

CREATE TABLE CONFIG (
    ID                       INTEGER NOT NULL,
    NOMBRE_EMPRESA           VARCHAR(100),
    CEDULA_JURIDICA          VARCHAR(30),
    TELEFONO_EMPRESA         VARCHAR(30),
    EMITE_TICKET             VARCHAR(1),
    IMPUESTO_VENTAS          NUMERIC(18,2),
    SIGNO_MONEDA             VARCHAR(2),
    LINEAS_AVANCE_TICKET     INTEGER,
    MODELO_EPSON             VARCHAR(10),
    ENCABEZADO_1             VARCHAR(40),
    ESTILO_ENC_1             VARCHAR(10),
    ENCABEZADO_2             VARCHAR(40),
    ESTILO_ENC_2             VARCHAR(10),
    LOGO                     BLOB SUB_TYPE BINARY,
    RED_TEVO_ENTIDAD         VARCHAR(100),
    FECHA_ULTIMO_CIERRE      DATE,
    RED_TEVO_USUARIO         VARCHAR(100),
    RED_TEVO_PASSWORD        VARCHAR(100),
    PIE_TICKET               BLOB SUB_TYPE TEXT,
    RED_TEVO_NOMBRE_ENTIDAD  VARCHAR(255),
    RED_TEVO_URL_CONEXION    VARCHAR(250),
    DIAS_CREDITO             INTEGER,
    RED_TEVO_URL_CONEXION2   VARCHAR(250),
    ULTIMA_MODIFICACION      TIMESTAMP,
    CONSTRAINT PK_CONFIG PRIMARY KEY (ID)
);

/* ------------------------------------------------------------------ */
/* Host country settings.                                             */
/* ------------------------------------------------------------------ */

CREATE TABLE LOCALIZACION (
    CODIGO_PAIS              INTEGER NOT NULL,
    NOMBRE_PAIS              VARCHAR(100),
    NOMBRE_MONEDA            VARCHAR(50),
    SIMBOLO_MONEDA           VARCHAR(5),
    NOMBRE_MONEDA_2          VARCHAR(50),
    SIMBOLO_MONEDA_2         VARCHAR(5),
    DEFINICION_IV            VARCHAR(80),
    SIGLAS_IV                VARCHAR(10),
    DEFINICION_CED_JURIDICA  VARCHAR(80),
    SIGLAS_CED_JURIDICA      VARCHAR(50),
    PAIS_ACTIVO              VARCHAR(1),
    CONSTRAINT PK_LOCALIZACION PRIMARY KEY (CODIGO_PAIS)
);

/* ------------------------------------------------------------------ */
/* Host printer ports, one row per workstation.                       */
/* ------------------------------------------------------------------ */

CREATE TABLE PUERTOS (
    ID           INTEGER NOT NULL,
    TICKET       VARCHAR(30),
    RECIBO       VARCHAR(30),
    ORDENAR      INTEGER,
    BUSCAR       INTEGER,
    COMPUTADORA  VARCHAR(30),
    NRO_CAJA     INTEGER,
    CONSTRAINT PK_PUERTOS PRIMARY KEY (ID)
);

CREATE SEQUENCE GEN_PUERTOS;

/* Not unique: the host tolerates duplicate rows for one computer and
   the module then takes the first one returned. */
CREATE INDEX IX_PUERTOS_COMPUTADORA ON PUERTOS (COMPUTADORA);

/* ------------------------------------------------------------------ */
/* Host users and their sellers.                                      */
/* NOMREAL is the login the host passes to the module, the same value */
/* that goes into CAJA_DIARIA.USUARIO, hence the same width.          */
/* ------------------------------------------------------------------ */

CREATE TABLE USUARIOS (
    ID_USUARIO    INTEGER NOT NULL,
    NOMREAL       VARCHAR(15),
    NOMBRE        VARCHAR(100),
    NIVEL_ACCESO  INTEGER,
    FK_VENDEDOR   INTEGER,
    ACTIVO        VARCHAR(1),
    CONSTRAINT PK_USUARIOS PRIMARY KEY (ID_USUARIO)
);

CREATE SEQUENCE GEN_USUARIOS;

CREATE INDEX IX_USUARIOS_NOMREAL ON USUARIOS (NOMREAL);

/* ------------------------------------------------------------------ */
/* Key-filling triggers.                                              */
/* ------------------------------------------------------------------ */

SET TERM ^ ;

CREATE TRIGGER TRANSACCIONES_RED_TEVO_BI FOR TRANSACCIONES_RED_TEVO
ACTIVE BEFORE INSERT POSITION 0
AS
BEGIN
    IF (NEW.ID_TRANSACCION IS NULL) THEN
        NEW.ID_TRANSACCION = NEXT VALUE FOR GEN_TRANSACCIONES_RED_TEVO;
END^

CREATE TRIGGER SERVICIOS_REDTEVO_BI FOR SERVICIOS_REDTEVO
ACTIVE BEFORE INSERT POSITION 0
AS
BEGIN
    IF (NEW.CONSECUTIVO_TRANSACCION IS NULL) THEN
        NEW.CONSECUTIVO_TRANSACCION = NEXT VALUE FOR GEN_SERVICIOS_REDTEVO;
END^

CREATE TRIGGER PUERTOS_BI FOR PUERTOS
ACTIVE BEFORE INSERT POSITION 0
AS
BEGIN
    IF (NEW.ID IS NULL) THEN
        NEW.ID = NEXT VALUE FOR GEN_PUERTOS;
END^

CREATE TRIGGER USUARIOS_BI FOR USUARIOS
ACTIVE BEFORE INSERT POSITION 0
AS
BEGIN
    IF (NEW.ID_USUARIO IS NULL) THEN
        NEW.ID_USUARIO = NEXT VALUE FOR GEN_USUARIOS;
END^

/*
  The cash journal is keyed by moment and user, and the moment is the
  insertion time. The clock has millisecond resolution, so two entries
  of one user posted back to back, or from a single statement, can land
  on the same instant and would collide on the key. When the instant is
  already taken for this user, the entry moves forward one millisecond
  at a time until it is free.

  NOW is used rather than CURRENT_TIMESTAMP because the latter is
  frozen for the whole statement, which would make every row of a
  multi-row insert start from the same instant.

  The step is a whole millisecond, not the finer tick the column can
  hold, so that every stored value survives a round trip through a
  client that keeps times in milliseconds: the module rewrites an entry
  by the exact FECHA_HORA it read back.

  Rows of other uncommitted transactions are invisible here, so two
  workstations posting for the same user in the same millisecond can
  still meet on the primary key, which then rejects one of them.
*/
CREATE TRIGGER CAJA_DIARIA_BI FOR CAJA_DIARIA
ACTIVE BEFORE INSERT POSITION 0
AS
BEGIN
    IF (NEW.FECHA_HORA IS NULL) THEN
    BEGIN
        NEW.FECHA_HORA = CAST('NOW' AS TIMESTAMP);
        WHILE (EXISTS (SELECT 1 FROM CAJA_DIARIA
                       WHERE FECHA_HORA = NEW.FECHA_HORA
                         AND USUARIO = NEW.USUARIO)) DO
            NEW.FECHA_HORA = DATEADD(1 MILLISECOND TO NEW.FECHA_HORA);
    END
END^

SET TERM ; ^
