/*
 * Keeps the list of payment modes in modospagos, each a name with a SI/NO currency flag. The
 * constructor hands the base class its queries and columns, builds the form and loads the list;
 * the overrides then supply what is particular to a mode: showing a row, the permission, the
 * required name, the insert and the delete. The flag box is locked and unlocked together with the
 * base's own controls.
 */
#include "money/Form_ModosPagos.h"
#include "core/datos/conexiones.h"
#include "core/frontera.h"
#include "money/acceso.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QTableView>

namespace {
constexpr int kLargoModo = 25; // modospagos.modo

RegistroLista::Consultas consultas()
{
    // Shared by the three queries, so a row from any of them has the modo and divisa that
    // mostrarFila reads.
    const QString columnas = QStringLiteral("SELECT id_modopago,modo,divisa FROM modospagos ");
    RegistroLista::Consultas c;
    c.clave = QStringLiteral("id_modopago");
    c.lista = columnas + QStringLiteral("order by modo  ");
    c.buscar = columnas + QStringLiteral("where modo LIKE ? order by modo ");
    // with its flag, so the navigation that follows a pick shows the whole mode
    c.fila = columnas + QStringLiteral("where id_modopago = ? ");
    c.columnas = {{c.clave, QString()},
                  {QStringLiteral("modo"), QStringLiteral(" MODO ")},
                  {QStringLiteral("divisa"), QStringLiteral(" DIVISA ")}};
    c.anchos = {5000, 800};
    return c;
}
}

Form_ModosPagos::Form_ModosPagos(QWidget *padre)
    : RegistroLista(configuracionRegistro(QStringLiteral("Modos de Pago")), consultas(), padre)
{
    setObjectName(QStringLiteral("Form_ModosPagos"));
    Text_datos[0]->setMaxLength(kLargoModo);
    Combo1 = new QComboBox(contenido());
    Combo1->setObjectName(QStringLiteral("Combo1"));
    Combo1->setEditable(true);
    Combo1->addItems({QStringLiteral("SI"), QStringLiteral("NO")});
    Combo1->setCurrentText(QStringLiteral("NO"));

    auto *rejilla = new QGridLayout(contenido());
    rejilla->addWidget(new QLabel(QStringLiteral("Buscar"), contenido()), 0, 0);
    rejilla->addWidget(barraNavegacion(), 0, 1, Qt::AlignRight);
    rejilla->addWidget(Text_Buscar, 1, 0, 1, 2);
    rejilla->addWidget(DataGrid1, 2, 0, 1, 2);
    rejilla->addWidget(new QLabel(QStringLiteral("Modos"), contenido()), 3, 0);
    rejilla->addWidget(new QLabel(QStringLiteral("Divisa"), contenido()), 3, 1);
    rejilla->addWidget(Text_datos[0], 4, 0);
    rejilla->addWidget(Combo1, 4, 1);
    layout()->setSizeConstraint(QLayout::SetFixedSize);

    protegido([this] { Llenar_datagrip(); });
    // Runs this class's override, which touches Combo1, so it has to come after the box is
    // created.
    Desbloqueo();
    Limpiar();
}

void Form_ModosPagos::Desbloqueo()
{
    RegistroLista::Desbloqueo();
    Combo1->setEnabled(true);
}

void Form_ModosPagos::Bloquear_Text()
{
    RegistroLista::Bloquear_Text();
    Combo1->setEnabled(false);
}

void Form_ModosPagos::mostrarFila(const Recordset &rs)
{
    Text_datos[0]->setText(rs.texto(QStringLiteral("modo")));
    // 1 is the value insertar stores for "SI"; any other number shows as "NO".
    Combo1->setCurrentText(rs.entero(QStringLiteral("divisa")) == 1 ? QStringLiteral("SI") : QStringLiteral("NO"));
}

// The operation is not looked at: one permission decides for them all.
bool Form_ModosPagos::comprobar(Operacion) { return acceso::puedeConfigurarPagos(); }

QList<EditorRegistros::Requerido> Form_ModosPagos::requeridos()
{
    // a name of blanks is no name, but only an empty box turns yellow
    return {{!Text_datos[0]->text().trimmed().isEmpty(), siVacio(Text_datos[0])}};
}

void Form_ModosPagos::insertar()
{
    // The box is editable, so it may hold other text: only an exact "SI" gives 1, and an empty box
    // gives 0.
    const int divisa = Combo1->currentText() == QStringLiteral("SI") ? 1 : 0;
    Ejecutar(QStringLiteral("INSERT INTO modospagos (id_modopago, modo, divisa, exentom) VALUES (NULL, ?, ?, 0)"),
             {Text_datos[0]->text().trimmed(), divisa});
}

qint64 Form_ModosPagos::borrar()
{
    // Returns the rows deleted, 0 if the mode was already gone. Instalments may still carry the id
    // of a deleted mode: abonos::esDivisa then counts them as foreign currency, unless codigos
    // lists that id as local.
    return Ejecutar(QStringLiteral("delete from modospagos where id_modopago = ? limit 1"), {claveMostrada()}).filasAfectadas();
}
