-- A shop's database as the release d7f6412 left it: written by that release's own completion, as
-- tests/volcados/escribir_d7f6412.cpp.txt says, then dumped with mariadb-dump. Loaded by tests/app/test_actualizacion.cpp.
/*M!999999\- enable the sandbox mode */ 

/*!40101 SET @OLD_CHARACTER_SET_CLIENT=@@CHARACTER_SET_CLIENT */;
/*!40101 SET @OLD_CHARACTER_SET_RESULTS=@@CHARACTER_SET_RESULTS */;
/*!40101 SET @OLD_COLLATION_CONNECTION=@@COLLATION_CONNECTION */;
/*!40101 SET NAMES utf8mb4 */;
/*!40103 SET @OLD_TIME_ZONE=@@TIME_ZONE */;
/*!40103 SET TIME_ZONE='+00:00' */;
/*!40014 SET @OLD_UNIQUE_CHECKS=@@UNIQUE_CHECKS, UNIQUE_CHECKS=0 */;
/*!40014 SET @OLD_FOREIGN_KEY_CHECKS=@@FOREIGN_KEY_CHECKS, FOREIGN_KEY_CHECKS=0 */;
/*!40101 SET @OLD_SQL_MODE=@@SQL_MODE, SQL_MODE='NO_AUTO_VALUE_ON_ZERO' */;
/*!40111 SET @OLD_SQL_NOTES=@@SQL_NOTES, SQL_NOTES=0 */;
DROP TABLE IF EXISTS `aperturas`;
/*!40101 SET @saved_cs_client     = @@character_set_client */;
/*!40101 SET character_set_client = utf8mb4 */;
CREATE TABLE `aperturas` (
  `id_aperturas` int(11) NOT NULL AUTO_INCREMENT,
  `fecha_apertura` date NOT NULL DEFAULT '0000-00-00',
  `hora_apertura` varchar(15) NOT NULL DEFAULT '00:00:00',
  `fecha_cierre` date NOT NULL DEFAULT '0000-00-00',
  `hora_cierre` varchar(15) NOT NULL DEFAULT '00:00:00',
  `turno` int(11) NOT NULL DEFAULT 0,
  `fondo` double NOT NULL DEFAULT 0,
  `id_usuario` int(11) NOT NULL DEFAULT 0,
  PRIMARY KEY (`id_aperturas`)
) ENGINE=InnoDB AUTO_INCREMENT=4 DEFAULT CHARSET=utf8mb3 COLLATE=utf8mb3_general_ci;
/*!40101 SET character_set_client = @saved_cs_client */;

LOCK TABLES `aperturas` WRITE;
/*!40000 ALTER TABLE `aperturas` DISABLE KEYS */;
INSERT INTO `aperturas` VALUES (1,'2024-05-06','08:00:00','2024-05-06','08:00:00',1,0,14);
INSERT INTO `aperturas` VALUES (2,'2024-05-06','08:00:00','2024-05-06','08:00:00',1,0,15);
INSERT INTO `aperturas` VALUES (3,'2024-05-07','08:00:00','2024-05-07','08:00:00',1,0,14);
/*!40000 ALTER TABLE `aperturas` ENABLE KEYS */;
UNLOCK TABLES;
DROP TABLE IF EXISTS `bancos`;
/*!40101 SET @saved_cs_client     = @@character_set_client */;
/*!40101 SET character_set_client = utf8mb4 */;
CREATE TABLE `bancos` (
  `id_banco` int(11) NOT NULL AUTO_INCREMENT,
  `banco` varchar(15) NOT NULL DEFAULT '',
  `id_modopago` int(11) NOT NULL DEFAULT 0,
  PRIMARY KEY (`id_banco`)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb3 COLLATE=utf8mb3_general_ci;
/*!40101 SET character_set_client = @saved_cs_client */;

LOCK TABLES `bancos` WRITE;
/*!40000 ALTER TABLE `bancos` DISABLE KEYS */;
/*!40000 ALTER TABLE `bancos` ENABLE KEYS */;
UNLOCK TABLES;
DROP TABLE IF EXISTS `categoria`;
/*!40101 SET @saved_cs_client     = @@character_set_client */;
/*!40101 SET character_set_client = utf8mb4 */;
CREATE TABLE `categoria` (
  `cod_categoria` int(11) NOT NULL AUTO_INCREMENT,
  `categoria` varchar(25) NOT NULL DEFAULT '',
  PRIMARY KEY (`cod_categoria`)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb3 COLLATE=utf8mb3_general_ci;
/*!40101 SET character_set_client = @saved_cs_client */;

LOCK TABLES `categoria` WRITE;
/*!40000 ALTER TABLE `categoria` DISABLE KEYS */;
/*!40000 ALTER TABLE `categoria` ENABLE KEYS */;
UNLOCK TABLES;
DROP TABLE IF EXISTS `claves_documentos`;
/*!40101 SET @saved_cs_client     = @@character_set_client */;
/*!40101 SET character_set_client = utf8mb4 */;
CREATE TABLE `claves_documentos` (
  `clave` char(32) CHARACTER SET ascii COLLATE ascii_bin NOT NULL,
  `tipo` tinyint(4) NOT NULL,
  `numero` int(11) NOT NULL,
  `fecha` date NOT NULL,
  PRIMARY KEY (`clave`)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb3 COLLATE=utf8mb3_general_ci;
/*!40101 SET character_set_client = @saved_cs_client */;

LOCK TABLES `claves_documentos` WRITE;
/*!40000 ALTER TABLE `claves_documentos` DISABLE KEYS */;
INSERT INTO `claves_documentos` VALUES ('a2bbad81351542e1b8f64630e94c512c',3,1,'2024-05-06');
/*!40000 ALTER TABLE `claves_documentos` ENABLE KEYS */;
UNLOCK TABLES;
DROP TABLE IF EXISTS `claves_sistema`;
/*!40101 SET @saved_cs_client     = @@character_set_client */;
/*!40101 SET character_set_client = utf8mb4 */;
CREATE TABLE `claves_sistema` (
  `nombre` varchar(64) NOT NULL,
  `hash` varchar(255) NOT NULL,
  PRIMARY KEY (`nombre`)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb3 COLLATE=utf8mb3_general_ci;
/*!40101 SET character_set_client = @saved_cs_client */;

LOCK TABLES `claves_sistema` WRITE;
/*!40000 ALTER TABLE `claves_sistema` DISABLE KEYS */;
INSERT INTO `claves_sistema` VALUES ('clave_mantenimiento','pbkdf2-sha256$60000$rSjnlbgi268/uFQisD02vw==$cnZjTabTlRMcYn05u6ERQVyoSCcOunELGf1BLw3QG8Q=');
INSERT INTO `claves_sistema` VALUES ('codigo_reinicio','pbkdf2-sha256$60000$mgn22dLI9iFAnJmnT0uFCA==$MD9vF4ShU52eEcc+M2D4yh7R5y4C+59N0u9rdMC00no=');
INSERT INTO `claves_sistema` VALUES ('codigo_subida','pbkdf2-sha256$60000$HiZAMHlyBzLn/Lszw01IlQ==$wM0wPTyQgD/sC9EJa0plQYs/fi/R2NsY1AJfKpI5PGY=');
/*!40000 ALTER TABLE `claves_sistema` ENABLE KEYS */;
UNLOCK TABLES;
DROP TABLE IF EXISTS `clientes`;
/*!40101 SET @saved_cs_client     = @@character_set_client */;
/*!40101 SET character_set_client = utf8mb4 */;
CREATE TABLE `clientes` (
  `id_cliente` int(11) NOT NULL AUTO_INCREMENT,
  `cedulapk` varchar(25) NOT NULL DEFAULT '0',
  `nombre` varchar(100) NOT NULL DEFAULT '',
  `ocupacion` varchar(35) NOT NULL DEFAULT '',
  `direccionh` varchar(10000) NOT NULL DEFAULT '',
  `tlfcasa` varchar(100) NOT NULL DEFAULT '',
  `email` varchar(45) NOT NULL DEFAULT '',
  `notas` varchar(450) NOT NULL DEFAULT '',
  `telf_cel` varchar(45) NOT NULL DEFAULT '',
  `fecha_ingreso` date NOT NULL DEFAULT '2020-01-01',
  `id_tpc` int(11) NOT NULL DEFAULT 0,
  PRIMARY KEY (`id_cliente`),
  KEY `cedula` (`cedulapk`)
) ENGINE=InnoDB AUTO_INCREMENT=7 DEFAULT CHARSET=utf8mb3 COLLATE=utf8mb3_general_ci;
/*!40101 SET character_set_client = @saved_cs_client */;

LOCK TABLES `clientes` WRITE;
/*!40000 ALTER TABLE `clientes` DISABLE KEYS */;
INSERT INTO `clientes` VALUES (1,'V-6','CLIENTE 6','','CALLE 1','0212','','','','2024-05-06',0);
INSERT INTO `clientes` VALUES (2,'V-7','CLIENTE 7','','CALLE 1','0212','','','','2024-05-06',0);
INSERT INTO `clientes` VALUES (3,'V-5','CLIENTE 5','','CALLE 1','0212','','','','2024-05-06',0);
INSERT INTO `clientes` VALUES (4,'V-9','CLIENTE 9','','CALLE 1','0212','','','','2024-05-06',0);
INSERT INTO `clientes` VALUES (5,'V-8','CLIENTE 8','','CALLE 1','0212','','','','2024-05-07',0);
INSERT INTO `clientes` VALUES (6,'V-10','CLIENTE 10','','','','','','','2024-05-07',0);
/*!40000 ALTER TABLE `clientes` ENABLE KEYS */;
UNLOCK TABLES;
DROP TABLE IF EXISTS `cocciones`;
/*!40101 SET @saved_cs_client     = @@character_set_client */;
/*!40101 SET character_set_client = utf8mb4 */;
CREATE TABLE `cocciones` (
  `id` int(11) NOT NULL AUTO_INCREMENT,
  `tipocc` varchar(45) NOT NULL DEFAULT '',
  `id_tpcc` int(11) NOT NULL DEFAULT 0,
  PRIMARY KEY (`id`)
) ENGINE=InnoDB AUTO_INCREMENT=7 DEFAULT CHARSET=utf8mb3 COLLATE=utf8mb3_general_ci;
/*!40101 SET character_set_client = @saved_cs_client */;

LOCK TABLES `cocciones` WRITE;
/*!40000 ALTER TABLE `cocciones` DISABLE KEYS */;
INSERT INTO `cocciones` VALUES (1,'NINGUNO',0);
INSERT INTO `cocciones` VALUES (2,'BIEN COCIDO',1);
INSERT INTO `cocciones` VALUES (3,'TRES CUARTOS',2);
INSERT INTO `cocciones` VALUES (4,'TERMINO MEDIO',3);
INSERT INTO `cocciones` VALUES (5,'ROJO INGLES',4);
INSERT INTO `cocciones` VALUES (6,'BLUE O AZUL',5);
/*!40000 ALTER TABLE `cocciones` ENABLE KEYS */;
UNLOCK TABLES;
DROP TABLE IF EXISTS `compras`;
/*!40101 SET @saved_cs_client     = @@character_set_client */;
/*!40101 SET character_set_client = utf8mb4 */;
CREATE TABLE `compras` (
  `id_compra` int(11) NOT NULL AUTO_INCREMENT,
  `nu_factura` varchar(25) NOT NULL DEFAULT '',
  `cod_proveedor` varchar(10) NOT NULL DEFAULT '',
  `fecha` date NOT NULL DEFAULT '2020-01-01',
  `id_condicion` int(11) NOT NULL DEFAULT 0,
  `nu_controli` varchar(45) NOT NULL DEFAULT '',
  `subtotal` double NOT NULL DEFAULT 0,
  `iva` double NOT NULL DEFAULT 0,
  `total` double NOT NULL DEFAULT 0,
  `alicuota` double NOT NULL DEFAULT 0,
  `base_imponible` double NOT NULL DEFAULT 0,
  `nu_debito` int(11) NOT NULL DEFAULT 0,
  `nu_credito` int(11) NOT NULL DEFAULT 0,
  `nu_control` int(11) NOT NULL DEFAULT 0,
  `nu_lote` int(11) NOT NULL DEFAULT 0,
  `fecha_v` date NOT NULL DEFAULT '2020-01-01',
  PRIMARY KEY (`id_compra`),
  KEY `fecha` (`fecha`),
  KEY `controli` (`nu_controli`)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb3 COLLATE=utf8mb3_general_ci;
/*!40101 SET character_set_client = @saved_cs_client */;

LOCK TABLES `compras` WRITE;
/*!40000 ALTER TABLE `compras` DISABLE KEYS */;
/*!40000 ALTER TABLE `compras` ENABLE KEYS */;
UNLOCK TABLES;
DROP TABLE IF EXISTS `compras_productos`;
/*!40101 SET @saved_cs_client     = @@character_set_client */;
/*!40101 SET character_set_client = utf8mb4 */;
CREATE TABLE `compras_productos` (
  `id_cp` int(11) NOT NULL AUTO_INCREMENT,
  `cod_producto` varchar(45) NOT NULL DEFAULT '0',
  `costo` double NOT NULL DEFAULT 0,
  `cantidad` int(11) NOT NULL DEFAULT 0,
  `exento` int(11) NOT NULL DEFAULT 0,
  `subtotal` double NOT NULL DEFAULT 0,
  `nu_controli` varchar(45) NOT NULL DEFAULT '',
  `tipo_inventario` int(11) NOT NULL DEFAULT 0,
  `id_compra` int(11) NOT NULL DEFAULT 0,
  PRIMARY KEY (`id_cp`),
  KEY `compra` (`nu_controli`),
  KEY `id_compra` (`id_compra`)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb3 COLLATE=utf8mb3_general_ci;
/*!40101 SET character_set_client = @saved_cs_client */;

LOCK TABLES `compras_productos` WRITE;
/*!40000 ALTER TABLE `compras_productos` DISABLE KEYS */;
/*!40000 ALTER TABLE `compras_productos` ENABLE KEYS */;
UNLOCK TABLES;
DROP TABLE IF EXISTS `condiciones_compra`;
/*!40101 SET @saved_cs_client     = @@character_set_client */;
/*!40101 SET character_set_client = utf8mb4 */;
CREATE TABLE `condiciones_compra` (
  `id_condicion` int(11) NOT NULL AUTO_INCREMENT,
  `condicion` varchar(45) NOT NULL DEFAULT '',
  PRIMARY KEY (`id_condicion`)
) ENGINE=InnoDB AUTO_INCREMENT=3 DEFAULT CHARSET=utf8mb3 COLLATE=utf8mb3_general_ci;
/*!40101 SET character_set_client = @saved_cs_client */;

LOCK TABLES `condiciones_compra` WRITE;
/*!40000 ALTER TABLE `condiciones_compra` DISABLE KEYS */;
INSERT INTO `condiciones_compra` VALUES (1,'CONTADO');
INSERT INTO `condiciones_compra` VALUES (2,'CREDITO');
/*!40000 ALTER TABLE `condiciones_compra` ENABLE KEYS */;
UNLOCK TABLES;
DROP TABLE IF EXISTS `configuracion`;
/*!40101 SET @saved_cs_client     = @@character_set_client */;
/*!40101 SET character_set_client = utf8mb4 */;
CREATE TABLE `configuracion` (
  `id` int(11) NOT NULL AUTO_INCREMENT,
  `fiscal` int(11) NOT NULL DEFAULT 0,
  `puerto` varchar(15) NOT NULL DEFAULT '',
  `valor_divisa` double NOT NULL DEFAULT 0,
  `modo_venta` int(11) NOT NULL DEFAULT 0 COMMENT 'divisa=1',
  `impresora` int(11) DEFAULT NULL,
  `por_iva` double NOT NULL DEFAULT 0,
  `nota` varchar(255) NOT NULL DEFAULT '',
  `cuentas` varchar(255) NOT NULL DEFAULT '',
  `empresa` varchar(255) NOT NULL DEFAULT '',
  `rif` varchar(255) NOT NULL DEFAULT '',
  `direccion` varchar(2000) NOT NULL DEFAULT '',
  `cantdesc` int(11) NOT NULL DEFAULT 0,
  `cantdesc2` int(11) NOT NULL DEFAULT 0,
  `cantdesc3` int(11) NOT NULL DEFAULT 0,
  `pordesc1` double NOT NULL DEFAULT 0,
  `pordesc2` double NOT NULL DEFAULT 0,
  `pordesc3` double NOT NULL DEFAULT 0,
  `id_maquinafiscal` varchar(45) NOT NULL DEFAULT '',
  `variasimpresoras` int(11) NOT NULL DEFAULT 0,
  `agregarnota` int(11) NOT NULL DEFAULT 0,
  `cobrarpedidos` int(11) NOT NULL DEFAULT 0,
  `cobrarfacturas` int(11) NOT NULL DEFAULT 0,
  `igtf` int(11) NOT NULL DEFAULT 0,
  `pclaverest` varchar(25) NOT NULL DEFAULT '0',
  `tiposistema` int(11) NOT NULL DEFAULT 0,
  `mostrarmarca` int(11) NOT NULL DEFAULT 0,
  `por_m` double NOT NULL DEFAULT 0,
  `por_igtf` double NOT NULL DEFAULT 0,
  `trama_igtf` int(11) NOT NULL DEFAULT 0,
  `cobrarne` int(11) NOT NULL DEFAULT 0,
  `clavedes` varchar(255) NOT NULL DEFAULT '',
  `max_desc` double NOT NULL DEFAULT 0,
  `dato1` varchar(45) NOT NULL DEFAULT '',
  `dato2` varchar(45) NOT NULL DEFAULT '',
  `dato3` varchar(45) NOT NULL DEFAULT '',
  `activar_fiscal` int(11) NOT NULL DEFAULT 0,
  `telefonos` varchar(45) NOT NULL DEFAULT '',
  `mostrardivisa` int(11) NOT NULL DEFAULT 0,
  `puertowindows` varchar(15) NOT NULL DEFAULT '',
  `impresoraw` varchar(25) NOT NULL DEFAULT '',
  `impresion` int(11) NOT NULL DEFAULT 0,
  `tamletra` int(11) NOT NULL DEFAULT 0,
  `activarbusprom` int(11) NOT NULL DEFAULT 0,
  `activarfamiliasver` int(11) NOT NULL DEFAULT 0,
  `activarverpc` int(11) NOT NULL DEFAULT 0,
  `admin_mv` int(11) NOT NULL DEFAULT 0,
  PRIMARY KEY (`id`)
) ENGINE=InnoDB AUTO_INCREMENT=2 DEFAULT CHARSET=utf8mb3 COLLATE=utf8mb3_general_ci;
/*!40101 SET character_set_client = @saved_cs_client */;

LOCK TABLES `configuracion` WRITE;
/*!40000 ALTER TABLE `configuracion` DISABLE KEYS */;
INSERT INTO `configuracion` VALUES (1,3,'WINDOWS2:',40,1,812,16,'','','Ä¼ºÆÄêìŸ¸§µè','Á  ¥©¤êÕâÛ  ','»¼Âº¼·ô\0Ë¹¹È¼µÅöð—¿±•¾Á\n÷÷þ¸',50,100,500,5,10,15,'Q4K2758306',0,0,1,1,0,'',1,0,10,3,10,0,'pbkdf2-sha256$60000$AWwYmTIsmzln07lwb1SjfQ==$NkAKvwoIJn+6/qhT7yA4JcsjclDSPspUkIcl2XlEqOs=',10,'','','',0,'§£ ¥¦¤êÕâÛ£ ',0,'WINDOWS2:','',1,8,1,0,0,0);
/*!40000 ALTER TABLE `configuracion` ENABLE KEYS */;
UNLOCK TABLES;
DROP TABLE IF EXISTS `cotizaciones`;
/*!40101 SET @saved_cs_client     = @@character_set_client */;
/*!40101 SET character_set_client = utf8mb4 */;
CREATE TABLE `cotizaciones` (
  `nu_cotizacion` int(15) NOT NULL DEFAULT 0,
  `nombre` varchar(50) NOT NULL DEFAULT '',
  `direccion` varchar(255) NOT NULL DEFAULT '',
  `telefono` varchar(50) NOT NULL DEFAULT '',
  `cedula` varchar(50) NOT NULL DEFAULT '',
  `precio` double NOT NULL DEFAULT 0,
  `cod_producto` varchar(50) NOT NULL DEFAULT '',
  `descripcion` varchar(255) NOT NULL DEFAULT '',
  `nombre_producto` varchar(50) NOT NULL DEFAULT '',
  `modo_pago` varchar(20) NOT NULL DEFAULT '',
  `iva` int(5) NOT NULL DEFAULT 0,
  `cantidad` int(11) NOT NULL DEFAULT 0,
  `subtotal` double NOT NULL DEFAULT 0,
  `garantia` varchar(15) NOT NULL DEFAULT '',
  `costo` double NOT NULL DEFAULT 0,
  `cheque` varchar(45) NOT NULL DEFAULT '',
  `numero_cheque` int(11) NOT NULL DEFAULT 0,
  `banco` varchar(45) NOT NULL DEFAULT '',
  `categoria` varchar(45) NOT NULL DEFAULT '',
  `iva_final` double NOT NULL DEFAULT 0,
  `sub_final` double NOT NULL DEFAULT 0,
  `iva_ind` varchar(4) NOT NULL DEFAULT '0',
  `iva_ind2` double NOT NULL DEFAULT 0,
  `exento` double NOT NULL DEFAULT 0,
  `base` double NOT NULL DEFAULT 0,
  `cpago` varchar(45) NOT NULL DEFAULT ''
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb3 COLLATE=utf8mb3_general_ci;
/*!40101 SET character_set_client = @saved_cs_client */;

LOCK TABLES `cotizaciones` WRITE;
/*!40000 ALTER TABLE `cotizaciones` DISABLE KEYS */;
/*!40000 ALTER TABLE `cotizaciones` ENABLE KEYS */;
UNLOCK TABLES;
DROP TABLE IF EXISTS `cotizaciones_pc`;
/*!40101 SET @saved_cs_client     = @@character_set_client */;
/*!40101 SET character_set_client = utf8mb4 */;
CREATE TABLE `cotizaciones_pc` (
  `nu_cotizacion` int(20) NOT NULL DEFAULT 0,
  `fecha` date NOT NULL DEFAULT '2020-01-01',
  `cedula` varchar(15) NOT NULL DEFAULT '',
  `id_usuario` int(11) NOT NULL DEFAULT 0,
  `modo_pago` varchar(20) NOT NULL DEFAULT '',
  `subtotal` double NOT NULL DEFAULT 0,
  `iva` double NOT NULL DEFAULT 0,
  `total` double NOT NULL DEFAULT 0,
  PRIMARY KEY (`nu_cotizacion`),
  KEY `id_usuario` (`id_usuario`)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb3 COLLATE=utf8mb3_general_ci;
/*!40101 SET character_set_client = @saved_cs_client */;

LOCK TABLES `cotizaciones_pc` WRITE;
/*!40000 ALTER TABLE `cotizaciones_pc` DISABLE KEYS */;
/*!40000 ALTER TABLE `cotizaciones_pc` ENABLE KEYS */;
UNLOCK TABLES;
DROP TABLE IF EXISTS `depositos`;
/*!40101 SET @saved_cs_client     = @@character_set_client */;
/*!40101 SET character_set_client = utf8mb4 */;
CREATE TABLE `depositos` (
  `id` int(11) NOT NULL AUTO_INCREMENT,
  `monto` double NOT NULL DEFAULT 0,
  `fecha` date NOT NULL DEFAULT '2020-01-01',
  `id_banco` int(11) NOT NULL DEFAULT 0,
  `realizado` varchar(100) NOT NULL DEFAULT '',
  `nu_factura` int(11) NOT NULL DEFAULT 0,
  PRIMARY KEY (`id`)
) ENGINE=InnoDB AUTO_INCREMENT=5 DEFAULT CHARSET=utf8mb3 COLLATE=utf8mb3_general_ci;
/*!40101 SET character_set_client = @saved_cs_client */;

LOCK TABLES `depositos` WRITE;
/*!40000 ALTER TABLE `depositos` DISABLE KEYS */;
INSERT INTO `depositos` VALUES (1,58,'2024-05-06',0,'Factura',21);
INSERT INTO `depositos` VALUES (2,58,'2024-05-06',0,'Factura',22);
INSERT INTO `depositos` VALUES (3,58,'2024-05-06',0,'Factura',22);
INSERT INTO `depositos` VALUES (4,116,'2024-05-06',0,'NE',1);
/*!40000 ALTER TABLE `depositos` ENABLE KEYS */;
UNLOCK TABLES;
DROP TABLE IF EXISTS `devoluciones`;
/*!40101 SET @saved_cs_client     = @@character_set_client */;
/*!40101 SET character_set_client = utf8mb4 */;
CREATE TABLE `devoluciones` (
  `id` int(11) NOT NULL AUTO_INCREMENT,
  `nu_nota` int(11) NOT NULL DEFAULT 0,
  `nu_factura` int(11) NOT NULL DEFAULT 0,
  `id_usuario` int(11) NOT NULL DEFAULT 0,
  `cod_producto` varchar(45) NOT NULL DEFAULT '',
  `cantidad` double NOT NULL DEFAULT 0,
  `con_existencia` double NOT NULL DEFAULT 0,
  `total` double NOT NULL DEFAULT 0,
  PRIMARY KEY (`id`),
  KEY `factura` (`nu_factura`,`id_usuario`),
  KEY `nota` (`nu_nota`)
) ENGINE=InnoDB AUTO_INCREMENT=2 DEFAULT CHARSET=utf8mb3 COLLATE=utf8mb3_general_ci;
/*!40101 SET character_set_client = @saved_cs_client */;

LOCK TABLES `devoluciones` WRITE;
/*!40000 ALTER TABLE `devoluciones` DISABLE KEYS */;
INSERT INTO `devoluciones` VALUES (1,1,22,0,'Q',1,1,58);
/*!40000 ALTER TABLE `devoluciones` ENABLE KEYS */;
UNLOCK TABLES;
DROP TABLE IF EXISTS `empleados`;
/*!40101 SET @saved_cs_client     = @@character_set_client */;
/*!40101 SET character_set_client = utf8mb4 */;
CREATE TABLE `empleados` (
  `id_empleado` int(11) NOT NULL AUTO_INCREMENT,
  `nombres` varchar(60) NOT NULL DEFAULT '',
  `apellidos` varchar(60) NOT NULL DEFAULT '',
  `letra` varchar(1) NOT NULL DEFAULT '',
  `cedula` varchar(20) NOT NULL DEFAULT '',
  `telefonos` varchar(100) NOT NULL DEFAULT '',
  `direccion` varchar(1000) NOT NULL DEFAULT '',
  `observaciones` varchar(2500) NOT NULL DEFAULT '',
  `fecha_ingreso` date NOT NULL DEFAULT '0000-00-00',
  `sexo` varchar(1) NOT NULL DEFAULT '',
  `foto` longblob NOT NULL,
  `sueldo` double NOT NULL DEFAULT 0,
  PRIMARY KEY (`id_empleado`)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb3 COLLATE=utf8mb3_general_ci;
/*!40101 SET character_set_client = @saved_cs_client */;

LOCK TABLES `empleados` WRITE;
/*!40000 ALTER TABLE `empleados` DISABLE KEYS */;
/*!40000 ALTER TABLE `empleados` ENABLE KEYS */;
UNLOCK TABLES;
DROP TABLE IF EXISTS `empleados_vales`;
/*!40101 SET @saved_cs_client     = @@character_set_client */;
/*!40101 SET character_set_client = utf8mb4 */;
CREATE TABLE `empleados_vales` (
  `id_ev` double NOT NULL AUTO_INCREMENT,
  `fecha` date NOT NULL DEFAULT '0000-00-00',
  `monto` double NOT NULL DEFAULT 0,
  `cedula` varchar(25) NOT NULL DEFAULT '',
  `motivo` varchar(400) NOT NULL DEFAULT '',
  PRIMARY KEY (`id_ev`)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb3 COLLATE=utf8mb3_general_ci;
/*!40101 SET character_set_client = @saved_cs_client */;

LOCK TABLES `empleados_vales` WRITE;
/*!40000 ALTER TABLE `empleados_vales` DISABLE KEYS */;
/*!40000 ALTER TABLE `empleados_vales` ENABLE KEYS */;
UNLOCK TABLES;
DROP TABLE IF EXISTS `facturas`;
/*!40101 SET @saved_cs_client     = @@character_set_client */;
/*!40101 SET character_set_client = utf8mb4 */;
CREATE TABLE `facturas` (
  `id_factura` int(20) NOT NULL AUTO_INCREMENT,
  `fecha` date NOT NULL DEFAULT '2020-01-01',
  `cedula` varchar(15) NOT NULL DEFAULT '',
  `subtotal` double NOT NULL DEFAULT 0,
  `iva` double NOT NULL DEFAULT 0,
  `total` double NOT NULL DEFAULT 0,
  `id_usuario` varchar(25) NOT NULL DEFAULT '0',
  `totaldivisa` double NOT NULL DEFAULT 0,
  `nu_factura` int(11) NOT NULL DEFAULT 0,
  `origen` int(11) NOT NULL DEFAULT 0,
  `nu_origen` int(11) NOT NULL DEFAULT 0,
  `clave` char(32) CHARACTER SET ascii COLLATE ascii_bin INVISIBLE DEFAULT NULL,
  PRIMARY KEY (`id_factura`),
  UNIQUE KEY `clave` (`clave`),
  KEY `id_factura` (`id_factura`)
) ENGINE=InnoDB AUTO_INCREMENT=4 DEFAULT CHARSET=utf8mb3 COLLATE=utf8mb3_general_ci;
/*!40101 SET character_set_client = @saved_cs_client */;

LOCK TABLES `facturas` WRITE;
/*!40000 ALTER TABLE `facturas` DISABLE KEYS */;
INSERT INTO `facturas` (`id_factura`, `fecha`, `cedula`, `subtotal`, `iva`, `total`, `id_usuario`, `totaldivisa`, `nu_factura`, `origen`, `nu_origen`, `clave`) VALUES (1,'2024-05-06','V-6',50,8,58,'14',1.45,21,0,0,'31d07f8499e6422dad500ebe934fc414');
INSERT INTO `facturas` (`id_factura`, `fecha`, `cedula`, `subtotal`, `iva`, `total`, `id_usuario`, `totaldivisa`, `nu_factura`, `origen`, `nu_origen`, `clave`) VALUES (2,'2024-05-06','V-7',50,8,58,'15',1.45,22,0,0,'77e2661064074cfe87d38ac8fbd8ae82');
INSERT INTO `facturas` (`id_factura`, `fecha`, `cedula`, `subtotal`, `iva`, `total`, `id_usuario`, `totaldivisa`, `nu_factura`, `origen`, `nu_origen`, `clave`) VALUES (3,'2024-05-06','V-5',50,8,58,'14',1.45,22,0,0,'862740b530a64a6d8b8bda8695a369ea');
/*!40000 ALTER TABLE `facturas` ENABLE KEYS */;
UNLOCK TABLES;
DROP TABLE IF EXISTS `facturas_fpc`;
/*!40101 SET @saved_cs_client     = @@character_set_client */;
/*!40101 SET character_set_client = utf8mb4 */;
CREATE TABLE `facturas_fpc` (
  `id_factura_fpc` int(20) NOT NULL AUTO_INCREMENT,
  `fecha` date NOT NULL DEFAULT '2020-01-01',
  `cedula` varchar(15) NOT NULL DEFAULT '',
  `subtotal` double NOT NULL DEFAULT 0,
  `iva` double NOT NULL DEFAULT 0,
  `total` double NOT NULL DEFAULT 0,
  `id_usuario` varchar(25) NOT NULL DEFAULT '0',
  `totaldivisa` double NOT NULL DEFAULT 0,
  `nu_fpc` int(11) NOT NULL DEFAULT 0,
  `clave` char(32) CHARACTER SET ascii COLLATE ascii_bin INVISIBLE DEFAULT NULL,
  PRIMARY KEY (`id_factura_fpc`),
  UNIQUE KEY `clave` (`clave`),
  KEY `id_factura_fpc` (`id_factura_fpc`),
  KEY `nu_fpc` (`nu_fpc`),
  KEY `fecha_fpc` (`fecha`,`nu_fpc`)
) ENGINE=InnoDB AUTO_INCREMENT=2 DEFAULT CHARSET=utf8mb3 COLLATE=utf8mb3_general_ci;
/*!40101 SET character_set_client = @saved_cs_client */;

LOCK TABLES `facturas_fpc` WRITE;
/*!40000 ALTER TABLE `facturas_fpc` DISABLE KEYS */;
INSERT INTO `facturas_fpc` (`id_factura_fpc`, `fecha`, `cedula`, `subtotal`, `iva`, `total`, `id_usuario`, `totaldivisa`, `nu_fpc`, `clave`) VALUES (1,'2024-05-07','V-10',1.25,0.2,1.45,'14',1.45,1,'036e96de6a7b49689f9611105f459684');
/*!40000 ALTER TABLE `facturas_fpc` ENABLE KEYS */;
UNLOCK TABLES;
DROP TABLE IF EXISTS `facturasporcobrar`;
/*!40101 SET @saved_cs_client     = @@character_set_client */;
/*!40101 SET character_set_client = utf8mb4 */;
CREATE TABLE `facturasporcobrar` (
  `nu_factura` int(15) NOT NULL DEFAULT 0,
  `nombre` varchar(50) NOT NULL DEFAULT '',
  `direccion` varchar(255) NOT NULL DEFAULT '',
  `telefono` varchar(50) NOT NULL DEFAULT '',
  `cedula` varchar(20) NOT NULL DEFAULT '',
  `precio` double NOT NULL DEFAULT 0,
  `cod_producto` varchar(50) NOT NULL DEFAULT '',
  `descripcion` varchar(255) NOT NULL DEFAULT '',
  `nombre_producto` varchar(50) NOT NULL DEFAULT '',
  `modo_pago` varchar(20) NOT NULL DEFAULT '',
  `iva` int(5) NOT NULL DEFAULT 0,
  `cantidad` int(11) NOT NULL DEFAULT 0,
  `subtotal` double NOT NULL DEFAULT 0,
  `garantia` varchar(15) NOT NULL DEFAULT '',
  `costo` double NOT NULL DEFAULT 0,
  `cheque` varchar(45) NOT NULL DEFAULT '',
  `numero_cheque` int(11) NOT NULL DEFAULT 0,
  `banco` varchar(45) NOT NULL DEFAULT '',
  `categoria` varchar(45) NOT NULL DEFAULT '',
  `iva_final` double NOT NULL DEFAULT 0,
  `sub_final` double NOT NULL DEFAULT 0,
  `iva_ind` varchar(4) NOT NULL DEFAULT '0',
  `iva_ind2` double NOT NULL DEFAULT 0,
  `exento` double NOT NULL DEFAULT 0,
  `base` double NOT NULL DEFAULT 0,
  `cpago` varchar(45) NOT NULL DEFAULT ''
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb3 COLLATE=utf8mb3_general_ci;
/*!40101 SET character_set_client = @saved_cs_client */;

LOCK TABLES `facturasporcobrar` WRITE;
/*!40000 ALTER TABLE `facturasporcobrar` DISABLE KEYS */;
/*!40000 ALTER TABLE `facturasporcobrar` ENABLE KEYS */;
UNLOCK TABLES;
DROP TABLE IF EXISTS `gastos`;
/*!40101 SET @saved_cs_client     = @@character_set_client */;
/*!40101 SET character_set_client = utf8mb4 */;
CREATE TABLE `gastos` (
  `id_gastos` double NOT NULL AUTO_INCREMENT,
  `e1` varchar(15) NOT NULL DEFAULT '',
  `e2` varchar(15) NOT NULL DEFAULT '',
  `e3` varchar(15) NOT NULL DEFAULT '',
  `e4` varchar(15) NOT NULL DEFAULT '',
  `e5` varchar(15) NOT NULL DEFAULT '',
  `e6` varchar(15) NOT NULL DEFAULT '',
  `e7` varchar(15) NOT NULL DEFAULT '',
  `e8` varchar(15) NOT NULL DEFAULT '',
  `e9` varchar(15) NOT NULL DEFAULT '',
  `e10` varchar(15) NOT NULL DEFAULT '',
  `e11` varchar(15) NOT NULL DEFAULT '',
  `e12` varchar(15) NOT NULL DEFAULT '',
  `e13` varchar(15) NOT NULL DEFAULT '',
  `e14` varchar(15) NOT NULL DEFAULT '',
  `e15` varchar(15) NOT NULL DEFAULT '',
  `e16` varchar(15) NOT NULL DEFAULT '',
  `e17` varchar(15) NOT NULL DEFAULT '',
  `e18` varchar(15) NOT NULL DEFAULT '',
  `e19` varchar(15) NOT NULL DEFAULT '',
  `e20` varchar(15) NOT NULL DEFAULT '',
  `e21` varchar(15) NOT NULL DEFAULT '',
  `e22` varchar(15) NOT NULL DEFAULT '',
  `e23` varchar(15) NOT NULL DEFAULT '',
  `e24` varchar(15) NOT NULL DEFAULT '',
  `e25` varchar(15) NOT NULL DEFAULT '',
  `e26` varchar(15) NOT NULL DEFAULT '',
  `e27` varchar(15) NOT NULL DEFAULT '',
  `e28` varchar(15) NOT NULL DEFAULT '',
  `e29` varchar(15) NOT NULL DEFAULT '',
  `e30` varchar(15) NOT NULL DEFAULT '',
  `e31` varchar(15) NOT NULL DEFAULT '',
  `e32` varchar(15) NOT NULL DEFAULT '',
  `m1` double NOT NULL DEFAULT 0,
  `m2` double NOT NULL DEFAULT 0,
  `m3` double NOT NULL DEFAULT 0,
  `m4` double NOT NULL DEFAULT 0,
  `m5` double NOT NULL DEFAULT 0,
  `m6` double NOT NULL DEFAULT 0,
  `m7` double NOT NULL DEFAULT 0,
  `m8` double NOT NULL DEFAULT 0,
  `m9` double NOT NULL DEFAULT 0,
  `m10` double NOT NULL DEFAULT 0,
  `m11` double NOT NULL DEFAULT 0,
  `m12` double NOT NULL DEFAULT 0,
  `m13` double NOT NULL DEFAULT 0,
  `m14` double NOT NULL DEFAULT 0,
  `m15` double NOT NULL DEFAULT 0,
  `m16` double NOT NULL DEFAULT 0,
  `m17` double NOT NULL DEFAULT 0,
  `m18` double NOT NULL DEFAULT 0,
  `m19` double NOT NULL DEFAULT 0,
  `m20` double NOT NULL DEFAULT 0,
  `m21` double NOT NULL DEFAULT 0,
  `m22` double NOT NULL DEFAULT 0,
  `m23` double NOT NULL DEFAULT 0,
  `m24` double NOT NULL DEFAULT 0,
  `m25` double NOT NULL DEFAULT 0,
  `m26` double NOT NULL DEFAULT 0,
  `m27` double NOT NULL DEFAULT 0,
  `m28` double NOT NULL DEFAULT 0,
  `m29` double NOT NULL DEFAULT 0,
  `m30` double NOT NULL DEFAULT 0,
  `m31` double NOT NULL DEFAULT 0,
  `m32` double NOT NULL DEFAULT 0,
  `fecha` date NOT NULL DEFAULT '0000-00-00',
  `pagina` int(11) NOT NULL DEFAULT 0,
  `totalnacional` double NOT NULL DEFAULT 0,
  `totaldolares` double NOT NULL DEFAULT 0,
  `tasadeldia` double NOT NULL DEFAULT 0,
  PRIMARY KEY (`id_gastos`)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb3 COLLATE=utf8mb3_general_ci;
/*!40101 SET character_set_client = @saved_cs_client */;

LOCK TABLES `gastos` WRITE;
/*!40000 ALTER TABLE `gastos` DISABLE KEYS */;
/*!40000 ALTER TABLE `gastos` ENABLE KEYS */;
UNLOCK TABLES;
DROP TABLE IF EXISTS `ingresos_fallidos`;
/*!40101 SET @saved_cs_client     = @@character_set_client */;
/*!40101 SET character_set_client = utf8mb4 */;
CREATE TABLE `ingresos_fallidos` (
  `login` varchar(64) NOT NULL,
  `fallos` int(11) NOT NULL DEFAULT 0,
  `hasta` datetime DEFAULT NULL,
  PRIMARY KEY (`login`)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb3 COLLATE=utf8mb3_general_ci;
/*!40101 SET character_set_client = @saved_cs_client */;

LOCK TABLES `ingresos_fallidos` WRITE;
/*!40000 ALTER TABLE `ingresos_fallidos` DISABLE KEYS */;
/*!40000 ALTER TABLE `ingresos_fallidos` ENABLE KEYS */;
UNLOCK TABLES;
DROP TABLE IF EXISTS `libro_compras`;
/*!40101 SET @saved_cs_client     = @@character_set_client */;
/*!40101 SET character_set_client = utf8mb4 */;
CREATE TABLE `libro_compras` (
  `id` double NOT NULL AUTO_INCREMENT,
  `nu_operacion` varchar(12) NOT NULL DEFAULT '0',
  `fecha` date NOT NULL DEFAULT '2020-01-01',
  `id_proveedor` int(11) NOT NULL DEFAULT 0,
  `nu_factura` varchar(12) NOT NULL DEFAULT '',
  `nu_control` varchar(12) NOT NULL DEFAULT '',
  `nu_nota_debito` varchar(12) NOT NULL DEFAULT '',
  `nu_nota_credito` varchar(12) NOT NULL DEFAULT '',
  `id_tipo_transaccion` int(11) NOT NULL DEFAULT 0,
  `compras_internas` varchar(45) NOT NULL DEFAULT '',
  `monto` double NOT NULL DEFAULT 0,
  `base_imponible` double NOT NULL DEFAULT 0,
  `alicuota` double NOT NULL DEFAULT 0,
  `impuesto_iva` double NOT NULL DEFAULT 0,
  PRIMARY KEY (`id`)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb3 COLLATE=utf8mb3_general_ci;
/*!40101 SET character_set_client = @saved_cs_client */;

LOCK TABLES `libro_compras` WRITE;
/*!40000 ALTER TABLE `libro_compras` DISABLE KEYS */;
/*!40000 ALTER TABLE `libro_compras` ENABLE KEYS */;
UNLOCK TABLES;
DROP TABLE IF EXISTS `libro_ventas`;
/*!40101 SET @saved_cs_client     = @@character_set_client */;
/*!40101 SET character_set_client = utf8mb4 */;
CREATE TABLE `libro_ventas` (
  `id` double NOT NULL AUTO_INCREMENT,
  `nu_operacion` int(11) NOT NULL DEFAULT 0,
  `fecha` date NOT NULL DEFAULT '2020-01-01',
  `cedulapk` varchar(15) NOT NULL DEFAULT '0',
  `nu_factura` varchar(12) NOT NULL DEFAULT '',
  `nu_control` varchar(12) NOT NULL DEFAULT '',
  `nu_nota_debito` varchar(12) NOT NULL DEFAULT '',
  `nu_nota_credito` varchar(12) NOT NULL DEFAULT '',
  `id_tipo_transaccion` int(11) NOT NULL DEFAULT 0,
  `ventas_internas` varchar(45) NOT NULL DEFAULT '',
  `monto` double NOT NULL DEFAULT 0,
  `base_imponible` double NOT NULL DEFAULT 0,
  `alicuota` double NOT NULL DEFAULT 0,
  `impuesto_iva` double NOT NULL DEFAULT 0,
  `mes` varchar(15) NOT NULL DEFAULT '',
  `id_usuario` int(11) INVISIBLE DEFAULT NULL,
  PRIMARY KEY (`id`),
  KEY `periodo` (`fecha`),
  KEY `factura` (`nu_factura`,`fecha`)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb3 COLLATE=utf8mb3_general_ci;
/*!40101 SET character_set_client = @saved_cs_client */;

LOCK TABLES `libro_ventas` WRITE;
/*!40000 ALTER TABLE `libro_ventas` DISABLE KEYS */;
/*!40000 ALTER TABLE `libro_ventas` ENABLE KEYS */;
UNLOCK TABLES;
DROP TABLE IF EXISTS `lugarcomanda`;
/*!40101 SET @saved_cs_client     = @@character_set_client */;
/*!40101 SET character_set_client = utf8mb4 */;
CREATE TABLE `lugarcomanda` (
  `id_lugarcomanda` int(11) NOT NULL AUTO_INCREMENT,
  `lugar` varchar(45) NOT NULL DEFAULT '',
  PRIMARY KEY (`id_lugarcomanda`)
) ENGINE=InnoDB AUTO_INCREMENT=6 DEFAULT CHARSET=utf8mb3 COLLATE=utf8mb3_general_ci;
/*!40101 SET character_set_client = @saved_cs_client */;

LOCK TABLES `lugarcomanda` WRITE;
/*!40000 ALTER TABLE `lugarcomanda` DISABLE KEYS */;
INSERT INTO `lugarcomanda` VALUES (1,'NINGUNA');
INSERT INTO `lugarcomanda` VALUES (2,'COCINA');
INSERT INTO `lugarcomanda` VALUES (3,'BARRA');
INSERT INTO `lugarcomanda` VALUES (4,'CUARTO FRIO');
INSERT INTO `lugarcomanda` VALUES (5,'CUARTO CALIENTE');
/*!40000 ALTER TABLE `lugarcomanda` ENABLE KEYS */;
UNLOCK TABLES;
DROP TABLE IF EXISTS `marcas`;
/*!40101 SET @saved_cs_client     = @@character_set_client */;
/*!40101 SET character_set_client = utf8mb4 */;
CREATE TABLE `marcas` (
  `id_m` int(11) NOT NULL AUTO_INCREMENT,
  `marca` varchar(45) NOT NULL DEFAULT '',
  `id_marca` int(11) NOT NULL DEFAULT 0,
  PRIMARY KEY (`id_m`)
) ENGINE=InnoDB AUTO_INCREMENT=4 DEFAULT CHARSET=utf8mb3 COLLATE=utf8mb3_general_ci;
/*!40101 SET character_set_client = @saved_cs_client */;

LOCK TABLES `marcas` WRITE;
/*!40000 ALTER TABLE `marcas` DISABLE KEYS */;
INSERT INTO `marcas` VALUES (1,'NINGUNA',0);
INSERT INTO `marcas` VALUES (2,'MARCA 1',1);
INSERT INTO `marcas` VALUES (3,'MARCA 2',2);
/*!40000 ALTER TABLE `marcas` ENABLE KEYS */;
UNLOCK TABLES;
DROP TABLE IF EXISTS `mesas`;
/*!40101 SET @saved_cs_client     = @@character_set_client */;
/*!40101 SET character_set_client = utf8mb4 */;
CREATE TABLE `mesas` (
  `id_mesa` int(11) NOT NULL AUTO_INCREMENT,
  `numero` int(11) NOT NULL DEFAULT 0,
  `estatus` int(11) NOT NULL DEFAULT 0,
  `nombre` varchar(15) NOT NULL DEFAULT '',
  `id_sala` int(11) NOT NULL DEFAULT 0,
  PRIMARY KEY (`id_mesa`),
  KEY `sala_numero` (`id_sala`,`numero`)
) ENGINE=InnoDB AUTO_INCREMENT=169 DEFAULT CHARSET=utf8mb3 COLLATE=utf8mb3_general_ci;
/*!40101 SET character_set_client = @saved_cs_client */;

LOCK TABLES `mesas` WRITE;
/*!40000 ALTER TABLE `mesas` DISABLE KEYS */;
INSERT INTO `mesas` VALUES (1,1,0,'',1);
INSERT INTO `mesas` VALUES (2,2,0,'',1);
INSERT INTO `mesas` VALUES (3,3,0,'',1);
INSERT INTO `mesas` VALUES (4,4,0,'',1);
INSERT INTO `mesas` VALUES (5,5,0,'',1);
INSERT INTO `mesas` VALUES (6,6,0,'',1);
INSERT INTO `mesas` VALUES (7,7,0,'',1);
INSERT INTO `mesas` VALUES (8,8,0,'',1);
INSERT INTO `mesas` VALUES (9,9,0,'',1);
INSERT INTO `mesas` VALUES (10,10,0,'',1);
INSERT INTO `mesas` VALUES (11,11,0,'',1);
INSERT INTO `mesas` VALUES (12,12,0,'',1);
INSERT INTO `mesas` VALUES (13,13,0,'',1);
INSERT INTO `mesas` VALUES (14,14,0,'',1);
INSERT INTO `mesas` VALUES (15,15,0,'',1);
INSERT INTO `mesas` VALUES (16,16,0,'',1);
INSERT INTO `mesas` VALUES (17,17,0,'',1);
INSERT INTO `mesas` VALUES (18,18,0,'',1);
INSERT INTO `mesas` VALUES (19,19,0,'',1);
INSERT INTO `mesas` VALUES (20,20,0,'',1);
INSERT INTO `mesas` VALUES (21,21,0,'',1);
INSERT INTO `mesas` VALUES (22,22,0,'',1);
INSERT INTO `mesas` VALUES (23,23,0,'',1);
INSERT INTO `mesas` VALUES (24,24,0,'',1);
INSERT INTO `mesas` VALUES (25,25,0,'',1);
INSERT INTO `mesas` VALUES (26,26,0,'',1);
INSERT INTO `mesas` VALUES (27,27,0,'',1);
INSERT INTO `mesas` VALUES (28,28,0,'',1);
INSERT INTO `mesas` VALUES (29,29,0,'',1);
INSERT INTO `mesas` VALUES (30,30,0,'',1);
INSERT INTO `mesas` VALUES (31,31,0,'',1);
INSERT INTO `mesas` VALUES (32,32,0,'',1);
INSERT INTO `mesas` VALUES (33,33,0,'',1);
INSERT INTO `mesas` VALUES (34,34,0,'',1);
INSERT INTO `mesas` VALUES (35,35,0,'',1);
INSERT INTO `mesas` VALUES (36,36,0,'',1);
INSERT INTO `mesas` VALUES (37,37,0,'',1);
INSERT INTO `mesas` VALUES (38,38,0,'',1);
INSERT INTO `mesas` VALUES (39,39,0,'',1);
INSERT INTO `mesas` VALUES (40,40,0,'',1);
INSERT INTO `mesas` VALUES (41,41,0,'',1);
INSERT INTO `mesas` VALUES (42,42,0,'',1);
INSERT INTO `mesas` VALUES (43,43,0,'',1);
INSERT INTO `mesas` VALUES (44,44,0,'',1);
INSERT INTO `mesas` VALUES (45,45,0,'',1);
INSERT INTO `mesas` VALUES (46,46,0,'',1);
INSERT INTO `mesas` VALUES (47,47,0,'',1);
INSERT INTO `mesas` VALUES (48,48,0,'',1);
INSERT INTO `mesas` VALUES (49,49,0,'',1);
INSERT INTO `mesas` VALUES (50,50,0,'',1);
INSERT INTO `mesas` VALUES (51,51,0,'',1);
INSERT INTO `mesas` VALUES (52,52,0,'',1);
INSERT INTO `mesas` VALUES (53,53,0,'',1);
INSERT INTO `mesas` VALUES (54,54,0,'',1);
INSERT INTO `mesas` VALUES (55,55,0,'',1);
INSERT INTO `mesas` VALUES (56,56,0,'',1);
INSERT INTO `mesas` VALUES (57,57,0,'',1);
INSERT INTO `mesas` VALUES (58,58,0,'',1);
INSERT INTO `mesas` VALUES (59,59,0,'',1);
INSERT INTO `mesas` VALUES (60,60,0,'',1);
INSERT INTO `mesas` VALUES (61,61,0,'',1);
INSERT INTO `mesas` VALUES (62,62,0,'',1);
INSERT INTO `mesas` VALUES (63,63,0,'',1);
INSERT INTO `mesas` VALUES (64,64,0,'',1);
INSERT INTO `mesas` VALUES (65,65,0,'',1);
INSERT INTO `mesas` VALUES (66,66,0,'',1);
INSERT INTO `mesas` VALUES (67,67,0,'',1);
INSERT INTO `mesas` VALUES (68,68,0,'',1);
INSERT INTO `mesas` VALUES (69,69,0,'',1);
INSERT INTO `mesas` VALUES (70,70,0,'',1);
INSERT INTO `mesas` VALUES (71,71,0,'',1);
INSERT INTO `mesas` VALUES (72,72,0,'',1);
INSERT INTO `mesas` VALUES (73,73,0,'',1);
INSERT INTO `mesas` VALUES (74,74,0,'',1);
INSERT INTO `mesas` VALUES (75,75,0,'',1);
INSERT INTO `mesas` VALUES (76,76,0,'',1);
INSERT INTO `mesas` VALUES (77,77,0,'',1);
INSERT INTO `mesas` VALUES (78,78,0,'',1);
INSERT INTO `mesas` VALUES (79,79,0,'',1);
INSERT INTO `mesas` VALUES (80,80,0,'',1);
INSERT INTO `mesas` VALUES (81,81,0,'',1);
INSERT INTO `mesas` VALUES (82,82,0,'',1);
INSERT INTO `mesas` VALUES (83,83,0,'',1);
INSERT INTO `mesas` VALUES (84,84,0,'',1);
INSERT INTO `mesas` VALUES (85,1,0,'',2);
INSERT INTO `mesas` VALUES (86,2,0,'',2);
INSERT INTO `mesas` VALUES (87,3,0,'',2);
INSERT INTO `mesas` VALUES (88,4,0,'',2);
INSERT INTO `mesas` VALUES (89,5,0,'',2);
INSERT INTO `mesas` VALUES (90,6,0,'',2);
INSERT INTO `mesas` VALUES (91,7,0,'',2);
INSERT INTO `mesas` VALUES (92,8,0,'',2);
INSERT INTO `mesas` VALUES (93,9,0,'',2);
INSERT INTO `mesas` VALUES (94,10,0,'',2);
INSERT INTO `mesas` VALUES (95,11,0,'',2);
INSERT INTO `mesas` VALUES (96,12,0,'',2);
INSERT INTO `mesas` VALUES (97,13,0,'',2);
INSERT INTO `mesas` VALUES (98,14,0,'',2);
INSERT INTO `mesas` VALUES (99,15,0,'',2);
INSERT INTO `mesas` VALUES (100,16,0,'',2);
INSERT INTO `mesas` VALUES (101,17,0,'',2);
INSERT INTO `mesas` VALUES (102,18,0,'',2);
INSERT INTO `mesas` VALUES (103,19,0,'',2);
INSERT INTO `mesas` VALUES (104,20,0,'',2);
INSERT INTO `mesas` VALUES (105,21,0,'',2);
INSERT INTO `mesas` VALUES (106,22,0,'',2);
INSERT INTO `mesas` VALUES (107,23,0,'',2);
INSERT INTO `mesas` VALUES (108,24,0,'',2);
INSERT INTO `mesas` VALUES (109,25,0,'',2);
INSERT INTO `mesas` VALUES (110,26,0,'',2);
INSERT INTO `mesas` VALUES (111,27,0,'',2);
INSERT INTO `mesas` VALUES (112,28,0,'',2);
INSERT INTO `mesas` VALUES (113,29,0,'',2);
INSERT INTO `mesas` VALUES (114,30,0,'',2);
INSERT INTO `mesas` VALUES (115,31,0,'',2);
INSERT INTO `mesas` VALUES (116,32,0,'',2);
INSERT INTO `mesas` VALUES (117,33,0,'',2);
INSERT INTO `mesas` VALUES (118,34,0,'',2);
INSERT INTO `mesas` VALUES (119,35,0,'',2);
INSERT INTO `mesas` VALUES (120,36,0,'',2);
INSERT INTO `mesas` VALUES (121,37,0,'',2);
INSERT INTO `mesas` VALUES (122,38,0,'',2);
INSERT INTO `mesas` VALUES (123,39,0,'',2);
INSERT INTO `mesas` VALUES (124,40,0,'',2);
INSERT INTO `mesas` VALUES (125,41,0,'',2);
INSERT INTO `mesas` VALUES (126,42,0,'',2);
INSERT INTO `mesas` VALUES (127,43,0,'',2);
INSERT INTO `mesas` VALUES (128,44,0,'',2);
INSERT INTO `mesas` VALUES (129,45,0,'',2);
INSERT INTO `mesas` VALUES (130,46,0,'',2);
INSERT INTO `mesas` VALUES (131,47,0,'',2);
INSERT INTO `mesas` VALUES (132,48,0,'',2);
INSERT INTO `mesas` VALUES (133,49,0,'',2);
INSERT INTO `mesas` VALUES (134,50,0,'',2);
INSERT INTO `mesas` VALUES (135,51,0,'',2);
INSERT INTO `mesas` VALUES (136,52,0,'',2);
INSERT INTO `mesas` VALUES (137,53,0,'',2);
INSERT INTO `mesas` VALUES (138,54,0,'',2);
INSERT INTO `mesas` VALUES (139,55,0,'',2);
INSERT INTO `mesas` VALUES (140,56,0,'',2);
INSERT INTO `mesas` VALUES (141,57,0,'',2);
INSERT INTO `mesas` VALUES (142,58,0,'',2);
INSERT INTO `mesas` VALUES (143,59,0,'',2);
INSERT INTO `mesas` VALUES (144,60,0,'',2);
INSERT INTO `mesas` VALUES (145,61,0,'',2);
INSERT INTO `mesas` VALUES (146,62,0,'',2);
INSERT INTO `mesas` VALUES (147,63,0,'',2);
INSERT INTO `mesas` VALUES (148,64,0,'',2);
INSERT INTO `mesas` VALUES (149,65,0,'',2);
INSERT INTO `mesas` VALUES (150,66,0,'',2);
INSERT INTO `mesas` VALUES (151,67,0,'',2);
INSERT INTO `mesas` VALUES (152,68,0,'',2);
INSERT INTO `mesas` VALUES (153,69,0,'',2);
INSERT INTO `mesas` VALUES (154,70,0,'',2);
INSERT INTO `mesas` VALUES (155,71,0,'',2);
INSERT INTO `mesas` VALUES (156,72,0,'',2);
INSERT INTO `mesas` VALUES (157,73,0,'',2);
INSERT INTO `mesas` VALUES (158,74,0,'',2);
INSERT INTO `mesas` VALUES (159,75,0,'',2);
INSERT INTO `mesas` VALUES (160,76,0,'',2);
INSERT INTO `mesas` VALUES (161,77,0,'',2);
INSERT INTO `mesas` VALUES (162,78,0,'',2);
INSERT INTO `mesas` VALUES (163,79,0,'',2);
INSERT INTO `mesas` VALUES (164,80,0,'',2);
INSERT INTO `mesas` VALUES (165,81,0,'',2);
INSERT INTO `mesas` VALUES (166,82,0,'',2);
INSERT INTO `mesas` VALUES (167,83,0,'',2);
INSERT INTO `mesas` VALUES (168,84,0,'',2);
/*!40000 ALTER TABLE `mesas` ENABLE KEYS */;
UNLOCK TABLES;
DROP TABLE IF EXISTS `modo_fiscal`;
/*!40101 SET @saved_cs_client     = @@character_set_client */;
/*!40101 SET character_set_client = utf8mb4 */;
CREATE TABLE `modo_fiscal` (
  `id` int(11) NOT NULL AUTO_INCREMENT,
  `modofiscal` varchar(15) NOT NULL DEFAULT '',
  `id_modofiscal` int(11) NOT NULL DEFAULT 0,
  PRIMARY KEY (`id`)
) ENGINE=InnoDB AUTO_INCREMENT=5 DEFAULT CHARSET=utf8mb3 COLLATE=utf8mb3_general_ci;
/*!40101 SET character_set_client = @saved_cs_client */;

LOCK TABLES `modo_fiscal` WRITE;
/*!40000 ALTER TABLE `modo_fiscal` DISABLE KEYS */;
INSERT INTO `modo_fiscal` VALUES (1,'No Fiscal',0);
INSERT INTO `modo_fiscal` VALUES (2,'Por Tiquera',3);
INSERT INTO `modo_fiscal` VALUES (3,'Forma Libre',2);
INSERT INTO `modo_fiscal` VALUES (4,'Fiscal',1);
/*!40000 ALTER TABLE `modo_fiscal` ENABLE KEYS */;
UNLOCK TABLES;
DROP TABLE IF EXISTS `modospagos`;
/*!40101 SET @saved_cs_client     = @@character_set_client */;
/*!40101 SET character_set_client = utf8mb4 */;
CREATE TABLE `modospagos` (
  `id_modopago` int(11) NOT NULL AUTO_INCREMENT,
  `modo` varchar(25) NOT NULL DEFAULT '',
  `divisa` int(11) NOT NULL DEFAULT 0,
  `exentom` int(11) NOT NULL DEFAULT 0,
  PRIMARY KEY (`id_modopago`)
) ENGINE=InnoDB AUTO_INCREMENT=9 DEFAULT CHARSET=utf8mb3 COLLATE=utf8mb3_general_ci;
/*!40101 SET character_set_client = @saved_cs_client */;

LOCK TABLES `modospagos` WRITE;
/*!40000 ALTER TABLE `modospagos` DISABLE KEYS */;
INSERT INTO `modospagos` VALUES (1,'Débito',0,0);
INSERT INTO `modospagos` VALUES (2,'Efectivo',0,0);
INSERT INTO `modospagos` VALUES (3,'TDC',0,0);
INSERT INTO `modospagos` VALUES (4,'Transf.',0,0);
INSERT INTO `modospagos` VALUES (5,'Divisa',1,0);
INSERT INTO `modospagos` VALUES (6,'Pago Movil',0,0);
INSERT INTO `modospagos` VALUES (7,'Paypal',1,0);
INSERT INTO `modospagos` VALUES (8,'Zelle',0,0);
/*!40000 ALTER TABLE `modospagos` ENABLE KEYS */;
UNLOCK TABLES;
DROP TABLE IF EXISTS `monedas`;
/*!40101 SET @saved_cs_client     = @@character_set_client */;
/*!40101 SET character_set_client = utf8mb4 */;
CREATE TABLE `monedas` (
  `id_moneda` int(11) NOT NULL AUTO_INCREMENT,
  `moneda` int(11) NOT NULL DEFAULT 0,
  PRIMARY KEY (`id_moneda`)
) ENGINE=InnoDB AUTO_INCREMENT=7 DEFAULT CHARSET=utf8mb3 COLLATE=utf8mb3_general_ci;
/*!40101 SET character_set_client = @saved_cs_client */;

LOCK TABLES `monedas` WRITE;
/*!40000 ALTER TABLE `monedas` DISABLE KEYS */;
INSERT INTO `monedas` VALUES (1,1);
INSERT INTO `monedas` VALUES (2,5);
INSERT INTO `monedas` VALUES (3,10);
INSERT INTO `monedas` VALUES (4,20);
INSERT INTO `monedas` VALUES (5,50);
INSERT INTO `monedas` VALUES (6,100);
/*!40000 ALTER TABLE `monedas` ENABLE KEYS */;
UNLOCK TABLES;
DROP TABLE IF EXISTS `notasentrega`;
/*!40101 SET @saved_cs_client     = @@character_set_client */;
/*!40101 SET character_set_client = utf8mb4 */;
CREATE TABLE `notasentrega` (
  `id_nef` int(20) NOT NULL AUTO_INCREMENT,
  `fecha` date NOT NULL DEFAULT '2020-01-01',
  `cedula` varchar(15) NOT NULL DEFAULT '',
  `subtotal` double NOT NULL DEFAULT 0,
  `iva` double NOT NULL DEFAULT 0,
  `total` double NOT NULL DEFAULT 0,
  `id_usuario` varchar(25) NOT NULL DEFAULT '0',
  `montodivisa` double NOT NULL DEFAULT 0,
  `id_cobrado` int(11) NOT NULL DEFAULT 0,
  `numero` int(11) NOT NULL DEFAULT 0,
  `abono` double NOT NULL DEFAULT 0,
  `nu_factura` int(11) NOT NULL DEFAULT 0,
  `clave` char(32) CHARACTER SET ascii COLLATE ascii_bin INVISIBLE DEFAULT NULL,
  PRIMARY KEY (`id_nef`),
  UNIQUE KEY `clave` (`clave`),
  KEY `id_nef` (`id_nef`),
  KEY `numero` (`numero`),
  KEY `cobro_numero` (`id_cobrado`,`numero`),
  KEY `cobro_fecha` (`id_cobrado`,`fecha`,`numero`)
) ENGINE=InnoDB AUTO_INCREMENT=2 DEFAULT CHARSET=utf8mb3 COLLATE=utf8mb3_general_ci;
/*!40101 SET character_set_client = @saved_cs_client */;

LOCK TABLES `notasentrega` WRITE;
/*!40000 ALTER TABLE `notasentrega` DISABLE KEYS */;
INSERT INTO `notasentrega` (`id_nef`, `fecha`, `cedula`, `subtotal`, `iva`, `total`, `id_usuario`, `montodivisa`, `id_cobrado`, `numero`, `abono`, `nu_factura`, `clave`) VALUES (1,'2024-05-07','V-8',2.5,0.4,2.9,'14',2.9,0,1,0,0,'cfe0afa66c954220ac30b2ee3e5c94df');
/*!40000 ALTER TABLE `notasentrega` ENABLE KEYS */;
UNLOCK TABLES;
DROP TABLE IF EXISTS `nu_cotizacion`;
/*!40101 SET @saved_cs_client     = @@character_set_client */;
/*!40101 SET character_set_client = utf8mb4 */;
CREATE TABLE `nu_cotizacion` (
  `numero` int(11) NOT NULL DEFAULT 0
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb3 COLLATE=utf8mb3_general_ci;
/*!40101 SET character_set_client = @saved_cs_client */;

LOCK TABLES `nu_cotizacion` WRITE;
/*!40000 ALTER TABLE `nu_cotizacion` DISABLE KEYS */;
INSERT INTO `nu_cotizacion` VALUES (0);
/*!40000 ALTER TABLE `nu_cotizacion` ENABLE KEYS */;
UNLOCK TABLES;
DROP TABLE IF EXISTS `nu_entrega`;
/*!40101 SET @saved_cs_client     = @@character_set_client */;
/*!40101 SET character_set_client = utf8mb4 */;
CREATE TABLE `nu_entrega` (
  `id_nu_entrega` int(11) NOT NULL AUTO_INCREMENT,
  `numero` int(11) NOT NULL DEFAULT 0,
  PRIMARY KEY (`id_nu_entrega`)
) ENGINE=InnoDB AUTO_INCREMENT=2 DEFAULT CHARSET=utf8mb3 COLLATE=utf8mb3_general_ci;
/*!40101 SET character_set_client = @saved_cs_client */;

LOCK TABLES `nu_entrega` WRITE;
/*!40000 ALTER TABLE `nu_entrega` DISABLE KEYS */;
INSERT INTO `nu_entrega` VALUES (1,1);
/*!40000 ALTER TABLE `nu_entrega` ENABLE KEYS */;
UNLOCK TABLES;
DROP TABLE IF EXISTS `nu_factura`;
/*!40101 SET @saved_cs_client     = @@character_set_client */;
/*!40101 SET character_set_client = utf8mb4 */;
CREATE TABLE `nu_factura` (
  `id_numero` int(11) NOT NULL AUTO_INCREMENT,
  `numero` int(11) NOT NULL DEFAULT 0,
  `id_usuario` int(11) NOT NULL DEFAULT 0,
  PRIMARY KEY (`id_numero`)
) ENGINE=InnoDB AUTO_INCREMENT=4 DEFAULT CHARSET=utf8mb3 COLLATE=utf8mb3_general_ci;
/*!40101 SET character_set_client = @saved_cs_client */;

LOCK TABLES `nu_factura` WRITE;
/*!40000 ALTER TABLE `nu_factura` DISABLE KEYS */;
INSERT INTO `nu_factura` VALUES (2,22,14);
INSERT INTO `nu_factura` VALUES (3,22,15);
/*!40000 ALTER TABLE `nu_factura` ENABLE KEYS */;
UNLOCK TABLES;
DROP TABLE IF EXISTS `nu_facturaporcobrar`;
/*!40101 SET @saved_cs_client     = @@character_set_client */;
/*!40101 SET character_set_client = utf8mb4 */;
CREATE TABLE `nu_facturaporcobrar` (
  `numero` int(11) NOT NULL DEFAULT 0
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb3 COLLATE=utf8mb3_general_ci;
/*!40101 SET character_set_client = @saved_cs_client */;

LOCK TABLES `nu_facturaporcobrar` WRITE;
/*!40000 ALTER TABLE `nu_facturaporcobrar` DISABLE KEYS */;
INSERT INTO `nu_facturaporcobrar` VALUES (1);
/*!40000 ALTER TABLE `nu_facturaporcobrar` ENABLE KEYS */;
UNLOCK TABLES;
DROP TABLE IF EXISTS `nu_procedimiento`;
/*!40101 SET @saved_cs_client     = @@character_set_client */;
/*!40101 SET character_set_client = utf8mb4 */;
CREATE TABLE `nu_procedimiento` (
  `numero` int(11) NOT NULL DEFAULT 0
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb3 COLLATE=utf8mb3_general_ci;
/*!40101 SET character_set_client = @saved_cs_client */;

LOCK TABLES `nu_procedimiento` WRITE;
/*!40000 ALTER TABLE `nu_procedimiento` DISABLE KEYS */;
INSERT INTO `nu_procedimiento` VALUES (0);
/*!40000 ALTER TABLE `nu_procedimiento` ENABLE KEYS */;
UNLOCK TABLES;
DROP TABLE IF EXISTS `nu_recibo`;
/*!40101 SET @saved_cs_client     = @@character_set_client */;
/*!40101 SET character_set_client = utf8mb4 */;
CREATE TABLE `nu_recibo` (
  `id_numero` int(11) NOT NULL AUTO_INCREMENT,
  `numero` int(11) NOT NULL DEFAULT 0,
  PRIMARY KEY (`id_numero`)
) ENGINE=InnoDB AUTO_INCREMENT=2 DEFAULT CHARSET=utf8mb3 COLLATE=utf8mb3_general_ci;
/*!40101 SET character_set_client = @saved_cs_client */;

LOCK TABLES `nu_recibo` WRITE;
/*!40000 ALTER TABLE `nu_recibo` DISABLE KEYS */;
INSERT INTO `nu_recibo` VALUES (1,1);
/*!40000 ALTER TABLE `nu_recibo` ENABLE KEYS */;
UNLOCK TABLES;
DROP TABLE IF EXISTS `pagos`;
/*!40101 SET @saved_cs_client     = @@character_set_client */;
/*!40101 SET character_set_client = utf8mb4 */;
CREATE TABLE `pagos` (
  `id_pago` double NOT NULL AUTO_INCREMENT,
  `nu_factura` int(11) NOT NULL DEFAULT 0,
  `monto` double NOT NULL DEFAULT 0,
  `cedula` varchar(15) NOT NULL DEFAULT '',
  `id_usuario` int(11) NOT NULL DEFAULT 0,
  `id_modopago` int(11) NOT NULL DEFAULT 0,
  `fecha` date NOT NULL DEFAULT '2020-01-01',
  `nu_referencia` varchar(15) NOT NULL DEFAULT '',
  `id_banco` int(11) NOT NULL DEFAULT 0,
  `correo` varchar(45) NOT NULL DEFAULT '',
  `envia` varchar(45) NOT NULL DEFAULT '',
  `tipo` int(11) NOT NULL DEFAULT 0,
  `turno` int(11) NOT NULL DEFAULT 0,
  `igtf` double NOT NULL DEFAULT 0,
  `igtf_divisa` double NOT NULL DEFAULT 0,
  PRIMARY KEY (`id_pago`),
  KEY `cierre` (`id_usuario`,`turno`,`fecha`),
  KEY `periodo` (`fecha`,`id_modopago`,`id_usuario`,`turno`,`monto`,`igtf_divisa`,`igtf`)
) ENGINE=InnoDB AUTO_INCREMENT=6 DEFAULT CHARSET=utf8mb3 COLLATE=utf8mb3_general_ci;
/*!40101 SET character_set_client = @saved_cs_client */;

LOCK TABLES `pagos` WRITE;
/*!40000 ALTER TABLE `pagos` DISABLE KEYS */;
INSERT INTO `pagos` VALUES (1,21,58,'V-6',14,2,'2024-05-06','',0,'','',1,1,0,0);
INSERT INTO `pagos` VALUES (2,22,58,'V-7',15,2,'2024-05-06','',0,'','',1,1,0,0);
INSERT INTO `pagos` VALUES (3,22,58,'V-5',14,2,'2024-05-06','',0,'','',1,1,0,0);
INSERT INTO `pagos` VALUES (4,1,116,'V-9',14,2,'2024-05-06','',0,'','',2,1,0,0);
INSERT INTO `pagos` VALUES (5,1,1,'V-8',14,5,'2024-05-07','',0,'','',2,1,0,0);
/*!40000 ALTER TABLE `pagos` ENABLE KEYS */;
UNLOCK TABLES;
DROP TABLE IF EXISTS `pagos_abonos`;
/*!40101 SET @saved_cs_client     = @@character_set_client */;
/*!40101 SET character_set_client = utf8mb4 */;
CREATE TABLE `pagos_abonos` (
  `id_pago` double NOT NULL AUTO_INCREMENT,
  `nu_factura` int(11) NOT NULL DEFAULT 0,
  `monto` double NOT NULL DEFAULT 0,
  `cedula` varchar(15) NOT NULL DEFAULT '',
  `id_usuario` int(11) NOT NULL DEFAULT 0,
  `id_modopago` int(11) NOT NULL DEFAULT 0,
  `fecha` date NOT NULL DEFAULT '2020-01-01',
  `nu_referencia` varchar(15) NOT NULL DEFAULT '',
  `id_banco` int(11) NOT NULL DEFAULT 0,
  `correo` varchar(45) NOT NULL DEFAULT '',
  `envia` varchar(45) NOT NULL DEFAULT '',
  `tipo` int(11) NOT NULL DEFAULT 0,
  `turno` int(11) NOT NULL DEFAULT 0,
  PRIMARY KEY (`id_pago`),
  KEY `documento` (`nu_factura`,`tipo`)
) ENGINE=InnoDB AUTO_INCREMENT=2 DEFAULT CHARSET=utf8mb3 COLLATE=utf8mb3_general_ci;
/*!40101 SET character_set_client = @saved_cs_client */;

LOCK TABLES `pagos_abonos` WRITE;
/*!40000 ALTER TABLE `pagos_abonos` DISABLE KEYS */;
INSERT INTO `pagos_abonos` VALUES (1,1,1,'V-8',14,5,'2024-05-07','0',0,'','',4,0);
/*!40000 ALTER TABLE `pagos_abonos` ENABLE KEYS */;
UNLOCK TABLES;
DROP TABLE IF EXISTS `pc_mesas`;
/*!40101 SET @saved_cs_client     = @@character_set_client */;
/*!40101 SET character_set_client = utf8mb4 */;
CREATE TABLE `pc_mesas` (
  `id_pc` int(11) NOT NULL AUTO_INCREMENT,
  `cantidad` double NOT NULL DEFAULT 0,
  `cod_producto` varchar(45) NOT NULL DEFAULT '',
  `mesa` int(11) NOT NULL DEFAULT 0,
  `sala` int(11) NOT NULL DEFAULT 0,
  `id_tempventa` double NOT NULL DEFAULT 0,
  PRIMARY KEY (`id_pc`),
  KEY `linea` (`id_tempventa`)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb3 COLLATE=utf8mb3_general_ci;
/*!40101 SET character_set_client = @saved_cs_client */;

LOCK TABLES `pc_mesas` WRITE;
/*!40000 ALTER TABLE `pc_mesas` DISABLE KEYS */;
/*!40000 ALTER TABLE `pc_mesas` ENABLE KEYS */;
UNLOCK TABLES;
DROP TABLE IF EXISTS `pedidos`;
/*!40101 SET @saved_cs_client     = @@character_set_client */;
/*!40101 SET character_set_client = utf8mb4 */;
CREATE TABLE `pedidos` (
  `id_pedido` int(20) NOT NULL AUTO_INCREMENT,
  `fecha` date NOT NULL DEFAULT '2020-01-01',
  `cedula` varchar(15) NOT NULL DEFAULT '',
  `subtotal` double NOT NULL DEFAULT 0,
  `iva` double NOT NULL DEFAULT 0,
  `total` double NOT NULL DEFAULT 0,
  `id_usuario` varchar(25) NOT NULL DEFAULT '0',
  `montodivisa` double NOT NULL DEFAULT 0,
  `id_cobrado` int(11) NOT NULL DEFAULT 0,
  `nu_factura` int(11) NOT NULL DEFAULT 0,
  `clave` char(32) CHARACTER SET ascii COLLATE ascii_bin INVISIBLE DEFAULT NULL,
  PRIMARY KEY (`id_pedido`),
  UNIQUE KEY `clave` (`clave`),
  KEY `id_pedido` (`id_pedido`)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb3 COLLATE=utf8mb3_general_ci;
/*!40101 SET character_set_client = @saved_cs_client */;

LOCK TABLES `pedidos` WRITE;
/*!40000 ALTER TABLE `pedidos` DISABLE KEYS */;
/*!40000 ALTER TABLE `pedidos` ENABLE KEYS */;
UNLOCK TABLES;
DROP TABLE IF EXISTS `pedidos_anulados`;
/*!40101 SET @saved_cs_client     = @@character_set_client */;
/*!40101 SET character_set_client = utf8mb4 */;
CREATE TABLE `pedidos_anulados` (
  `id_peda` int(11) NOT NULL AUTO_INCREMENT,
  `nu_pedido` int(11) NOT NULL DEFAULT 0,
  `fecha` date NOT NULL DEFAULT '2020-01-01',
  `motivo` varchar(1000) NOT NULL DEFAULT '',
  `id_usuario` int(11) NOT NULL DEFAULT 0,
  PRIMARY KEY (`id_peda`)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb3 COLLATE=utf8mb3_general_ci;
/*!40101 SET character_set_client = @saved_cs_client */;

LOCK TABLES `pedidos_anulados` WRITE;
/*!40000 ALTER TABLE `pedidos_anulados` DISABLE KEYS */;
/*!40000 ALTER TABLE `pedidos_anulados` ENABLE KEYS */;
UNLOCK TABLES;
DROP TABLE IF EXISTS `por_vendedor`;
/*!40101 SET @saved_cs_client     = @@character_set_client */;
/*!40101 SET character_set_client = utf8mb4 */;
CREATE TABLE `por_vendedor` (
  `porcentaje` double DEFAULT 0
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb3 COLLATE=utf8mb3_general_ci;
/*!40101 SET character_set_client = @saved_cs_client */;

LOCK TABLES `por_vendedor` WRITE;
/*!40000 ALTER TABLE `por_vendedor` DISABLE KEYS */;
INSERT INTO `por_vendedor` VALUES (1);
/*!40000 ALTER TABLE `por_vendedor` ENABLE KEYS */;
UNLOCK TABLES;
DROP TABLE IF EXISTS `precios`;
/*!40101 SET @saved_cs_client     = @@character_set_client */;
/*!40101 SET character_set_client = utf8mb4 */;
CREATE TABLE `precios` (
  `nombre1` varchar(25) DEFAULT NULL,
  `nombre2` varchar(25) DEFAULT NULL,
  `nombre3` varchar(25) DEFAULT NULL,
  `opcion` int(11) DEFAULT NULL
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb3 COLLATE=utf8mb3_general_ci;
/*!40101 SET character_set_client = @saved_cs_client */;

LOCK TABLES `precios` WRITE;
/*!40000 ALTER TABLE `precios` DISABLE KEYS */;
INSERT INTO `precios` VALUES ('NORMAL','AMIGOS','NORMAL',0);
/*!40000 ALTER TABLE `precios` ENABLE KEYS */;
UNLOCK TABLES;
DROP TABLE IF EXISTS `procedimientos`;
/*!40101 SET @saved_cs_client     = @@character_set_client */;
/*!40101 SET character_set_client = utf8mb4 */;
CREATE TABLE `procedimientos` (
  `id` int(11) NOT NULL AUTO_INCREMENT,
  `nu_procedimiento` int(15) NOT NULL DEFAULT 0,
  `precio` double NOT NULL DEFAULT 0,
  `cod_producto` varchar(50) NOT NULL DEFAULT '',
  `descripcion` varchar(255) NOT NULL DEFAULT '',
  `nombre_producto` varchar(50) NOT NULL DEFAULT '',
  `iva` int(5) NOT NULL DEFAULT 0,
  `cantidad` int(11) NOT NULL DEFAULT 0,
  `subtotal` double NOT NULL DEFAULT 0,
  `garantia` varchar(15) NOT NULL DEFAULT '',
  `costo` double NOT NULL DEFAULT 0,
  `categoria` varchar(45) NOT NULL DEFAULT '',
  `iva_final` double NOT NULL DEFAULT 0,
  `sub_final` double NOT NULL DEFAULT 0,
  `iva_ind` varchar(4) NOT NULL DEFAULT '0',
  `iva_ind2` double NOT NULL DEFAULT 0,
  `exento` double NOT NULL DEFAULT 0,
  `base` double NOT NULL DEFAULT 0,
  PRIMARY KEY (`id`)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb3 COLLATE=utf8mb3_general_ci;
/*!40101 SET character_set_client = @saved_cs_client */;

LOCK TABLES `procedimientos` WRITE;
/*!40000 ALTER TABLE `procedimientos` DISABLE KEYS */;
/*!40000 ALTER TABLE `procedimientos` ENABLE KEYS */;
UNLOCK TABLES;
DROP TABLE IF EXISTS `procedimientos_pc`;
/*!40101 SET @saved_cs_client     = @@character_set_client */;
/*!40101 SET character_set_client = utf8mb4 */;
CREATE TABLE `procedimientos_pc` (
  `nu_procedimiento` int(11) NOT NULL DEFAULT 0,
  `subtotal` double NOT NULL DEFAULT 0,
  `iva` double NOT NULL DEFAULT 0,
  `total` double NOT NULL DEFAULT 0,
  `procedimiento` varchar(45) NOT NULL DEFAULT '',
  PRIMARY KEY (`nu_procedimiento`)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb3 COLLATE=utf8mb3_general_ci;
/*!40101 SET character_set_client = @saved_cs_client */;

LOCK TABLES `procedimientos_pc` WRITE;
/*!40000 ALTER TABLE `procedimientos_pc` DISABLE KEYS */;
/*!40000 ALTER TABLE `procedimientos_pc` ENABLE KEYS */;
UNLOCK TABLES;
DROP TABLE IF EXISTS `produccion`;
/*!40101 SET @saved_cs_client     = @@character_set_client */;
/*!40101 SET character_set_client = utf8mb4 */;
CREATE TABLE `produccion` (
  `id_produccion` int(11) NOT NULL AUTO_INCREMENT,
  `cod_producto` varchar(25) NOT NULL DEFAULT '',
  `cantidad` double NOT NULL DEFAULT 0,
  `fecha` date NOT NULL DEFAULT '0000-00-00',
  `id_usuario` int(11) NOT NULL DEFAULT 0,
  `hora` varchar(25) NOT NULL DEFAULT '',
  PRIMARY KEY (`id_produccion`)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb3 COLLATE=utf8mb3_general_ci;
/*!40101 SET character_set_client = @saved_cs_client */;

LOCK TABLES `produccion` WRITE;
/*!40000 ALTER TABLE `produccion` DISABLE KEYS */;
/*!40000 ALTER TABLE `produccion` ENABLE KEYS */;
UNLOCK TABLES;
DROP TABLE IF EXISTS `productos`;
/*!40101 SET @saved_cs_client     = @@character_set_client */;
/*!40101 SET character_set_client = utf8mb4 */;
CREATE TABLE `productos` (
  `id_producto` int(11) NOT NULL AUTO_INCREMENT,
  `cod_producto` varchar(45) NOT NULL DEFAULT '0',
  `nombre_producto` varchar(100) NOT NULL DEFAULT '',
  `descripcion` varchar(2500) NOT NULL DEFAULT '',
  `costo` double NOT NULL DEFAULT 0,
  `cantidad` double NOT NULL DEFAULT 0,
  `cantidad_min` double NOT NULL DEFAULT 0,
  `cant_max` int(11) NOT NULL DEFAULT 0,
  `exento` varchar(2) NOT NULL DEFAULT '',
  `precio` double NOT NULL DEFAULT 0,
  `precio1` double NOT NULL DEFAULT 0,
  `precio2` double NOT NULL DEFAULT 0,
  `precio3` double NOT NULL DEFAULT 0,
  `cod_categoria` int(11) NOT NULL DEFAULT 0,
  `foto` longblob NOT NULL,
  `garantia` varchar(15) NOT NULL DEFAULT '',
  `preciofinal` double NOT NULL DEFAULT 0,
  `preciofinal2` double NOT NULL DEFAULT 0,
  `preciofinal3` double NOT NULL DEFAULT 0,
  `preciofinal4` double NOT NULL DEFAULT 0,
  `id_tipoproducto` int(11) NOT NULL DEFAULT 0,
  `porcentajea` double NOT NULL DEFAULT 0,
  `porcentajeb` double NOT NULL DEFAULT 0,
  `porcentajec` double NOT NULL DEFAULT 0,
  `cantdesca1` double NOT NULL DEFAULT 0,
  `cantdesca2` double NOT NULL DEFAULT 0,
  `cantdescb1` double NOT NULL DEFAULT 0,
  `cantdescb2` double NOT NULL DEFAULT 0,
  `cantdescc1` double NOT NULL DEFAULT 0,
  `cantdescc2` double NOT NULL DEFAULT 0,
  `cantdescd1` double NOT NULL DEFAULT 0,
  `cantdescd2` double NOT NULL DEFAULT 0,
  `pordes1` double NOT NULL DEFAULT 0,
  `pordes2` double NOT NULL DEFAULT 0,
  `pordes3` double NOT NULL DEFAULT 0,
  `pordes4` double NOT NULL DEFAULT 0,
  `id_marca` int(11) NOT NULL DEFAULT 0,
  `ubicacion` varchar(25) NOT NULL DEFAULT '',
  `und_ind` int(11) NOT NULL DEFAULT 0,
  `cod_tipounidad` int(11) NOT NULL DEFAULT 0,
  `id_comanda` int(11) NOT NULL DEFAULT 0,
  `id_lugarcomanda` int(11) NOT NULL DEFAULT 0,
  `huella_venta` binary(16) GENERATED ALWAYS AS (unhex(md5(concat_ws(convert(char(31) using utf8mb3),`cod_producto`,`descripcion`,`exento`,`garantia`,`precio`,`precio1`,`precio2`,`precio3`,`id_tipoproducto`,`cantdesca1`,`cantdesca2`,`cantdescb1`,`cantdescb2`,`cantdescc1`,`cantdescc2`,`cantdescd1`,`cantdescd2`,`pordes1`,`pordes2`,`pordes3`,`pordes4`,`nombre_producto`,`id_comanda`,`id_lugarcomanda`,`cod_tipounidad`)))) STORED INVISIBLE,
  PRIMARY KEY (`id_producto`),
  UNIQUE KEY `cod_producto` (`cod_producto`),
  KEY `categoria` (`cod_categoria`),
  KEY `nombre_producto` (`nombre_producto`),
  KEY `con_foto` (`foto`(1)),
  KEY `descripcion` (`descripcion`(64))
) ENGINE=InnoDB AUTO_INCREMENT=3 DEFAULT CHARSET=utf8mb3 COLLATE=utf8mb3_general_ci;
/*!40101 SET character_set_client = @saved_cs_client */;

LOCK TABLES `productos` WRITE;
/*!40000 ALTER TABLE `productos` DISABLE KEYS */;
INSERT INTO `productos` (`id_producto`, `cod_producto`, `nombre_producto`, `descripcion`, `costo`, `cantidad`, `cantidad_min`, `cant_max`, `exento`, `precio`, `precio1`, `precio2`, `precio3`, `cod_categoria`, `foto`, `garantia`, `preciofinal`, `preciofinal2`, `preciofinal3`, `preciofinal4`, `id_tipoproducto`, `porcentajea`, `porcentajeb`, `porcentajec`, `cantdesca1`, `cantdesca2`, `cantdescb1`, `cantdescb2`, `cantdescc1`, `cantdescc2`, `cantdescd1`, `cantdescd2`, `pordes1`, `pordes2`, `pordes3`, `pordes4`, `id_marca`, `ubicacion`, `und_ind`, `cod_tipounidad`, `id_comanda`, `id_lugarcomanda`, `huella_venta`) VALUES (1,'P1','HARINA','HARINA PAN',0,94,0,0,'NO',50,0,0,0,1,'','',0,0,0,0,1,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,'',0,0,0,0,';L����{:�򪭅��');
INSERT INTO `productos` (`id_producto`, `cod_producto`, `nombre_producto`, `descripcion`, `costo`, `cantidad`, `cantidad_min`, `cant_max`, `exento`, `precio`, `precio1`, `precio2`, `precio3`, `cod_categoria`, `foto`, `garantia`, `preciofinal`, `preciofinal2`, `preciofinal3`, `preciofinal4`, `id_tipoproducto`, `porcentajea`, `porcentajeb`, `porcentajec`, `cantdesca1`, `cantdesca2`, `cantdescb1`, `cantdescb2`, `cantdescc1`, `cantdescc2`, `cantdescd1`, `cantdescd2`, `pordes1`, `pordes2`, `pordes3`, `pordes4`, `id_marca`, `ubicacion`, `und_ind`, `cod_tipounidad`, `id_comanda`, `id_lugarcomanda`, `huella_venta`) VALUES (2,'Q','QUESO','QUESO BLANCO',0,99,0,0,'NO',50,0,0,0,1,'','',0,0,0,0,1,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,'',0,0,0,0,'),��Ƶ�����3');
/*!40000 ALTER TABLE `productos` ENABLE KEYS */;
UNLOCK TABLES;
DROP TABLE IF EXISTS `productos_cambios`;
/*!40101 SET @saved_cs_client     = @@character_set_client */;
/*!40101 SET character_set_client = utf8mb4 */;
CREATE TABLE `productos_cambios` (
  `id_pc` int(11) NOT NULL AUTO_INCREMENT,
  `cod_producti` varchar(45) NOT NULL DEFAULT '',
  `fecha` date NOT NULL DEFAULT '0000-00-00',
  `hora` varchar(25) NOT NULL DEFAULT '',
  `id_usuario` int(11) NOT NULL DEFAULT 0,
  `mesa` int(11) NOT NULL DEFAULT 0,
  `turno` int(11) NOT NULL DEFAULT 0,
  `sala` varchar(45) NOT NULL DEFAULT '',
  PRIMARY KEY (`id_pc`)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb3 COLLATE=utf8mb3_general_ci;
/*!40101 SET character_set_client = @saved_cs_client */;

LOCK TABLES `productos_cambios` WRITE;
/*!40000 ALTER TABLE `productos_cambios` DISABLE KEYS */;
/*!40000 ALTER TABLE `productos_cambios` ENABLE KEYS */;
UNLOCK TABLES;
DROP TABLE IF EXISTS `productos_compuestos`;
/*!40101 SET @saved_cs_client     = @@character_set_client */;
/*!40101 SET character_set_client = utf8mb4 */;
CREATE TABLE `productos_compuestos` (
  `id_pc` int(11) NOT NULL AUTO_INCREMENT,
  `cod_producto_ma` varchar(45) NOT NULL DEFAULT '',
  `cantidad` double NOT NULL DEFAULT 0,
  `cod_producto` varchar(45) NOT NULL DEFAULT '',
  PRIMARY KEY (`id_pc`),
  KEY `cod_producto_ma` (`cod_producto_ma`)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb3 COLLATE=utf8mb3_general_ci;
/*!40101 SET character_set_client = @saved_cs_client */;

LOCK TABLES `productos_compuestos` WRITE;
/*!40000 ALTER TABLE `productos_compuestos` DISABLE KEYS */;
/*!40000 ALTER TABLE `productos_compuestos` ENABLE KEYS */;
UNLOCK TABLES;
DROP TABLE IF EXISTS `productos_eliminados`;
/*!40101 SET @saved_cs_client     = @@character_set_client */;
/*!40101 SET character_set_client = utf8mb4 */;
CREATE TABLE `productos_eliminados` (
  `id_pe` int(11) NOT NULL AUTO_INCREMENT,
  `cod_producto` varchar(45) NOT NULL DEFAULT '0',
  `cantidad` double NOT NULL DEFAULT 0,
  `fecha` date NOT NULL DEFAULT '1901-01-01',
  `hora` varchar(45) NOT NULL DEFAULT '',
  `id_usuario` int(11) NOT NULL DEFAULT 0,
  `mesa` varchar(25) NOT NULL DEFAULT '',
  `turno` int(11) NOT NULL DEFAULT 0,
  `rif` varchar(25) NOT NULL DEFAULT '',
  `id_usuarioe` int(11) NOT NULL DEFAULT 0,
  PRIMARY KEY (`id_pe`)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb3 COLLATE=utf8mb3_general_ci;
/*!40101 SET character_set_client = @saved_cs_client */;

LOCK TABLES `productos_eliminados` WRITE;
/*!40000 ALTER TABLE `productos_eliminados` DISABLE KEYS */;
/*!40000 ALTER TABLE `productos_eliminados` ENABLE KEYS */;
UNLOCK TABLES;
DROP TABLE IF EXISTS `productos_fabrica`;
/*!40101 SET @saved_cs_client     = @@character_set_client */;
/*!40101 SET character_set_client = utf8mb4 */;
CREATE TABLE `productos_fabrica` (
  `id_productof` int(11) NOT NULL AUTO_INCREMENT,
  `cod_productof` varchar(20) NOT NULL DEFAULT '0',
  `nombre` varchar(100) NOT NULL DEFAULT '',
  `descripcion` varchar(255) NOT NULL DEFAULT '',
  `costo` double NOT NULL DEFAULT 0,
  `cantidad` double NOT NULL DEFAULT 0,
  `cantidad_min` double NOT NULL DEFAULT 0,
  `exento` varchar(2) NOT NULL DEFAULT '',
  `costof` double NOT NULL DEFAULT 0,
  PRIMARY KEY (`id_productof`),
  UNIQUE KEY `id_productof` (`id_productof`),
  KEY `cod_productof` (`cod_productof`)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb3 COLLATE=utf8mb3_general_ci;
/*!40101 SET character_set_client = @saved_cs_client */;

LOCK TABLES `productos_fabrica` WRITE;
/*!40000 ALTER TABLE `productos_fabrica` DISABLE KEYS */;
/*!40000 ALTER TABLE `productos_fabrica` ENABLE KEYS */;
UNLOCK TABLES;
DROP TABLE IF EXISTS `productos_terminados`;
/*!40101 SET @saved_cs_client     = @@character_set_client */;
/*!40101 SET character_set_client = utf8mb4 */;
CREATE TABLE `productos_terminados` (
  `id_productot` int(11) NOT NULL AUTO_INCREMENT,
  `nombre` varchar(100) NOT NULL DEFAULT '',
  `id_productof` varchar(25) NOT NULL DEFAULT '0',
  `cantidad` double NOT NULL DEFAULT 0,
  `numero` int(11) NOT NULL DEFAULT 0,
  `cantidadfinal` double NOT NULL DEFAULT 0,
  PRIMARY KEY (`id_productot`),
  UNIQUE KEY `id_productot` (`id_productot`),
  KEY `numero` (`numero`),
  KEY `nombre` (`nombre`)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb3 COLLATE=utf8mb3_general_ci;
/*!40101 SET character_set_client = @saved_cs_client */;

LOCK TABLES `productos_terminados` WRITE;
/*!40000 ALTER TABLE `productos_terminados` DISABLE KEYS */;
/*!40000 ALTER TABLE `productos_terminados` ENABLE KEYS */;
UNLOCK TABLES;
DROP TABLE IF EXISTS `promociones`;
/*!40101 SET @saved_cs_client     = @@character_set_client */;
/*!40101 SET character_set_client = utf8mb4 */;
CREATE TABLE `promociones` (
  `id_promocion` int(11) NOT NULL AUTO_INCREMENT,
  `cod_producto` varchar(25) NOT NULL DEFAULT '',
  `fecha_inicio` date NOT NULL DEFAULT '0000-00-00',
  `fecha_final` date NOT NULL DEFAULT '0000-00-00',
  `hora_inicio` varchar(10) NOT NULL DEFAULT '',
  `hora_final` varchar(10) NOT NULL DEFAULT '',
  `lunes` int(11) NOT NULL DEFAULT 0,
  `martes` int(11) NOT NULL DEFAULT 0,
  `miercoles` int(11) NOT NULL DEFAULT 0,
  `jueves` int(11) NOT NULL DEFAULT 0,
  `viernes` int(11) NOT NULL DEFAULT 0,
  `sabado` int(11) NOT NULL DEFAULT 0,
  `domingo` int(11) NOT NULL DEFAULT 0,
  `precio` double NOT NULL DEFAULT 0,
  `activo` int(11) NOT NULL DEFAULT 0,
  PRIMARY KEY (`id_promocion`),
  KEY `cod_producto` (`cod_producto`)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb3 COLLATE=utf8mb3_general_ci;
/*!40101 SET character_set_client = @saved_cs_client */;

LOCK TABLES `promociones` WRITE;
/*!40000 ALTER TABLE `promociones` DISABLE KEYS */;
/*!40000 ALTER TABLE `promociones` ENABLE KEYS */;
UNLOCK TABLES;
DROP TABLE IF EXISTS `proveedores`;
/*!40101 SET @saved_cs_client     = @@character_set_client */;
/*!40101 SET character_set_client = utf8mb4 */;
CREATE TABLE `proveedores` (
  `id_proveedor` int(11) NOT NULL AUTO_INCREMENT,
  `cod_proveedor` varchar(10) NOT NULL DEFAULT '',
  `nombre_proveedor` varchar(45) NOT NULL DEFAULT '',
  `telefono1` varchar(20) NOT NULL DEFAULT '',
  `telefono2` varchar(20) NOT NULL DEFAULT '',
  `direccion` varchar(455) NOT NULL DEFAULT '',
  `correo` varchar(50) NOT NULL DEFAULT '',
  `rif` varchar(15) NOT NULL DEFAULT '',
  PRIMARY KEY (`id_proveedor`)
) ENGINE=InnoDB AUTO_INCREMENT=2 DEFAULT CHARSET=utf8mb3 COLLATE=utf8mb3_general_ci;
/*!40101 SET character_set_client = @saved_cs_client */;

LOCK TABLES `proveedores` WRITE;
/*!40000 ALTER TABLE `proveedores` DISABLE KEYS */;
INSERT INTO `proveedores` VALUES (1,'X01','TARV QUEN SISTEMAS','0212-0000000','','CARACAS','soporte@tarvquen.example','J-00000000-1');
/*!40000 ALTER TABLE `proveedores` ENABLE KEYS */;
UNLOCK TABLES;
DROP TABLE IF EXISTS `rpt_clientes`;
/*!40101 SET @saved_cs_client     = @@character_set_client */;
/*!40101 SET character_set_client = utf8mb4 */;
CREATE TABLE `rpt_clientes` (
  `id` int(11) NOT NULL AUTO_INCREMENT,
  `nombre` varchar(150) NOT NULL DEFAULT '',
  `tlf` varchar(45) NOT NULL DEFAULT '',
  `email` varchar(45) NOT NULL DEFAULT '',
  `fecha` date NOT NULL DEFAULT '0000-00-00',
  `desde` date NOT NULL DEFAULT '0000-00-00',
  `hasta` date NOT NULL DEFAULT '0000-00-00',
  PRIMARY KEY (`id`)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb3 COLLATE=utf8mb3_general_ci;
/*!40101 SET character_set_client = @saved_cs_client */;

LOCK TABLES `rpt_clientes` WRITE;
/*!40000 ALTER TABLE `rpt_clientes` DISABLE KEYS */;
/*!40000 ALTER TABLE `rpt_clientes` ENABLE KEYS */;
UNLOCK TABLES;
DROP TABLE IF EXISTS `rpt_eproductosterminados`;
/*!40101 SET @saved_cs_client     = @@character_set_client */;
/*!40101 SET character_set_client = utf8mb4 */;
CREATE TABLE `rpt_eproductosterminados` (
  `id_productotrpt` int(11) NOT NULL AUTO_INCREMENT,
  `nombre` varchar(100) NOT NULL DEFAULT '',
  `id_productof` varchar(25) NOT NULL DEFAULT '0',
  `cantidad` double NOT NULL DEFAULT 0,
  `nombrepf` varchar(255) NOT NULL DEFAULT '0',
  `fecha` date NOT NULL DEFAULT '2020-01-01',
  `usuario` varchar(45) NOT NULL DEFAULT '',
  `cantidadfinal` double NOT NULL DEFAULT 0,
  PRIMARY KEY (`id_productotrpt`)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb3 COLLATE=utf8mb3_general_ci;
/*!40101 SET character_set_client = @saved_cs_client */;

LOCK TABLES `rpt_eproductosterminados` WRITE;
/*!40000 ALTER TABLE `rpt_eproductosterminados` DISABLE KEYS */;
/*!40000 ALTER TABLE `rpt_eproductosterminados` ENABLE KEYS */;
UNLOCK TABLES;
DROP TABLE IF EXISTS `rpt_facturas`;
/*!40101 SET @saved_cs_client     = @@character_set_client */;
/*!40101 SET character_set_client = utf8mb4 */;
CREATE TABLE `rpt_facturas` (
  `id` int(11) NOT NULL AUTO_INCREMENT,
  `nu_factura` varchar(45) NOT NULL DEFAULT '',
  `nombre` varchar(100) NOT NULL DEFAULT '',
  `direccion` varchar(1000) NOT NULL DEFAULT '',
  `telefono` varchar(45) NOT NULL DEFAULT '',
  `cedula` varchar(45) NOT NULL DEFAULT '',
  `precio` double NOT NULL DEFAULT 0,
  `cod_producto` varchar(45) NOT NULL DEFAULT '',
  `descripcion` varchar(1000) NOT NULL DEFAULT '',
  `iva` double NOT NULL DEFAULT 0,
  `cantidad` double NOT NULL DEFAULT 0,
  `subtotal` double NOT NULL DEFAULT 0,
  `garantia` varchar(45) NOT NULL DEFAULT '',
  `iva_final` double NOT NULL DEFAULT 0,
  `sub_final` double NOT NULL DEFAULT 0,
  `exento` double NOT NULL DEFAULT 0,
  `base` double NOT NULL DEFAULT 0,
  `total` double NOT NULL DEFAULT 0,
  `cpago` varchar(45) NOT NULL DEFAULT '',
  `id_usuario` int(11) NOT NULL DEFAULT 0,
  `empresa` varchar(45) NOT NULL DEFAULT '',
  `direccion_empresa` varchar(2000) NOT NULL DEFAULT '',
  `rif_empresa` varchar(45) NOT NULL DEFAULT '',
  `dato1` varchar(45) NOT NULL DEFAULT '',
  `nota` varchar(2000) NOT NULL DEFAULT '',
  `vendedor` varchar(45) NOT NULL DEFAULT '',
  `unidad` varchar(10) NOT NULL DEFAULT '',
  `fecha` varchar(10) NOT NULL DEFAULT '',
  `dato` double NOT NULL DEFAULT 0,
  PRIMARY KEY (`id`)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb3 COLLATE=utf8mb3_general_ci;
/*!40101 SET character_set_client = @saved_cs_client */;

LOCK TABLES `rpt_facturas` WRITE;
/*!40000 ALTER TABLE `rpt_facturas` DISABLE KEYS */;
/*!40000 ALTER TABLE `rpt_facturas` ENABLE KEYS */;
UNLOCK TABLES;
DROP TABLE IF EXISTS `rpt_gastos`;
/*!40101 SET @saved_cs_client     = @@character_set_client */;
/*!40101 SET character_set_client = utf8mb4 */;
CREATE TABLE `rpt_gastos` (
  `id_rptgastos` int(11) NOT NULL AUTO_INCREMENT,
  `fecha` date NOT NULL DEFAULT '0000-00-00',
  `montomn` double NOT NULL DEFAULT 0,
  `montodivisa` double NOT NULL DEFAULT 0,
  `tasadeldia` double NOT NULL DEFAULT 0,
  `fecha_inicio` date NOT NULL DEFAULT '0000-00-00',
  `fecha_final` date NOT NULL DEFAULT '0000-00-00',
  PRIMARY KEY (`id_rptgastos`)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb3 COLLATE=utf8mb3_general_ci;
/*!40101 SET character_set_client = @saved_cs_client */;

LOCK TABLES `rpt_gastos` WRITE;
/*!40000 ALTER TABLE `rpt_gastos` DISABLE KEYS */;
/*!40000 ALTER TABLE `rpt_gastos` ENABLE KEYS */;
UNLOCK TABLES;
DROP TABLE IF EXISTS `rpt_gastosxdia`;
/*!40101 SET @saved_cs_client     = @@character_set_client */;
/*!40101 SET character_set_client = utf8mb4 */;
CREATE TABLE `rpt_gastosxdia` (
  `id_rptgastos` double NOT NULL AUTO_INCREMENT,
  `e1` varchar(15) NOT NULL DEFAULT '',
  `e2` varchar(15) NOT NULL DEFAULT '',
  `e3` varchar(15) NOT NULL DEFAULT '',
  `e4` varchar(15) NOT NULL DEFAULT '',
  `e5` varchar(15) NOT NULL DEFAULT '',
  `e6` varchar(15) NOT NULL DEFAULT '',
  `e7` varchar(15) NOT NULL DEFAULT '',
  `e8` varchar(15) NOT NULL DEFAULT '',
  `e9` varchar(15) NOT NULL DEFAULT '',
  `e10` varchar(15) NOT NULL DEFAULT '',
  `e11` varchar(15) NOT NULL DEFAULT '',
  `e12` varchar(15) NOT NULL DEFAULT '',
  `e13` varchar(15) NOT NULL DEFAULT '',
  `e14` varchar(15) NOT NULL DEFAULT '',
  `e15` varchar(15) NOT NULL DEFAULT '',
  `e16` varchar(15) NOT NULL DEFAULT '',
  `e17` varchar(15) NOT NULL DEFAULT '',
  `e18` varchar(15) NOT NULL DEFAULT '',
  `e19` varchar(15) NOT NULL DEFAULT '',
  `e20` varchar(15) NOT NULL DEFAULT '',
  `e21` varchar(15) NOT NULL DEFAULT '',
  `e22` varchar(15) NOT NULL DEFAULT '',
  `e23` varchar(15) NOT NULL DEFAULT '',
  `e24` varchar(15) NOT NULL DEFAULT '',
  `e25` varchar(15) NOT NULL DEFAULT '',
  `e26` varchar(15) NOT NULL DEFAULT '',
  `e27` varchar(15) NOT NULL DEFAULT '',
  `e28` varchar(15) NOT NULL DEFAULT '',
  `e29` varchar(15) NOT NULL DEFAULT '',
  `e30` varchar(15) NOT NULL DEFAULT '',
  `e31` varchar(15) NOT NULL DEFAULT '',
  `e32` varchar(15) NOT NULL DEFAULT '',
  `m1` double NOT NULL DEFAULT 0,
  `m2` double NOT NULL DEFAULT 0,
  `m3` double NOT NULL DEFAULT 0,
  `m4` double NOT NULL DEFAULT 0,
  `m5` double NOT NULL DEFAULT 0,
  `m6` double NOT NULL DEFAULT 0,
  `m7` double NOT NULL DEFAULT 0,
  `m8` double NOT NULL DEFAULT 0,
  `m9` double NOT NULL DEFAULT 0,
  `m10` double NOT NULL DEFAULT 0,
  `m11` double NOT NULL DEFAULT 0,
  `m12` double NOT NULL DEFAULT 0,
  `m13` double NOT NULL DEFAULT 0,
  `m14` double NOT NULL DEFAULT 0,
  `m15` double NOT NULL DEFAULT 0,
  `m16` double NOT NULL DEFAULT 0,
  `m17` double NOT NULL DEFAULT 0,
  `m18` double NOT NULL DEFAULT 0,
  `m19` double NOT NULL DEFAULT 0,
  `m20` double NOT NULL DEFAULT 0,
  `m21` double NOT NULL DEFAULT 0,
  `m22` double NOT NULL DEFAULT 0,
  `m23` double NOT NULL DEFAULT 0,
  `m24` double NOT NULL DEFAULT 0,
  `m25` double NOT NULL DEFAULT 0,
  `m26` double NOT NULL DEFAULT 0,
  `m27` double NOT NULL DEFAULT 0,
  `m28` double NOT NULL DEFAULT 0,
  `m29` double NOT NULL DEFAULT 0,
  `m30` double NOT NULL DEFAULT 0,
  `m31` double NOT NULL DEFAULT 0,
  `m32` double NOT NULL DEFAULT 0,
  `fecha` date NOT NULL DEFAULT '0000-00-00',
  `pagina` int(11) NOT NULL DEFAULT 0,
  `totalnacional` double NOT NULL DEFAULT 0,
  `totaldolares` double NOT NULL DEFAULT 0,
  `tasadeldia` double NOT NULL DEFAULT 0,
  PRIMARY KEY (`id_rptgastos`)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb3 COLLATE=utf8mb3_general_ci;
/*!40101 SET character_set_client = @saved_cs_client */;

LOCK TABLES `rpt_gastosxdia` WRITE;
/*!40000 ALTER TABLE `rpt_gastosxdia` DISABLE KEYS */;
/*!40000 ALTER TABLE `rpt_gastosxdia` ENABLE KEYS */;
UNLOCK TABLES;
DROP TABLE IF EXISTS `rpt_grafico`;
/*!40101 SET @saved_cs_client     = @@character_set_client */;
/*!40101 SET character_set_client = utf8mb4 */;
CREATE TABLE `rpt_grafico` (
  `id_rpt_grafico` int(11) NOT NULL AUTO_INCREMENT,
  `cantidad` double NOT NULL DEFAULT 0,
  `producto` varchar(45) NOT NULL DEFAULT '',
  `fecha_inicio` varchar(45) NOT NULL DEFAULT '',
  `fecha_final` varchar(45) NOT NULL DEFAULT '',
  `categoria` varchar(45) NOT NULL DEFAULT '',
  `costo` double NOT NULL DEFAULT 0,
  `costototal` double NOT NULL DEFAULT 0,
  `precio` double NOT NULL DEFAULT 0,
  PRIMARY KEY (`id_rpt_grafico`)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb3 COLLATE=utf8mb3_general_ci;
/*!40101 SET character_set_client = @saved_cs_client */;

LOCK TABLES `rpt_grafico` WRITE;
/*!40000 ALTER TABLE `rpt_grafico` DISABLE KEYS */;
/*!40000 ALTER TABLE `rpt_grafico` ENABLE KEYS */;
UNLOCK TABLES;
DROP TABLE IF EXISTS `rpt_inventario`;
/*!40101 SET @saved_cs_client     = @@character_set_client */;
/*!40101 SET character_set_client = utf8mb4 */;
CREATE TABLE `rpt_inventario` (
  `id_rpt` int(11) NOT NULL AUTO_INCREMENT,
  `codigo` varchar(45) NOT NULL DEFAULT '',
  `producto` varchar(255) NOT NULL DEFAULT '',
  `cantidad` double NOT NULL DEFAULT 0,
  `costo` double NOT NULL DEFAULT 0,
  `precio` double NOT NULL DEFAULT 0,
  `subtotal` double NOT NULL DEFAULT 0,
  `categoria` varchar(45) NOT NULL DEFAULT '',
  PRIMARY KEY (`id_rpt`)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb3 COLLATE=utf8mb3_general_ci;
/*!40101 SET character_set_client = @saved_cs_client */;

LOCK TABLES `rpt_inventario` WRITE;
/*!40000 ALTER TABLE `rpt_inventario` DISABLE KEYS */;
/*!40000 ALTER TABLE `rpt_inventario` ENABLE KEYS */;
UNLOCK TABLES;
DROP TABLE IF EXISTS `rpt_invporperiodo`;
/*!40101 SET @saved_cs_client     = @@character_set_client */;
/*!40101 SET character_set_client = utf8mb4 */;
CREATE TABLE `rpt_invporperiodo` (
  `id` int(11) NOT NULL AUTO_INCREMENT,
  `fecha_inicio` date NOT NULL DEFAULT '0000-00-00',
  `fecha_final` date NOT NULL DEFAULT '0000-00-00',
  `categoria` varchar(45) NOT NULL DEFAULT '',
  `cod_producto` varchar(45) NOT NULL DEFAULT '',
  `producto` varchar(100) NOT NULL DEFAULT '',
  `cantidad` double NOT NULL DEFAULT 0,
  `cantfinal` double NOT NULL DEFAULT 0,
  `cantreal` double NOT NULL DEFAULT 0,
  PRIMARY KEY (`id`)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb3 COLLATE=utf8mb3_general_ci;
/*!40101 SET character_set_client = @saved_cs_client */;

LOCK TABLES `rpt_invporperiodo` WRITE;
/*!40000 ALTER TABLE `rpt_invporperiodo` DISABLE KEYS */;
/*!40000 ALTER TABLE `rpt_invporperiodo` ENABLE KEYS */;
UNLOCK TABLES;
DROP TABLE IF EXISTS `rpt_libro_compras`;
/*!40101 SET @saved_cs_client     = @@character_set_client */;
/*!40101 SET character_set_client = utf8mb4 */;
CREATE TABLE `rpt_libro_compras` (
  `id` double NOT NULL AUTO_INCREMENT,
  `nu_operacion` varchar(12) NOT NULL DEFAULT '',
  `fecha` date NOT NULL DEFAULT '2020-01-01',
  `rif_proveedor` varchar(45) NOT NULL DEFAULT '0',
  `nu_factura` varchar(25) NOT NULL DEFAULT '',
  `nu_control` varchar(12) NOT NULL DEFAULT '',
  `nu_nota_debito` varchar(12) NOT NULL DEFAULT '',
  `proveedor` varchar(100) NOT NULL DEFAULT '',
  `tipo_transaccion` varchar(45) NOT NULL DEFAULT '0',
  `monto` double NOT NULL DEFAULT 0,
  `base_imponible` double NOT NULL DEFAULT 0,
  `alicuota` double NOT NULL DEFAULT 0,
  `impuesto_iva` double NOT NULL DEFAULT 0,
  `fecha_inicio` date NOT NULL DEFAULT '2020-01-01',
  `fecha_final` varchar(45) NOT NULL DEFAULT '',
  `empresa` varchar(255) NOT NULL DEFAULT '',
  `direccion` varchar(2000) NOT NULL DEFAULT '',
  `rif` varchar(255) NOT NULL DEFAULT '',
  `nu_nota_credito` varchar(12) NOT NULL DEFAULT '',
  PRIMARY KEY (`id`)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb3 COLLATE=utf8mb3_general_ci;
/*!40101 SET character_set_client = @saved_cs_client */;

LOCK TABLES `rpt_libro_compras` WRITE;
/*!40000 ALTER TABLE `rpt_libro_compras` DISABLE KEYS */;
/*!40000 ALTER TABLE `rpt_libro_compras` ENABLE KEYS */;
UNLOCK TABLES;
DROP TABLE IF EXISTS `rpt_pagos`;
/*!40101 SET @saved_cs_client     = @@character_set_client */;
/*!40101 SET character_set_client = utf8mb4 */;
CREATE TABLE `rpt_pagos` (
  `id_pagosrpt` int(11) NOT NULL AUTO_INCREMENT,
  `nu_factura` int(11) NOT NULL DEFAULT 0,
  `monto` double NOT NULL DEFAULT 0,
  `cedula` varchar(45) NOT NULL DEFAULT '',
  `modo` varchar(45) NOT NULL DEFAULT '',
  `referencia` varchar(45) NOT NULL DEFAULT '',
  `banco` varchar(45) NOT NULL DEFAULT '',
  `fecha` date NOT NULL DEFAULT '2020-01-01',
  `fecha_inicio` date NOT NULL DEFAULT '2020-01-01',
  `fecha_final` date NOT NULL DEFAULT '2020-01-01',
  `correo` varchar(45) NOT NULL DEFAULT '',
  `envia` varchar(45) NOT NULL DEFAULT '',
  `usuario` varchar(45) NOT NULL DEFAULT '',
  `tipo` int(11) NOT NULL DEFAULT 0,
  PRIMARY KEY (`id_pagosrpt`)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb3 COLLATE=utf8mb3_general_ci;
/*!40101 SET character_set_client = @saved_cs_client */;

LOCK TABLES `rpt_pagos` WRITE;
/*!40000 ALTER TABLE `rpt_pagos` DISABLE KEYS */;
/*!40000 ALTER TABLE `rpt_pagos` ENABLE KEYS */;
UNLOCK TABLES;
DROP TABLE IF EXISTS `rpt_pedidos_anulados`;
/*!40101 SET @saved_cs_client     = @@character_set_client */;
/*!40101 SET character_set_client = utf8mb4 */;
CREATE TABLE `rpt_pedidos_anulados` (
  `id_pa` int(11) NOT NULL AUTO_INCREMENT,
  `nu_pedido` int(11) NOT NULL DEFAULT 0,
  `fecha` date NOT NULL DEFAULT '2020-01-01',
  `motivo` varchar(1000) NOT NULL DEFAULT '',
  `usuario` varchar(25) NOT NULL DEFAULT '0',
  `fecha_desde` date NOT NULL DEFAULT '2020-01-01',
  `fecha_hasta` date NOT NULL DEFAULT '2020-01-01',
  PRIMARY KEY (`id_pa`)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb3 COLLATE=utf8mb3_general_ci;
/*!40101 SET character_set_client = @saved_cs_client */;

LOCK TABLES `rpt_pedidos_anulados` WRITE;
/*!40000 ALTER TABLE `rpt_pedidos_anulados` DISABLE KEYS */;
/*!40000 ALTER TABLE `rpt_pedidos_anulados` ENABLE KEYS */;
UNLOCK TABLES;
DROP TABLE IF EXISTS `rpt_produccionventa`;
/*!40101 SET @saved_cs_client     = @@character_set_client */;
/*!40101 SET character_set_client = utf8mb4 */;
CREATE TABLE `rpt_produccionventa` (
  `id` int(11) NOT NULL AUTO_INCREMENT,
  `nombre_producto` varchar(100) NOT NULL DEFAULT '',
  `pvendidos` double NOT NULL DEFAULT 0,
  `restante` double NOT NULL DEFAULT 0,
  `produccion` double NOT NULL DEFAULT 0,
  `fecha` date NOT NULL DEFAULT '2020-01-01',
  `eliminados` double NOT NULL DEFAULT 0,
  PRIMARY KEY (`id`)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb3 COLLATE=utf8mb3_general_ci;
/*!40101 SET character_set_client = @saved_cs_client */;

LOCK TABLES `rpt_produccionventa` WRITE;
/*!40000 ALTER TABLE `rpt_produccionventa` DISABLE KEYS */;
/*!40000 ALTER TABLE `rpt_produccionventa` ENABLE KEYS */;
UNLOCK TABLES;
DROP TABLE IF EXISTS `rpt_productosclientes`;
/*!40101 SET @saved_cs_client     = @@character_set_client */;
/*!40101 SET character_set_client = utf8mb4 */;
CREATE TABLE `rpt_productosclientes` (
  `id_rp` int(11) NOT NULL AUTO_INCREMENT,
  `cliente` varchar(45) NOT NULL DEFAULT '',
  `producto` varchar(45) NOT NULL DEFAULT '',
  `cantidad` double NOT NULL DEFAULT 0,
  `montobs` double NOT NULL DEFAULT 0,
  `montods` double NOT NULL DEFAULT 0,
  `fecha_inicio` date NOT NULL DEFAULT '2020-01-01',
  `fecha_final` date NOT NULL DEFAULT '2020-01-01',
  PRIMARY KEY (`id_rp`)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb3 COLLATE=utf8mb3_general_ci;
/*!40101 SET character_set_client = @saved_cs_client */;

LOCK TABLES `rpt_productosclientes` WRITE;
/*!40000 ALTER TABLE `rpt_productosclientes` DISABLE KEYS */;
/*!40000 ALTER TABLE `rpt_productosclientes` ENABLE KEYS */;
UNLOCK TABLES;
DROP TABLE IF EXISTS `rpt_temp_compras`;
/*!40101 SET @saved_cs_client     = @@character_set_client */;
/*!40101 SET character_set_client = utf8mb4 */;
CREATE TABLE `rpt_temp_compras` (
  `id_rtc` int(11) NOT NULL AUTO_INCREMENT,
  `nu_factura` varchar(45) NOT NULL DEFAULT '',
  `proveedor` varchar(45) NOT NULL DEFAULT '',
  `cod_producto` varchar(45) NOT NULL DEFAULT '',
  `producto` varchar(255) NOT NULL DEFAULT '',
  `costo` double NOT NULL DEFAULT 0,
  `cantidad` int(11) NOT NULL DEFAULT 0,
  `exento` varchar(2) NOT NULL DEFAULT '',
  `subtotal` double NOT NULL DEFAULT 0,
  `fecha_emision` date NOT NULL DEFAULT '0000-00-00',
  `iva` double NOT NULL DEFAULT 0,
  `condicion` varchar(15) NOT NULL DEFAULT '',
  `subiva` double NOT NULL DEFAULT 0,
  PRIMARY KEY (`id_rtc`)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb3 COLLATE=utf8mb3_general_ci;
/*!40101 SET character_set_client = @saved_cs_client */;

LOCK TABLES `rpt_temp_compras` WRITE;
/*!40000 ALTER TABLE `rpt_temp_compras` DISABLE KEYS */;
/*!40000 ALTER TABLE `rpt_temp_compras` ENABLE KEYS */;
UNLOCK TABLES;
DROP TABLE IF EXISTS `rpt_temp_venta`;
/*!40101 SET @saved_cs_client     = @@character_set_client */;
/*!40101 SET character_set_client = utf8mb4 */;
CREATE TABLE `rpt_temp_venta` (
  `id` int(11) NOT NULL AUTO_INCREMENT,
  `nu_factura` int(11) NOT NULL DEFAULT 0,
  `nombre` varchar(150) NOT NULL DEFAULT '',
  `direccion` varchar(255) NOT NULL DEFAULT '',
  `telefono` varchar(100) NOT NULL DEFAULT '',
  `cedula` varchar(25) NOT NULL DEFAULT '',
  `precio` double NOT NULL DEFAULT 0,
  `cod_producto` varchar(45) NOT NULL DEFAULT '',
  `descripcion` varchar(100) NOT NULL DEFAULT '',
  `iva` double NOT NULL DEFAULT 0,
  `cantidad` double NOT NULL DEFAULT 0,
  `subtotal` double NOT NULL DEFAULT 0,
  `garantia` varchar(45) NOT NULL DEFAULT '',
  `iva_final` double NOT NULL DEFAULT 0,
  `sub_final` double NOT NULL DEFAULT 0,
  `exento` double NOT NULL DEFAULT 0,
  `base` double NOT NULL DEFAULT 0,
  `total` double NOT NULL DEFAULT 0,
  `cpago` varchar(45) NOT NULL DEFAULT '',
  `id_usuario` int(11) NOT NULL DEFAULT 0,
  PRIMARY KEY (`id`)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb3 COLLATE=utf8mb3_general_ci;
/*!40101 SET character_set_client = @saved_cs_client */;

LOCK TABLES `rpt_temp_venta` WRITE;
/*!40000 ALTER TABLE `rpt_temp_venta` DISABLE KEYS */;
/*!40000 ALTER TABLE `rpt_temp_venta` ENABLE KEYS */;
UNLOCK TABLES;
DROP TABLE IF EXISTS `rpt_vcg`;
/*!40101 SET @saved_cs_client     = @@character_set_client */;
/*!40101 SET character_set_client = utf8mb4 */;
CREATE TABLE `rpt_vcg` (
  `id` int(11) NOT NULL AUTO_INCREMENT,
  `fecha` date NOT NULL DEFAULT '2020-01-01',
  `venta` double NOT NULL DEFAULT 0,
  `divisa` double NOT NULL DEFAULT 0,
  `totalnacional` double NOT NULL DEFAULT 0,
  `totaldolares` double NOT NULL DEFAULT 0,
  `compras` double NOT NULL DEFAULT 0,
  `compras2` double NOT NULL DEFAULT 0,
  `desde` date NOT NULL DEFAULT '2020-01-01',
  `hasta` date NOT NULL DEFAULT '2020-01-01',
  `tasadeldia` double NOT NULL DEFAULT 0,
  PRIMARY KEY (`id`)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb3 COLLATE=utf8mb3_general_ci;
/*!40101 SET character_set_client = @saved_cs_client */;

LOCK TABLES `rpt_vcg` WRITE;
/*!40000 ALTER TABLE `rpt_vcg` DISABLE KEYS */;
/*!40000 ALTER TABLE `rpt_vcg` ENABLE KEYS */;
UNLOCK TABLES;
DROP TABLE IF EXISTS `rpt_venta_productos`;
/*!40101 SET @saved_cs_client     = @@character_set_client */;
/*!40101 SET character_set_client = utf8mb4 */;
CREATE TABLE `rpt_venta_productos` (
  `id_vp` int(11) NOT NULL AUTO_INCREMENT,
  `cod_producto` varchar(100) NOT NULL DEFAULT '',
  `fecha` date NOT NULL DEFAULT '2020-01-01',
  `cantidad` double NOT NULL DEFAULT 0,
  `fecha_inicio` date NOT NULL DEFAULT '2020-01-01',
  `fecha_final` date NOT NULL DEFAULT '2020-01-01',
  `nombre_producto` varchar(450) NOT NULL DEFAULT '',
  `precio` varchar(45) NOT NULL DEFAULT '',
  `hora` varchar(15) NOT NULL DEFAULT '',
  `cantreal` double NOT NULL DEFAULT 0,
  `venta` double NOT NULL DEFAULT 0,
  `dato` double NOT NULL DEFAULT 0,
  PRIMARY KEY (`id_vp`)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb3 COLLATE=utf8mb3_general_ci;
/*!40101 SET character_set_client = @saved_cs_client */;

LOCK TABLES `rpt_venta_productos` WRITE;
/*!40000 ALTER TABLE `rpt_venta_productos` DISABLE KEYS */;
/*!40000 ALTER TABLE `rpt_venta_productos` ENABLE KEYS */;
UNLOCK TABLES;
DROP TABLE IF EXISTS `temp_compras`;
/*!40101 SET @saved_cs_client     = @@character_set_client */;
/*!40101 SET character_set_client = utf8mb4 */;
CREATE TABLE `temp_compras` (
  `id_tc` int(11) NOT NULL AUTO_INCREMENT,
  `nu_factura` varchar(45) NOT NULL DEFAULT '',
  `cod_proveedor` varchar(45) NOT NULL DEFAULT '',
  `cod_producto` varchar(45) NOT NULL DEFAULT '',
  `producto` varchar(255) NOT NULL DEFAULT '',
  `costo` double NOT NULL DEFAULT 0,
  `cantidad` int(11) NOT NULL DEFAULT 0,
  `exento` varchar(2) NOT NULL DEFAULT '',
  `subtotal` double NOT NULL DEFAULT 0,
  PRIMARY KEY (`id_tc`)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb3 COLLATE=utf8mb3_general_ci;
/*!40101 SET character_set_client = @saved_cs_client */;

LOCK TABLES `temp_compras` WRITE;
/*!40000 ALTER TABLE `temp_compras` DISABLE KEYS */;
/*!40000 ALTER TABLE `temp_compras` ENABLE KEYS */;
UNLOCK TABLES;
DROP TABLE IF EXISTS `temp_eproductosterminados`;
/*!40101 SET @saved_cs_client     = @@character_set_client */;
/*!40101 SET character_set_client = utf8mb4 */;
CREATE TABLE `temp_eproductosterminados` (
  `id_productot` int(11) NOT NULL AUTO_INCREMENT,
  `nombre` varchar(100) NOT NULL DEFAULT '',
  `id_productof` varchar(25) NOT NULL DEFAULT '0',
  `cantidad` double NOT NULL DEFAULT 0,
  `puesto` varchar(36) NOT NULL DEFAULT '',
  PRIMARY KEY (`id_productot`),
  UNIQUE KEY `id_productot` (`id_productot`),
  KEY `puesto` (`puesto`)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb3 COLLATE=utf8mb3_general_ci;
/*!40101 SET character_set_client = @saved_cs_client */;

LOCK TABLES `temp_eproductosterminados` WRITE;
/*!40000 ALTER TABLE `temp_eproductosterminados` DISABLE KEYS */;
/*!40000 ALTER TABLE `temp_eproductosterminados` ENABLE KEYS */;
UNLOCK TABLES;
DROP TABLE IF EXISTS `temp_pagos`;
/*!40101 SET @saved_cs_client     = @@character_set_client */;
/*!40101 SET character_set_client = utf8mb4 */;
CREATE TABLE `temp_pagos` (
  `id_pago` double NOT NULL AUTO_INCREMENT,
  `nu_factura` int(11) NOT NULL DEFAULT 0,
  `monto` double NOT NULL DEFAULT 0,
  `cedula` varchar(15) NOT NULL DEFAULT '',
  `id_usuario` int(11) NOT NULL DEFAULT 0,
  `id_modopago` int(11) NOT NULL DEFAULT 0,
  `nu_referencia` varchar(15) NOT NULL DEFAULT '',
  `id_banco` int(11) NOT NULL DEFAULT 0,
  `correo` varchar(45) NOT NULL DEFAULT '',
  `envia` varchar(45) NOT NULL DEFAULT '',
  `sesion` int(11) NOT NULL DEFAULT 0,
  `montodivisa` double NOT NULL DEFAULT 0,
  `clave_escritura` char(36) CHARACTER SET ascii COLLATE ascii_general_ci DEFAULT NULL,
  `anticipo` int(11) NOT NULL DEFAULT 0,
  `id_sala` int(11) NOT NULL DEFAULT 0,
  `igtf` double NOT NULL DEFAULT 0,
  `igtf_divisa` double NOT NULL DEFAULT 0,
  PRIMARY KEY (`id_pago`),
  UNIQUE KEY `clave_escritura` (`clave_escritura`),
  KEY `venta` (`id_usuario`,`sesion`)
) ENGINE=InnoDB AUTO_INCREMENT=6 DEFAULT CHARSET=utf8mb3 COLLATE=utf8mb3_general_ci;
/*!40101 SET character_set_client = @saved_cs_client */;

LOCK TABLES `temp_pagos` WRITE;
/*!40000 ALTER TABLE `temp_pagos` DISABLE KEYS */;
/*!40000 ALTER TABLE `temp_pagos` ENABLE KEYS */;
UNLOCK TABLES;
DROP TABLE IF EXISTS `temp_venta`;
/*!40101 SET @saved_cs_client     = @@character_set_client */;
/*!40101 SET character_set_client = utf8mb4 */;
CREATE TABLE `temp_venta` (
  `id_tempventa` int(11) NOT NULL AUTO_INCREMENT,
  `cedula` varchar(15) NOT NULL DEFAULT '0',
  `id_producto` varchar(45) NOT NULL DEFAULT '0',
  `cantidad` double NOT NULL DEFAULT 0,
  `id_usuario` varchar(15) NOT NULL DEFAULT '0',
  `nu_factura` int(11) NOT NULL DEFAULT 0,
  `precio` double NOT NULL DEFAULT 0,
  `subtotal` double NOT NULL DEFAULT 0,
  `sesion` int(11) NOT NULL DEFAULT 0,
  `clave_escritura` char(36) CHARACTER SET ascii COLLATE ascii_general_ci DEFAULT NULL,
  PRIMARY KEY (`id_tempventa`),
  UNIQUE KEY `clave_escritura` (`clave_escritura`),
  KEY `venta` (`id_usuario`,`sesion`,`id_producto`)
) ENGINE=InnoDB AUTO_INCREMENT=8 DEFAULT CHARSET=utf8mb3 COLLATE=utf8mb3_general_ci;
/*!40101 SET character_set_client = @saved_cs_client */;

LOCK TABLES `temp_venta` WRITE;
/*!40000 ALTER TABLE `temp_venta` DISABLE KEYS */;
/*!40000 ALTER TABLE `temp_venta` ENABLE KEYS */;
UNLOCK TABLES;
DROP TABLE IF EXISTS `tipo_entrega`;
/*!40101 SET @saved_cs_client     = @@character_set_client */;
/*!40101 SET character_set_client = utf8mb4 */;
CREATE TABLE `tipo_entrega` (
  `id_tpe` int(11) NOT NULL AUTO_INCREMENT,
  `tpe` varchar(45) NOT NULL DEFAULT '',
  PRIMARY KEY (`id_tpe`)
) ENGINE=InnoDB AUTO_INCREMENT=4 DEFAULT CHARSET=utf8mb3 COLLATE=utf8mb3_general_ci;
/*!40101 SET character_set_client = @saved_cs_client */;

LOCK TABLES `tipo_entrega` WRITE;
/*!40000 ALTER TABLE `tipo_entrega` DISABLE KEYS */;
INSERT INTO `tipo_entrega` VALUES (1,'DELIVERY');
INSERT INTO `tipo_entrega` VALUES (2,'PICK UP');
INSERT INTO `tipo_entrega` VALUES (3,'COMER AQUI');
/*!40000 ALTER TABLE `tipo_entrega` ENABLE KEYS */;
UNLOCK TABLES;
DROP TABLE IF EXISTS `tipo_producto`;
/*!40101 SET @saved_cs_client     = @@character_set_client */;
/*!40101 SET character_set_client = utf8mb4 */;
CREATE TABLE `tipo_producto` (
  `id_tipoproducto` int(11) NOT NULL AUTO_INCREMENT,
  `tipoproducto` varchar(45) NOT NULL DEFAULT '',
  PRIMARY KEY (`id_tipoproducto`)
) ENGINE=InnoDB AUTO_INCREMENT=5 DEFAULT CHARSET=utf8mb3 COLLATE=utf8mb3_general_ci;
/*!40101 SET character_set_client = @saved_cs_client */;

LOCK TABLES `tipo_producto` WRITE;
/*!40000 ALTER TABLE `tipo_producto` DISABLE KEYS */;
INSERT INTO `tipo_producto` VALUES (1,'PRODUCTO');
INSERT INTO `tipo_producto` VALUES (2,'SERVICIO');
INSERT INTO `tipo_producto` VALUES (3,'COMPUESTO');
INSERT INTO `tipo_producto` VALUES (4,'OTRO');
/*!40000 ALTER TABLE `tipo_producto` ENABLE KEYS */;
UNLOCK TABLES;
DROP TABLE IF EXISTS `tipo_transacciones`;
/*!40101 SET @saved_cs_client     = @@character_set_client */;
/*!40101 SET character_set_client = utf8mb4 */;
CREATE TABLE `tipo_transacciones` (
  `id_tipo_transaccion` int(11) NOT NULL AUTO_INCREMENT,
  `tipo` varchar(45) NOT NULL DEFAULT '',
  PRIMARY KEY (`id_tipo_transaccion`)
) ENGINE=InnoDB AUTO_INCREMENT=3 DEFAULT CHARSET=utf8mb3 COLLATE=utf8mb3_general_ci;
/*!40101 SET character_set_client = @saved_cs_client */;

LOCK TABLES `tipo_transacciones` WRITE;
/*!40000 ALTER TABLE `tipo_transacciones` DISABLE KEYS */;
INSERT INTO `tipo_transacciones` VALUES (1,'1');
INSERT INTO `tipo_transacciones` VALUES (2,'2');
/*!40000 ALTER TABLE `tipo_transacciones` ENABLE KEYS */;
UNLOCK TABLES;
DROP TABLE IF EXISTS `tipo_unidad`;
/*!40101 SET @saved_cs_client     = @@character_set_client */;
/*!40101 SET character_set_client = utf8mb4 */;
CREATE TABLE `tipo_unidad` (
  `id` int(11) NOT NULL AUTO_INCREMENT,
  `unidad` varchar(15) NOT NULL DEFAULT '',
  `cod_tipounidad` int(11) NOT NULL DEFAULT 0,
  PRIMARY KEY (`id`)
) ENGINE=InnoDB AUTO_INCREMENT=6 DEFAULT CHARSET=utf8mb3 COLLATE=utf8mb3_general_ci;
/*!40101 SET character_set_client = @saved_cs_client */;

LOCK TABLES `tipo_unidad` WRITE;
/*!40000 ALTER TABLE `tipo_unidad` DISABLE KEYS */;
INSERT INTO `tipo_unidad` VALUES (1,'CAJA',1);
INSERT INTO `tipo_unidad` VALUES (2,'KG',2);
INSERT INTO `tipo_unidad` VALUES (3,'GR',3);
INSERT INTO `tipo_unidad` VALUES (4,'BULTO',4);
INSERT INTO `tipo_unidad` VALUES (5,'UND',0);
/*!40000 ALTER TABLE `tipo_unidad` ENABLE KEYS */;
UNLOCK TABLES;
DROP TABLE IF EXISTS `tipos_clientes`;
/*!40101 SET @saved_cs_client     = @@character_set_client */;
/*!40101 SET character_set_client = utf8mb4 */;
CREATE TABLE `tipos_clientes` (
  `idtp` int(11) NOT NULL AUTO_INCREMENT,
  `tpc` varchar(15) NOT NULL DEFAULT '',
  `id_tpc` varchar(45) NOT NULL DEFAULT '',
  PRIMARY KEY (`idtp`)
) ENGINE=InnoDB AUTO_INCREMENT=3 DEFAULT CHARSET=utf8mb3 COLLATE=utf8mb3_general_ci;
/*!40101 SET character_set_client = @saved_cs_client */;

LOCK TABLES `tipos_clientes` WRITE;
/*!40000 ALTER TABLE `tipos_clientes` DISABLE KEYS */;
INSERT INTO `tipos_clientes` VALUES (1,'Normal','0');
INSERT INTO `tipos_clientes` VALUES (2,'Vip','1');
/*!40000 ALTER TABLE `tipos_clientes` ENABLE KEYS */;
UNLOCK TABLES;
DROP TABLE IF EXISTS `tipos_ventas`;
/*!40101 SET @saved_cs_client     = @@character_set_client */;
/*!40101 SET character_set_client = utf8mb4 */;
CREATE TABLE `tipos_ventas` (
  `id_tpv` int(11) NOT NULL AUTO_INCREMENT,
  `tpv` varchar(15) NOT NULL DEFAULT '',
  PRIMARY KEY (`id_tpv`)
) ENGINE=InnoDB AUTO_INCREMENT=3 DEFAULT CHARSET=utf8mb3 COLLATE=utf8mb3_general_ci;
/*!40101 SET character_set_client = @saved_cs_client */;

LOCK TABLES `tipos_ventas` WRITE;
/*!40000 ALTER TABLE `tipos_ventas` DISABLE KEYS */;
INSERT INTO `tipos_ventas` VALUES (1,'Venta');
INSERT INTO `tipos_ventas` VALUES (2,'Por Cobrar');
/*!40000 ALTER TABLE `tipos_ventas` ENABLE KEYS */;
UNLOCK TABLES;
DROP TABLE IF EXISTS `usuarios`;
/*!40101 SET @saved_cs_client     = @@character_set_client */;
/*!40101 SET character_set_client = utf8mb4 */;
CREATE TABLE `usuarios` (
  `id_usuario` int(11) NOT NULL AUTO_INCREMENT,
  `nombre_usuario` varchar(50) NOT NULL DEFAULT '',
  `login` varchar(20) NOT NULL DEFAULT '',
  `clave` varchar(255) NOT NULL DEFAULT '',
  `nivel` varchar(20) NOT NULL DEFAULT '',
  `fecha_ingreso` varchar(15) NOT NULL DEFAULT '',
  `estatus` varchar(15) NOT NULL DEFAULT '',
  `id_tipo` int(11) NOT NULL DEFAULT 0,
  `pfijo` double NOT NULL DEFAULT 0,
  `pcobrar` int(11) NOT NULL DEFAULT 0,
  `fiscal` int(11) NOT NULL DEFAULT 0,
  `sesion` int(11) NOT NULL DEFAULT 0,
  `sala` int(11) NOT NULL DEFAULT 0,
  PRIMARY KEY (`id_usuario`)
) ENGINE=InnoDB AUTO_INCREMENT=16 DEFAULT CHARSET=utf8mb3 COLLATE=utf8mb3_general_ci;
/*!40101 SET character_set_client = @saved_cs_client */;

LOCK TABLES `usuarios` WRITE;
/*!40000 ALTER TABLE `usuarios` DISABLE KEYS */;
INSERT INTO `usuarios` VALUES (13,'admin','admin','pbkdf2-sha256$60000$QtK0iCOPZjWtNr04Vi4x8A==$LQVucWD4xnoDQQJ2vy2QH0v47nYZ1bekWOlZsPW/9To=','Administrador','2022-08-03','Activo',1,10,1,3,0,1);
INSERT INTO `usuarios` VALUES (14,'caja1','caja1','pbkdf2-sha256$60000$Q7uyISDJ0oiepwXwQ6Oc9A==$q5X253HI3xayFKsNbfGjO4MkWmNbfVBH8LgpBaLbLxc=','Vendedor','2022-08-03','Activo',1,10,1,3,0,1);
INSERT INTO `usuarios` VALUES (15,'caja2','caja2','pbkdf2-sha256$60000$PYa47uJrqUqEEK/H52gL/Q==$I62U/tTbJu2UNZMJ65YsdsASdJ0xprqyXt90Jkgzojk=','Vendedor','2024-04-18','Activo',1,10,1,3,0,2);
/*!40000 ALTER TABLE `usuarios` ENABLE KEYS */;
UNLOCK TABLES;
DROP TABLE IF EXISTS `ventas`;
/*!40101 SET @saved_cs_client     = @@character_set_client */;
/*!40101 SET character_set_client = utf8mb4 */;
CREATE TABLE `ventas` (
  `id_venta` int(11) NOT NULL AUTO_INCREMENT,
  `cedula` varchar(15) NOT NULL DEFAULT '0',
  `cod_producto` varchar(25) NOT NULL DEFAULT '0',
  `cantidad` double NOT NULL DEFAULT 0,
  `id_usuario` int(11) NOT NULL DEFAULT 0,
  `nu_factura` int(11) NOT NULL DEFAULT 0,
  `precio` double NOT NULL DEFAULT 0,
  `fecha` date NOT NULL DEFAULT '2020-01-01',
  `montodivisa` double NOT NULL DEFAULT 0,
  `nu_pedido` int(11) NOT NULL DEFAULT 0,
  `tipo` int(11) NOT NULL DEFAULT 0 COMMENT '1 F 0 P',
  `id_tpv` int(11) NOT NULL DEFAULT 0,
  `desci` int(11) NOT NULL DEFAULT 0,
  `turno` int(11) NOT NULL DEFAULT 0,
  `por_iva` double DEFAULT NULL,
  `total` double DEFAULT NULL,
  `totaldivisa` double DEFAULT NULL,
  PRIMARY KEY (`id_venta`),
  KEY `cierre` (`id_usuario`,`turno`,`fecha`),
  KEY `cliente` (`cedula`,`fecha`),
  KEY `producto` (`cod_producto`,`fecha`),
  KEY `documento` (`id_tpv`,`nu_factura`),
  KEY `pedido` (`nu_pedido`),
  KEY `periodo` (`fecha`,`cod_producto`,`cedula`,`id_usuario`,`cantidad`,`precio`,`montodivisa`,`por_iva`,`id_tpv`,`nu_factura`,`total`,`totaldivisa`)
) ENGINE=InnoDB AUTO_INCREMENT=8 DEFAULT CHARSET=utf8mb3 COLLATE=utf8mb3_general_ci;
/*!40101 SET character_set_client = @saved_cs_client */;

LOCK TABLES `ventas` WRITE;
/*!40000 ALTER TABLE `ventas` DISABLE KEYS */;
INSERT INTO `ventas` VALUES (1,'V-6','P1',1,14,21,50,'2024-05-06',1.25,0,1,1,1,1,16,58,1.45);
INSERT INTO `ventas` VALUES (2,'V-7','Q',1,15,22,50,'2024-05-06',1.25,0,1,1,1,1,16,58,1.45);
INSERT INTO `ventas` VALUES (3,'V-5','P1',1,14,22,50,'2024-05-06',1.25,0,1,1,1,1,16,58,1.45);
INSERT INTO `ventas` VALUES (4,'V-7','Q',-1,15,1,50,'2024-05-06',1.25,0,1,4,1,1,16,-58,-1.45);
INSERT INTO `ventas` VALUES (5,'V-9','P1',2,14,1,50,'2024-05-06',1.25,0,1,3,1,1,16,116,2.9);
INSERT INTO `ventas` VALUES (6,'V-8','P1',2,14,1,50,'2024-05-07',1.25,0,1,3,1,1,16,116,2.9);
INSERT INTO `ventas` VALUES (7,'V-10','Q',1,14,1,50,'2024-05-07',1.25,0,1,2,1,1,16,58,1.45);
/*!40000 ALTER TABLE `ventas` ENABLE KEYS */;
UNLOCK TABLES;
DROP TABLE IF EXISTS `ventas_productos`;
/*!40101 SET @saved_cs_client     = @@character_set_client */;
/*!40101 SET character_set_client = utf8mb4 */;
CREATE TABLE `ventas_productos` (
  `id_ventap` double NOT NULL AUTO_INCREMENT,
  `cod_producto` varchar(25) NOT NULL DEFAULT '0',
  `cantidad` double NOT NULL DEFAULT 0,
  `id_usuario` int(11) NOT NULL DEFAULT 0,
  `nu_factura` int(11) NOT NULL DEFAULT 0,
  `fecha` date NOT NULL DEFAULT '2020-01-01',
  `turno` int(11) NOT NULL DEFAULT 0,
  `id_tipoproducto` int(11) NOT NULL DEFAULT 0,
  `hora` varchar(15) NOT NULL DEFAULT '',
  `cod_productoma` varchar(45) NOT NULL DEFAULT '',
  `tipo` int(11) NOT NULL DEFAULT 0,
  `id_tpv` int(11) NOT NULL DEFAULT 0,
  PRIMARY KEY (`id_ventap`),
  KEY `documento` (`nu_factura`,`id_tpv`)
) ENGINE=InnoDB AUTO_INCREMENT=7 DEFAULT CHARSET=utf8mb3 COLLATE=utf8mb3_general_ci;
/*!40101 SET character_set_client = @saved_cs_client */;

LOCK TABLES `ventas_productos` WRITE;
/*!40000 ALTER TABLE `ventas_productos` DISABLE KEYS */;
INSERT INTO `ventas_productos` VALUES (1,'P1',1,14,21,'2024-05-06',1,1,'10:00:00','P1',1,1);
INSERT INTO `ventas_productos` VALUES (2,'Q',1,15,22,'2024-05-06',1,1,'10:00:00','Q',1,1);
INSERT INTO `ventas_productos` VALUES (3,'P1',1,14,22,'2024-05-06',1,1,'10:00:00','P1',1,1);
INSERT INTO `ventas_productos` VALUES (4,'Q',-1,15,1,'2024-05-06',1,1,'10:00:00','Q',1,4);
INSERT INTO `ventas_productos` VALUES (5,'P1',2,14,1,'2024-05-06',1,1,'10:00:00','P1',1,3);
INSERT INTO `ventas_productos` VALUES (6,'P1',2,14,1,'2024-05-07',1,1,'10:00:00','P1',1,3);
/*!40000 ALTER TABLE `ventas_productos` ENABLE KEYS */;
UNLOCK TABLES;
DROP TABLE IF EXISTS `ventasmesas`;
/*!40101 SET @saved_cs_client     = @@character_set_client */;
/*!40101 SET character_set_client = utf8mb4 */;
CREATE TABLE `ventasmesas` (
  `id_tempventa` int(11) NOT NULL AUTO_INCREMENT,
  `cedula` varchar(15) NOT NULL DEFAULT '0',
  `cod_producto` varchar(25) NOT NULL DEFAULT '0',
  `cantidad` double NOT NULL DEFAULT 0,
  `id_usuario` int(11) NOT NULL DEFAULT 0,
  `nu_factura` int(11) NOT NULL DEFAULT 0,
  `precio` double NOT NULL DEFAULT 0,
  `subtotal` double NOT NULL DEFAULT 0,
  `id_sala` int(11) NOT NULL DEFAULT 0,
  `clave_escritura` char(36) CHARACTER SET ascii COLLATE ascii_general_ci DEFAULT NULL,
  PRIMARY KEY (`id_tempventa`),
  UNIQUE KEY `clave_escritura` (`clave_escritura`),
  KEY `mesa_sala_usuario` (`nu_factura`,`id_sala`,`id_usuario`)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb3 COLLATE=utf8mb3_general_ci;
/*!40101 SET character_set_client = @saved_cs_client */;

LOCK TABLES `ventasmesas` WRITE;
/*!40000 ALTER TABLE `ventasmesas` DISABLE KEYS */;
/*!40000 ALTER TABLE `ventasmesas` ENABLE KEYS */;
UNLOCK TABLES;
DROP TABLE IF EXISTS `ventasnotaentrega`;
/*!40101 SET @saved_cs_client     = @@character_set_client */;
/*!40101 SET character_set_client = utf8mb4 */;
CREATE TABLE `ventasnotaentrega` (
  `id_ne` int(11) NOT NULL AUTO_INCREMENT,
  `cedula` varchar(15) NOT NULL DEFAULT '0',
  `cod_producto` varchar(25) NOT NULL DEFAULT '0',
  `cantidad` double NOT NULL DEFAULT 0,
  `id_usuario` int(11) NOT NULL DEFAULT 0,
  `precio` double NOT NULL DEFAULT 0,
  `fecha` date NOT NULL DEFAULT '2020-01-01',
  `montodivisa` double NOT NULL DEFAULT 0,
  `nu_pedido` int(11) NOT NULL DEFAULT 0,
  `tipo` int(11) NOT NULL DEFAULT 0 COMMENT '1 F 0 P',
  PRIMARY KEY (`id_ne`)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb3 COLLATE=utf8mb3_general_ci;
/*!40101 SET character_set_client = @saved_cs_client */;

LOCK TABLES `ventasnotaentrega` WRITE;
/*!40000 ALTER TABLE `ventasnotaentrega` DISABLE KEYS */;
/*!40000 ALTER TABLE `ventasnotaentrega` ENABLE KEYS */;
UNLOCK TABLES;
/*!40103 SET TIME_ZONE=@OLD_TIME_ZONE */;

/*!40101 SET SQL_MODE=@OLD_SQL_MODE */;
/*!40014 SET FOREIGN_KEY_CHECKS=@OLD_FOREIGN_KEY_CHECKS */;
/*!40014 SET UNIQUE_CHECKS=@OLD_UNIQUE_CHECKS */;
/*!40101 SET CHARACTER_SET_CLIENT=@OLD_CHARACTER_SET_CLIENT */;
/*!40101 SET CHARACTER_SET_RESULTS=@OLD_CHARACTER_SET_RESULTS */;
/*!40101 SET COLLATION_CONNECTION=@OLD_COLLATION_CONNECTION */;
/*!40111 SET SQL_NOTES=@OLD_SQL_NOTES */;

