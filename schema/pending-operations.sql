/*
  The module's own record of every money-moving request (a top-up sale, a
  bill payment, a reversal) made right before the request leaves, and of
  each day close sent to the network. A record whose answer was never
  recorded stays "Enviada": the network may have charged while the
  journals say nothing, and the station has to verify it.

  Separate from tables.sql so that redtevo-tool upgrade-db can add it to a
  host database made before it existed, touching nothing else.
*/

CREATE TABLE REDTEVO_PENDIENTES (
    ID_PENDIENTE      BIGINT NOT NULL,
    ESTACION          VARCHAR(100),
    USUARIO           VARCHAR(100),
    FECHA_HORA        TIMESTAMP,
    OPERACION         VARCHAR(20),
    COD_SERVICIO      VARCHAR(10),
    REFERENCIA        VARCHAR(100),
    LLAVE             VARCHAR(100),
    MONTO             VARCHAR(100),
    ESTADO            VARCHAR(20),
    RESULTADO         VARCHAR(500),
    FECHA_RESOLUCION  TIMESTAMP,
    CONSTRAINT PK_REDTEVO_PENDIENTES PRIMARY KEY (ID_PENDIENTE)
);

CREATE SEQUENCE GEN_REDTEVO_PENDIENTES;

/* What a station has to see to at start-up, and a service's closes. */
CREATE INDEX IX_REDTEVO_PEND_ESTACION_ESTADO ON REDTEVO_PENDIENTES (ESTACION, ESTADO);
CREATE INDEX IX_REDTEVO_PEND_OPERACION ON REDTEVO_PENDIENTES (OPERACION, COD_SERVICIO, REFERENCIA);

SET TERM ^ ;

CREATE TRIGGER REDTEVO_PENDIENTES_BI FOR REDTEVO_PENDIENTES
ACTIVE BEFORE INSERT POSITION 0
AS
BEGIN
    IF (NEW.ID_PENDIENTE IS NULL) THEN
        NEW.ID_PENDIENTE = NEXT VALUE FOR GEN_REDTEVO_PENDIENTES;
END^

SET TERM ; ^
