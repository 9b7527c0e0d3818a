/*
  Demo data for a database made from tables.sql.

  This file is UTF-8. The database stores text as Windows-1252 bytes,
  and the loader converts the script to Windows-1252 before sending it,
  so every character used here must exist in Windows-1252.

  The Red Tevo password is stored enciphered, never in clear. The value
  below deciphers to the demo password given in README.md.

  No PUERTOS row: the module creates the row of its own workstation on
  first start. No journal rows: the journals start empty.
*/

INSERT INTO CONFIG (
    ID, NOMBRE_EMPRESA, CEDULA_JURIDICA, TELEFONO_EMPRESA,
    EMITE_TICKET, IMPUESTO_VENTAS, SIGNO_MONEDA, LINEAS_AVANCE_TICKET,
    MODELO_EPSON, ENCABEZADO_1, ESTILO_ENC_1, ENCABEZADO_2, ESTILO_ENC_2,
    RED_TEVO_ENTIDAD, FECHA_ULTIMO_CIERRE, RED_TEVO_USUARIO,
    RED_TEVO_PASSWORD, PIE_TICKET, RED_TEVO_NOMBRE_ENTIDAD,
    RED_TEVO_URL_CONEXION, DIAS_CREDITO, RED_TEVO_URL_CONEXION2,
    ULTIMA_MODIFICACION
) VALUES (
    1, 'Pulpería Demo S.A.', '3-101-000000', '2222-0000',
    'S', 13.00, '¢', 5,
    'TM-T88', 'Pulpería Demo S.A.', 'Negrita', 'Tel. 2222-0000', 'Normal',
    '1001', NULL, 'demo.cajero',
    'g9+ZOUbwtjk=', '¡Gracias por su compra!', 'Pulpería Demo S.A.',
    'http://127.0.0.1:11019/kpzIntegraTEVOQUIRANTE/KPZws?wsdl', 30,
    'http://127.0.0.1:11019/kpzIntegraSP/KPZws?wsdl',
    NULL
);

INSERT INTO LOCALIZACION (
    CODIGO_PAIS, NOMBRE_PAIS, NOMBRE_MONEDA, SIMBOLO_MONEDA,
    NOMBRE_MONEDA_2, SIMBOLO_MONEDA_2, DEFINICION_IV, SIGLAS_IV,
    DEFINICION_CED_JURIDICA, SIGLAS_CED_JURIDICA, PAIS_ACTIVO
) VALUES (
    506, 'Costa Rica', 'Colón', '¢',
    'Dólar', '$', 'Impuesto al Valor Agregado', 'IVA',
    'Cédula Jurídica', 'Céd. Jur.', 'A'
);

INSERT INTO USUARIOS (NOMREAL, NOMBRE, NIVEL_ACCESO, FK_VENDEDOR, ACTIVO)
VALUES ('cajero1', 'María Solano', 2, 11, 'S');

INSERT INTO USUARIOS (NOMREAL, NOMBRE, NIVEL_ACCESO, FK_VENDEDOR, ACTIVO)
VALUES ('cajero2', 'José Vargas', 2, 12, 'S');

INSERT INTO USUARIOS (NOMREAL, NOMBRE, NIVEL_ACCESO, FK_VENDEDOR, ACTIVO)
VALUES ('admin', 'Administrador', 9, 1, 'S');
