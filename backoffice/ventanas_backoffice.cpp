/*
 * Builds what the expense and employee windows have in common: the editor's settings and two kinds
 * of named control. The settings are returned by value, so a window can adjust its own copy before
 * use without touching the other's.
 */
#include "backoffice/ventanas_backoffice.h"
#include "core/selector_fecha.h"
#include "core/reloj.h"

#include <QDateEdit>
#include <QPushButton>

namespace backoffice {

EditorRegistros::Configuracion configuracion(const QString &titulo, const QString &guardado)
{
    using E = EditorRegistros;
    E::Configuracion c;
    c.titulo = titulo;
    c.variante = E::Variante::Siete;
    c.maximizada = true;
    c.estadoAlCerrar = true;
    c.bloquearTras = {E::Operacion::Guardar, E::Operacion::Modificar, E::Operacion::Eliminar};
    c.guardado = {guardado, kTituloGuardado, dialogos::Icono::Informacion};
    c.falloGuardar = {kError, textosEditor::TituloInformacion, dialogos::Icono::Error};
    c.falloModificar = {kError, textosEditor::TituloInformacion, dialogos::Icono::Error};
    c.falloEliminar = {kError, textosEditor::TituloInformacion, dialogos::Icono::Error};
    c.textoModificado = kModificado;
    c.tituloModificado = kTituloModificado;
    c.preguntaEliminar = kPreguntaEliminar;
    // These adjust single buttons at single steps. After a saved change Guardar and Cancelar go
    // inactive and Buscar active, while Igual marks the buttons whose state that step leaves
    // alone.
    c.ajustes = {{E::Paso::Nuevo, E::Boton::Eliminar, E::Cambio::Activo},
                 {E::Paso::Modificado, E::Boton::Guardar, E::Cambio::Inactivo},
                 {E::Paso::Modificado, E::Boton::Modificar, E::Cambio::Igual},
                 {E::Paso::Modificado, E::Boton::Buscar, E::Cambio::Activo},
                 {E::Paso::Modificado, E::Boton::Eliminar, E::Cambio::Igual},
                 {E::Paso::Modificado, E::Boton::Cancelar, E::Cambio::Inactivo}};
    return c;
}

QDateEdit *fecha(QWidget *padre, const char *nombre)
{
    // The date starts at the program's own clock, reloj::hoy(). The parent, when given, owns the
    // control.
    auto *d = new CajaFecha(reloj::hoy(), padre);
    d->setObjectName(QString::fromLatin1(nombre));
    return d;
}

QPushButton *pulsador(const QString &texto, QWidget *padre, const char *nombre)
{
    auto *b = new QPushButton(texto, padre);
    // The object name is what findChild and style sheets look the button up by.
    b->setObjectName(QString::fromLatin1(nombre));
    return b;
}
}
