#pragma once

#include "core/controles.h"
#include "core/datos/cambios.h"
#include "core/datos/recordset.h"
#include "core/dialogos.h"
#include "core/modelo_recordset.h"
#include "core/utilidades.h"

#include <QColor>
#include <QList>
#include <QPointer>
#include <QString>
#include <QVariant>
#include <QVector>
#include <QWidget>
#include <array>

class QAction;
class QGridLayout;
class QPlainTextEdit;
class QTableView;
class QToolBar;
class QToolButton;

// Texts every record editor shares. Users know them by heart; they stay exactly as they are.
namespace textosEditor {
inline const QString Nuevo = QStringLiteral("Nuevo Registro");
inline const QString Guardar = QStringLiteral("Guardar");
inline const QString Modificar = QStringLiteral("Modificar");
inline const QString Buscar = QStringLiteral("Buscar ");
inline const QString Eliminar = QStringLiteral("Eliminar un Registro");
inline const QString Cancelar = QStringLiteral("Cancelar Guardar");
inline const QString Volver = QStringLiteral("Volver al menu");

inline const QString Primero = QStringLiteral("Primer Registro");
inline const QString Previo = QStringLiteral("Registro Previo");
inline const QString Proximo = QStringLiteral("Registro Próximo");
inline const QString Ultimo = QStringLiteral("Registro Último");

inline const QString Requeridos = QStringLiteral(" Debe llenar los registros en Amarillo necesariamennte");
inline const QString TituloRequeridos = QStringLiteral("Informacion del Sistema");
inline const QString Guardado = QStringLiteral("Los datos fueron almacenados satisfactoriamente");
inline const QString Modificado = QStringLiteral("Los datos fueron Modificados satisfactoriamente");
inline const QString Eliminado = QStringLiteral("El Registro fue Eliminado Satisfactoriamente");
inline const QString TituloExito = QStringLiteral("Información del Sistema");
inline const QString PreguntaEliminar = QStringLiteral(" ¿Esta usted seguro de querer borrar este registro?");
inline const QString TituloPregunta = QStringLiteral("confirmar");
inline const QString FalloGuardar = QStringLiteral("El número del código no es valido o ya existe ");
inline const QString TituloInformacion = QStringLiteral("Información");
inline const QString TituloBuscar = QStringLiteral("buscar");
}

// &H0000FFFF&: a required field that Guardar found empty.
inline const QColor kColorRequerido = QColor(0xFF, 0xFF, 0x00);
// &H00C08B10&: the back colour of the editor windows.
inline const QColor kColorFondoEditor = QColor(0x10, 0x8B, 0xC0);

// The record editor: one table's rows kept through a fixed toolbar, an array of data fields, optional
// navigation buttons over a navigation recordset and an optional grid. Every editor window derives
// from it and states only what differs: the configuration (data), the hooks (the inner steps of
// Guardar, Modificar, Eliminar and Mostrar) and, where a window departs further, an override of the
// procedure itself (each is public and virtual, with the names users and support staff know).
//
// Modificar and Eliminar act on the record last shown (its key, taken by Mostrar through claveFila()),
// never on whatever the key field holds by then; with nothing shown they write nothing. A write that
// matches no row shows the failure message, never the success message.
//
// A window, in short:
//     Form_Marcas() : EditorRegistros(configuracionMarcas()) {
//         Text_datos = crearArreglo<QLineEdit>("Text_datos", 1, contenido());   // then lay them out
//         fijarCampos({Text_datos[0]});      // the keyed array, then the other data controls
//         fijarNavegacion(&m_marcas);       // what the navigation buttons and Buscar walk
//         enlazarGrid(DataGrid1, {{"marca", " MARCA "}});   // only when the grid shows that recordset
//         Bloquear_Text();
//     }
//     hooks: mostrarFila, claveFila, comprobar, duplicado, requeridos, insertar, actualizar, borrar.
class EditorRegistros : public QWidget
{
    Q_OBJECT
public:
    // Toolbar buttons, by what they do (their position depends on the variant).
    enum class Boton { Nuevo, Guardar, Modificar, Buscar, Eliminar, Cancelar, Volver };
    // Seven buttons, or six without "Modificar" (whose "Buscar " is hidden).
    enum class Variante { Siete, Seis };
    // What just happened, for the toolbar's button states.
    enum class Paso { Abierto, Nuevo, Mostrado, Guardado, Modificado, Eliminado, Cancelado };
    enum class Cambio { Igual, Activo, Inactivo };
    enum class Operacion { Guardar, Modificar, Eliminar };
    enum class Movimiento { Primero, Previo, Proximo, Ultimo };

    struct Mensaje {
        QString texto; // empty: nothing is shown
        QString titulo;
        dialogos::Icono icono = dialogos::Icono::Error;
    };
    // A window's own change to the variant's state table.
    struct Ajuste {
        Paso paso;
        Boton boton;
        Cambio cambio;
    };

    struct Configuracion {
        QString titulo;
        Variante variante = Variante::Siete;
        QList<Boton> ocultos; // hidden besides the variant's own
        bool navegacion = true; // the four navigation buttons
        bool maximizada = false; // child windows that open maximised
        bool barraAlCerrar = true; // closing shows the main window's toolbar again
        bool estadoAlCerrar = false; // and its status bar
        QColor colorFoco = kColorFoco;
        QList<Operacion> bloquearTras; // data fields disabled after these succeed
        bool limpiarEnfoca = false; // Limpiar puts the focus on the first text field
        QString preguntaBuscar; // Buscar's input box
        QString tituloBuscar = textosEditor::TituloBuscar;
        QString columnaBuscar; // the column Buscar compares
        QString noEncontrado; // Buscar found nothing
        QString tituloNoEncontrado; // empty: the application title
        Mensaje duplicado; // the key exists already
        Mensaje falloGuardar{textosEditor::FalloGuardar, textosEditor::TituloInformacion}; // a failing insert
        Mensaje guardado{textosEditor::Guardado, textosEditor::TituloExito, dialogos::Icono::Informacion};
        Mensaje falloModificar; // empty: a failing update reaches the error boundary
        QString tituloModificado = textosEditor::TituloExito; // title of the change's success message
        QString textoModificado = textosEditor::Modificado;
        QString preguntaEliminar = textosEditor::PreguntaEliminar;
        Mensaje falloEliminar; // empty: a delete that matched nothing ends silently
        QList<Ajuste> ajustes;
    };

    using Estado = std::array<Cambio, 7>; // by Boton
    // The variant's button states (the window's ajustes not applied).
    static Estado estadoDe(Variante v, Paso p);

    explicit EditorRegistros(Configuracion configuracion, QWidget *padre = nullptr);

    QToolBar *Toolbar1 = nullptr;
    QToolButton *boton_first = nullptr;
    QToolButton *boton_previous = nullptr;
    QToolButton *boton_next = nullptr;
    QToolButton *boton_last = nullptr;

    QAction *boton(Boton b) const; // nullptr when the variant has no such button
    QAction *botonEn(int posicion) const; // 1-based, in toolbar order
    const Configuracion &configuracion() const { return m_config; }

    // The record editor's procedures.
    virtual void Nuevo();
    virtual void Guardar();
    virtual void Modificar();
    virtual void Buscar();
    virtual void Eliminar();
    virtual void Cancelar();
    virtual void Limpiar();
    virtual void Desbloqueo();
    virtual void Bloquear_Text();
    virtual void Botones_Libres();
    virtual void Mostrar();
    virtual void Llenar_datagrip() {}

    // A navigation button's move over the navigation recordset, then Desbloqueo and Mostrar. With no
    // rows (or no recordset) nothing happens.
    void navegar(Movimiento m);
    // The move itself: through the rows the recordset holds, stopping at either end. A window whose
    // table is too large to hold moves by reading the neighbouring row into it instead.
    virtual void mover(Recordset &rs, Movimiento m);
    // What the navigation walks: the rows a window holds for it.
    Recordset *navegacion() const { return m_nav; }
    bool hayRegistroMostrado() const { return m_hayMostrado; }
    QVariant claveMostrada() const { return m_mostrado; }

    // Builds a control array: widgets named "nombre[i]".
    template <class T> static QVector<T *> crearArreglo(const QString &nombre, int cantidad, QWidget *padre)
    {
        QVector<T *> r;
        for (int i = 0; i < cantidad; ++i) {
            auto *w = new T(padre);
            w->setObjectName(nombre + u'[' + QString::number(i) + u']');
            r.append(w);
        }
        return r;
    }
    // A multi-line text field that takes no more than largo characters (its column's width), about
    // lineas lines high.
    static QPlainTextEdit *crearMultilinea(const QString &nombre, int largo, int lineas, QWidget *padre);
    // The data fields of a form, "Text_datos[i]": under each label a line edit limited to its width,
    // or at index multilinea a multi-line field four lines high; laid out in rows from fila on.
    static QVector<QWidget *> crearCampos(const QStringList &etiquetas, const QList<int> &largos, int multilinea,
                                          QGridLayout *rejilla, int fila, QWidget *padre);
    static QString textoDe(const QWidget *campo);
    static void vaciar(QWidget *campo);
    static void prepararGrid(QTableView *grid); // read-only, whole rows, one at a time
    static QWidget *siVacio(QWidget *campo); // the field when its text is empty (for Requerido)

protected:
    // Where the window lays out its own controls, under the toolbar.
    QWidget *contenido() const { return m_contenido; }
    // The four navigation buttons side by side, for the window to place (nullptr without navigation).
    QWidget *barraNavegacion() const { return m_barraNavegacion; }

    // The data fields: the text array (Enter/Backspace keys, focus colour) in index order, then the
    // other controls Limpiar, Desbloqueo and Bloquear_Text act on.
    void fijarCampos(const QList<QWidget *> &textos, const QList<QWidget *> &otros = {});
    // Where Enter in the last text field goes (with its text selected); none by default.
    void fijarCampoTrasUltimo(QWidget *campo) { m_trasUltimo = campo; }
    FiltroCampos *filtroCampos() const { return m_filtro; }
    QWidget *primerCampo() const;

    void fijarNavegacion(Recordset *rs) { m_nav = rs; }
    // A grid that shows the navigation recordset itself: picking a row makes it the current row, and
    // navigation moves the grid's selection. refrescarGrid() rebinds it after the recordset reopens.
    void enlazarGrid(QTableView *grid, const QList<ModeloRecordset::Columna> &columnas);
    void refrescarGrid();

    void aplicar(Paso p);
    // The record with that key is on screen, its fields filled: what they show is remembered, and with
    // the row it was read from (its current row), the values stored then, which a change is guarded by.
    void fijarMostrado(const QVariant &clave);
    void fijarMostrado(const QVariant &clave, const Recordset &fila);
    void olvidarMostrado();
    // An UPDATE of `tabla`'s row whose `columnaClave` is `clave`, writing only the columns whose value
    // changed since the record was shown, and `siempre` whatever was shown: what another user changed
    // meanwhile in the rest stays. Rows matched (0: the row is gone).
    // A column another user changed since the record was shown, which this user changed too, refuses
    // the whole write (RegistroCambiado, shown by Modificar), naming it (nombresDeColumnas) and who.
    qint64 actualizarCambiados(const QString &tabla, const QString &columnaClave, const QVariant &clave,
                               const QVariantMap &siempre = {});
    // The same write described, for a window that writes more in its own transaction.
    EdicionRegistro edicion(const QString &tabla, const QString &columnaClave, const QVariant &clave,
                            const QVariantMap &siempre = {}) const;

    struct Requerido {
        bool lleno;
        QWidget *campo = nullptr; // turned yellow when not lleno; nullptr: never coloured
    };
    // The required message and the yellow fields when any is empty; true when all are filled.
    bool exigir(const QList<Requerido> &requeridos);
    static void avisar(const Mensaje &m);
    // What a failed save or change tells the user: text no table can store is named, with its box,
    // whatever the window's own message for a failure says.
    void avisarFallo(const std::exception &e, const Mensaje &m);
    void cerrarVentana();

    // Hooks: the inner steps a window states.
    virtual void mostrarFila(const Recordset &rs) {} // fill the fields from the current row
    virtual QVariant claveFila(const Recordset &rs) const { return {}; } // the key Modificar/Eliminar use
    // The window's own checks, each with its message; false stops. Guardar: before the duplicate and
    // required tests; Modificar: before the update; Eliminar: before the question.
    virtual bool comprobar(Operacion op) { return true; }
    virtual bool duplicado() { return false; } // the new key exists already
    virtual QList<Requerido> requeridos() { return {}; }
    virtual void insertar(); // store a new row
    virtual qint64 actualizar() { return 0; } // rows matched by the update
    // The shown record's columns as the window would write them now, by column: what
    // actualizarCambiados compares with what was shown.
    virtual QVariantMap valoresEnPantalla() const { return {}; }
    // valoresEnPantalla() as the record was shown.
    const QVariantMap &valoresMostrados() const { return m_valoresMostrados; }
    // What the user calls each column of valoresEnPantalla() (the box's label), for a refusal.
    virtual QHash<QString, QString> nombresDeColumnas() const { return {}; }
    virtual qint64 borrar() { return 0; } // rows matched by the delete
    virtual void alTerminar(Operacion op) {} // after a success, last

    void showEvent(QShowEvent *e) override;
    void closeEvent(QCloseEvent *e) override;

private:
    void ejecutarBoton(Boton b);
    void seleccionarEnGrid();
    void cancelarEdicionPendiente();

    Configuracion m_config;
    std::array<QAction *, 7> m_botones{};
    QWidget *m_contenido = nullptr;
    QWidget *m_barraNavegacion = nullptr;
    FiltroCampos *m_filtro = nullptr;
    QList<QPointer<QWidget>> m_textos;
    QList<QPointer<QWidget>> m_otros;
    QPointer<QWidget> m_trasUltimo;
    Recordset *m_nav = nullptr;
    QPointer<QTableView> m_grid;
    ModeloRecordset *m_modeloGrid = nullptr;
    QList<ModeloRecordset::Columna> m_columnasGrid;
    QVariant m_mostrado;
    QVariantMap m_valoresMostrados; // valoresEnPantalla() as the record was shown
    QVariantMap m_valoresLeidos; // the row's stored values then
    bool m_hayMostrado = false;
    bool m_mostradaUnaVez = false;
};
