/*
 * Keeps the list of cash denominations in monedas, adding and deleting whole amounts. The base
 * class gets the queries from the constructor and works through the overrides; on an insert, the
 * typed text passes requeridos for presence and valorMoneda for its value before anything is
 * written.
 */
#include "money/Form_Monedas.h"
#include "core/datos/conexiones.h"
#include "core/frontera.h"
#include "core/numeros.h"
#include "money/acceso.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QTableView>
#include <cmath>
#include <limits>

namespace {
RegistroLista::Consultas consultas()
{
    const QString columnas = QStringLiteral("select id_moneda,moneda from monedas ");
    RegistroLista::Consultas c;
    c.clave = QStringLiteral("id_moneda");
    c.lista = columnas + QStringLiteral("order by moneda  ");
    c.buscar = columnas + QStringLiteral("where moneda LIKE ? order by moneda ");
    c.fila = columnas + QStringLiteral("where id_moneda = ? ");
    // The key has a null title and no width of its own: anchos holds one width, for the titled
    // column.
    c.columnas = {{c.clave, QString()}, {QStringLiteral("moneda"), QStringLiteral(" MONEDA ")}};
    c.anchos = {5000};
    return c;
}

// A denomination is a whole amount the cashier taps: a number with decimals, a sign or letters would
// put a wrong amount on the sale windows' tiles.
std::optional<int> valorMoneda(const QString &texto)
{
    const std::optional<double> v = LeerNumeroEstricto(texto);
    // The empty result is tested first, since the other tests read the value. 0.5 fails the
    // minimum and 2.5 differs from its floor, 2. The upper limit must hold before the cast, as
    // converting a double beyond the int range is undefined.
    if (!v || *v < 1 || *v != std::floor(*v) || *v > std::numeric_limits<int>::max())
        return std::nullopt;
    return int(*v);
}
}

Form_Monedas::Form_Monedas(QWidget *padre) : RegistroLista(configuracionRegistro(QStringLiteral("Monedas")), consultas(), padre)
{
    setObjectName(QStringLiteral("Form_Monedas"));
    // Ten digits are what the largest int, 2147483647, needs; 3000000000 also fits the box and is
    // refused by valorMoneda.
    Text_datos[0]->setMaxLength(10); // moneda is an int

    auto *rejilla = new QGridLayout(contenido());
    rejilla->addWidget(new QLabel(QStringLiteral("Buscar"), contenido()), 0, 0);
    rejilla->addWidget(barraNavegacion(), 0, 1, Qt::AlignRight);
    rejilla->addWidget(Text_Buscar, 1, 0, 1, 2);
    rejilla->addWidget(DataGrid1, 2, 0, 1, 2);
    rejilla->addWidget(new QLabel(QStringLiteral("MONEDA"), contenido()), 3, 0, 1, 2);
    rejilla->addWidget(Text_datos[0], 4, 0, 1, 2);
    layout()->setSizeConstraint(QLayout::SetFixedSize);

    protegido([this] { Llenar_datagrip(); });
    Desbloqueo();
    Limpiar();
}

void Form_Monedas::mostrarFila(const Recordset &rs) { Text_datos[0]->setText(rs.texto(QStringLiteral("moneda"))); }

bool Form_Monedas::comprobar(Operacion) { return acceso::puedeConfigurarPagos(); }

QList<EditorRegistros::Requerido> Form_Monedas::requeridos()
{
    // Asks just for some text, untrimmed: whether it is a usable amount is decided in insertar.
    return {{!Text_datos[0]->text().isEmpty(), siVacio(Text_datos[0])}};
}

void Form_Monedas::insertar()
{
    const std::optional<int> v = valorMoneda(Text_datos[0]->text());
    // Thrown ahead of the INSERT, so a refused value leaves the table as it was.
    if (!v)
        throw std::invalid_argument("denominación no válida");
    Ejecutar(QStringLiteral("INSERT INTO monedas (id_moneda, moneda) VALUES (NULL, ?)"), {*v});
}

qint64 Form_Monedas::borrar()
{
    // Deletes by the key of the row shown, not by the text in the box; the result is 0 when that
    // row no longer exists.
    return Ejecutar(QStringLiteral("delete from monedas where id_moneda = ? limit 1"), {claveMostrada()}).filasAfectadas();
}
