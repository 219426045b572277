-- Tables of the remote server that the cash closing writes and the promotions download reads.
-- Rows are written by position, so the column order is part of each definition.
-- Every statement can run again on an existing database.

CREATE TABLE IF NOT EXISTS `cierrescajas` (
  `id_cierre` int(11) NOT NULL auto_increment,
  `rif` varchar(45) NOT NULL default '',
  `fecha_apertura` date NOT NULL default '0000-00-00',
  `hora_apertura` varchar(15) NOT NULL default '',
  `fecha_cierre` date NOT NULL default '0000-00-00',
  `turno` int(11) NOT NULL default '0',
  `fondo` double NOT NULL default '0',
  `id_usuario` int(11) NOT NULL default '0',
  `ingreso` double NOT NULL default '0',
  `divisa` double NOT NULL default '0',
  `hora_cierre` varchar(15) NOT NULL default '',
  PRIMARY KEY (`id_cierre`),
  KEY `cierre` (`rif`, `fecha_cierre`, `turno`, `id_usuario`)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4;

CREATE TABLE IF NOT EXISTS `cierres_modospagos` (
  `id_cm` int(11) NOT NULL auto_increment,
  `modo` varchar(25) NOT NULL default '',
  `monto` double NOT NULL default '0',
  `id_cierre` int(11) NOT NULL default '0',
  PRIMARY KEY (`id_cm`),
  KEY `id_cierre` (`id_cierre`)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4;

CREATE TABLE IF NOT EXISTS `productos_vendidos` (
  `id_pv` int(11) NOT NULL auto_increment,
  `nombre_producto` varchar(100) NOT NULL default '',
  `fecha` date NOT NULL default '0000-00-00',
  `cantidad` double NOT NULL default '0',
  `rif` varchar(45) NOT NULL default '',
  `id_usuario` int(11) NOT NULL default '0',
  `turno` int(11) NOT NULL default '0',
  `restante` double NOT NULL default '0',
  PRIMARY KEY (`id_pv`),
  KEY `rif_fecha` (`rif`, `fecha`)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4;

CREATE TABLE IF NOT EXISTS `productos_eliminados` (
  `id_pe` int(11) NOT NULL auto_increment,
  `nombre_producto` varchar(100) NOT NULL default '',
  `cantidad` double NOT NULL default '0',
  `fecha` date NOT NULL default '0000-00-00',
  `hora` varchar(45) NOT NULL default '',
  `id_usuario` int(11) NOT NULL default '0',
  `mesa` varchar(25) NOT NULL default '',
  `turno` int(11) NOT NULL default '0',
  `rif` varchar(45) NOT NULL default '',
  `id_usuarioe` int(11) NOT NULL default '0',
  PRIMARY KEY (`id_pe`),
  KEY `rif_fecha` (`rif`, `fecha`)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4;

CREATE TABLE IF NOT EXISTS `promocionesweb` (
  `id_promocionweb` int(11) NOT NULL auto_increment,
  `cod_producto` varchar(25) NOT NULL default '',
  `fecha_inicio` date NOT NULL default '0000-00-00',
  `fecha_final` date NOT NULL default '0000-00-00',
  `hora_inicio` varchar(10) NOT NULL default '',
  `hora_final` varchar(10) NOT NULL default '',
  `lunes` int(11) NOT NULL default '0',
  `martes` int(11) NOT NULL default '0',
  `miercoles` int(11) NOT NULL default '0',
  `jueves` int(11) NOT NULL default '0',
  `viernes` int(11) NOT NULL default '0',
  `sabado` int(11) NOT NULL default '0',
  `domingo` int(11) NOT NULL default '0',
  `precio` double NOT NULL default '0',
  `activo` int(11) NOT NULL default '0',
  `rif` varchar(45) NOT NULL default '',
  PRIMARY KEY (`id_promocionweb`),
  KEY `rif_inicio` (`rif`, `fecha_inicio`)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4
;

-- Template catalogues by business type. A type's rows in the other three tables are joined to it
-- only through id_tn. Product columns are the local catalogue's, in its order.
CREATE TABLE IF NOT EXISTS `tiponegocio` (
  `id_tn` int(11) NOT NULL auto_increment,
  `tipo` varchar(45) NOT NULL default '',
  PRIMARY KEY (`id_tn`),
  KEY `tipo` (`tipo`)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4;

CREATE TABLE IF NOT EXISTS `categoria` (
  `id_categoria` int(11) NOT NULL auto_increment,
  `categoria` varchar(25) NOT NULL default '',
  `id_tn` int(11) NOT NULL default '0',
  `cod_categoria` int(11) NOT NULL default '0',
  PRIMARY KEY (`id_categoria`),
  KEY `tipo_categoria` (`id_tn`, `categoria`)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4;

CREATE TABLE IF NOT EXISTS `productos` (
  `id_producto` int(11) NOT NULL auto_increment,
  `cod_producto` varchar(45) NOT NULL default '0',
  `nombre_producto` varchar(100) NOT NULL default '',
  `descripcion` varchar(2500) NOT NULL default '',
  `costo` double NOT NULL default '0',
  `cantidad` double NOT NULL default '0',
  `cantidad_min` double NOT NULL default '0',
  `cant_max` int(11) NOT NULL default '0',
  `exento` varchar(2) NOT NULL default '',
  `precio` double NOT NULL default '0',
  `precio1` double NOT NULL default '0',
  `precio2` double NOT NULL default '0',
  `precio3` double NOT NULL default '0',
  `cod_categoria` int(11) NOT NULL default '0',
  `foto` longblob NOT NULL,
  `garantia` varchar(15) NOT NULL default '',
  `preciofinal` double NOT NULL default '0',
  `preciofinal2` double NOT NULL default '0',
  `preciofinal3` double NOT NULL default '0',
  `preciofinal4` double NOT NULL default '0',
  `id_tipoproducto` int(11) NOT NULL default '0',
  `porcentajea` double NOT NULL default '0',
  `porcentajeb` double NOT NULL default '0',
  `porcentajec` double NOT NULL default '0',
  `cantdesca1` double NOT NULL default '0',
  `cantdesca2` double NOT NULL default '0',
  `cantdescb1` double NOT NULL default '0',
  `cantdescb2` double NOT NULL default '0',
  `cantdescc1` double NOT NULL default '0',
  `cantdescc2` double NOT NULL default '0',
  `cantdescd1` double NOT NULL default '0',
  `cantdescd2` double NOT NULL default '0',
  `pordes1` double NOT NULL default '0',
  `pordes2` double NOT NULL default '0',
  `pordes3` double NOT NULL default '0',
  `pordes4` double NOT NULL default '0',
  `id_marca` int(11) NOT NULL default '0',
  `ubicacion` varchar(25) NOT NULL default '',
  `und_ind` int(11) NOT NULL default '0',
  `cod_tipounidad` int(11) NOT NULL default '0',
  `id_comanda` int(11) NOT NULL default '0',
  `id_lugarcomanda` int(11) NOT NULL default '0',
  `id_tn` int(11) NOT NULL default '0',
  PRIMARY KEY (`id_producto`),
  KEY `tipo_producto` (`id_tn`, `cod_producto`),
  KEY `tipo_categoria` (`id_tn`, `cod_categoria`)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4;

CREATE TABLE IF NOT EXISTS `productos_compuestos` (
  `id_pc` int(11) NOT NULL auto_increment,
  `cod_producto_ma` varchar(45) NOT NULL default '',
  `cantidad` double NOT NULL default '0',
  `cod_producto` varchar(45) NOT NULL default '',
  `id_tn` int(11) NOT NULL default '0',
  PRIMARY KEY (`id_pc`),
  KEY `tipo_compuesto` (`id_tn`, `cod_producto_ma`)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4
