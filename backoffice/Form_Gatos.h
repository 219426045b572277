#pragma once

#include "backoffice/hoja_gastos.h"
#include "core/editor/editor_registros.h"

#include <QDate>

class QDateEdit;
class QGroupBox;
class QLabel;
class QLineEdit;
class QMenu;
class QMenuBar;
class QPushButton;
class QTabWidget;
class QToolButton;
class QKeyEvent;

// "Gastos": the daily expense sheets. A sheet is typed into 32 motive and amount boxes in two halves,
// totalled as it is typed, stored with its page among the sheets of its date, found by month or by a
// date range, walked through its month, and printed alone (report 22) or as a range (report 21).
class Form_Gatos : public EditorRegistros
{
    Q_OBJECT
public:
    explicit Form_Gatos(QWidget *padre = nullptr);

    QMenuBar *barraMenu = nullptr;
    QMenu *Opciones = nullptr;
    QAction *tasa_menu = nullptr; // "Tasa del Día"
    QAction *salir_menu = nullptr; // "Salir al Menu"

    QTabWidget *SSTab1 = nullptr;
    QDateEdit *DTPicker1 = nullptr;
    QLabel *Label_tasa = nullptr;
    QVector<QLabel *> Label1; // 2 "Total:", 6 "Tasa del día", 7 "Total $:"
    QToolButton *Btn_Imprimir = nullptr;
    QLineEdit *Text_Pagina = nullptr;
    QVector<QLineEdit *> Text_datos; // motives
    QVector<QLineEdit *> Text_datos2; // amounts
    QLineEdit *Text_Total = nullptr;
    QLineEdit *Text_Divisa = nullptr;

    QGroupBox *Frame_Tasa = nullptr;
    QLineEdit *Text_Tasa = nullptr;
    QLabel *label_tooltip2 = nullptr;
    QPushButton *Command5 = nullptr;

    QLineEdit *Text_Busqueda = nullptr;
    QDateEdit *DTPicker2 = nullptr;
    QDateEdit *DTPicker3 = nullptr;
    QPushButton *Command1 = nullptr;
    QPushButton *BtnImprimir = nullptr;
    QTableView *DataGrid1 = nullptr;

    // The sheet Modificar and Eliminar act on (empty when none), and the date of the sheet shown last.
    QString IdGastosActual() const;
    QDate FechaGastosActual;

    void Nuevo() override;
    void Buscar() override;
    void Limpiar() override;
    void Desbloqueo() override;
    void Bloquear_Text() override;
    void Bloquear() { Bloquear_Text(); }
    void Llenar_datagrip() override { Llenar_Grid(); }
    void Llenar_Grid();
    void Sumatoria();
    // The sheet in the current row of a query result.
    void mostrarHoja(const Recordset &rs);
    // Picks the sheet of a row of the list.
    void elegirFila(int fila);
    void mostrarTasa(); // "Tasa del Día"
    void registrarTasa(); // Enter in the rate box
    void buscarRango(); // "Buscar"
    void imprimirRango(); // "Imprimir Gastos"
    void imprimirHoja(); // "Imprimir el día"
    void moverNavegacion(bool adelante);
    // The rate the window works with: a stored sheet's own while it is shown, else the day's rate.
    double tasa() const { return m_tasa; }
    // The sheet as it stands on screen, with the totals Sumatoria computed.
    gastos::Hoja hojaEnPantalla() const;

    static inline const QString kGuardado = QStringLiteral("Gastos registrado con exito ");
    static inline const QString kOtraHoja = QStringLiteral("Está fecha ya presenta un hoja de registro desea agregar otra?");
    static inline const QString kTituloOtraHoja = QStringLiteral("Crear otro registro");
    static inline const QString kTasaActualizada = QStringLiteral("Datos Actualizados");
    static inline const QString kTasaNoValida = QStringLiteral("La tasa debe ser un número mayor que cero; no se modificó.");
    static inline const QString kTasaNoGuardada = QStringLiteral("No se pudo guardar la tasa; no hay fila de configuración.");
    static inline const QString kTituloTasa = QStringLiteral("Tasa del Día");
    static inline const QString kSinTasa =
        QStringLiteral("No hay tasa del día registrada: indíquela en Opciones > Tasa del Día (F8) antes de guardar la hoja.");

protected:
    QVariant claveFila(const Recordset &rs) const override;
    bool comprobar(Operacion op) override;
    void insertar() override;
    qint64 actualizar() override;
    std::optional<gastos::Hoja> m_mostrada; // the sheet as it was shown, as stored then
    qint64 borrar() override;
    void alTerminar(Operacion op) override;
    bool eventFilter(QObject *objeto, QEvent *evento) override;

private:
    void construir();
    QWidget *construirRegistro();
    QWidget *construirBusqueda();
    void ponerTasa(double tasa);
    void olvidarNavegacion();
    bool teclaEnLinea(QLineEdit *caja, QKeyEvent *k);
    FiltroCampos *m_filtroBusqueda = nullptr;

    double m_tasa = 0;
    double m_totalNacional = 0;
    double m_totalDivisa = 0;
    bool m_confirmadaOtraHoja = false;
    Recordset m_navegacion; // the sheets of the month of the last pick
    ModeloRecordset *m_modelo = nullptr;
    // the last range searched, which "Imprimir Gastos" prints
    bool m_hayRango = false;
    QDate m_desde, m_hasta;
};
