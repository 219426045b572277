/*
 * Edits the single row of precios behind the price options. The constructor builds three name
 * boxes and four level buttons, then fills them from the table; guardar writes them back through
 * the same recordset, rsPrecios, which is opened again if it can't be updated. An empty table is
 * accepted on both paths: the form opens with its defaults, and the first save adds the row.
 */
#include "catalogue/Form_precios.h"
#include "core/datos/conexiones.h"
#include "core/datos/tablas.h"
#include "core/dialogos.h"
#include "core/frontera.h"

#include <QDebug>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QVBoxLayout>

namespace {
constexpr int kLargoNombre = 25; // precios.nombre1..3
}

Form_precios::Form_precios(QWidget *padre)
    : VentanaAjuste(QStringLiteral("Form_precios"), QStringLiteral("Opciones de Precios"), padre)
{
    auto *rejilla = new QGridLayout;
    rejilla->addWidget(new QLabel(QStringLiteral("Nombre de la Opción"), this), 0, 0);
    Option4 = new QRadioButton(QStringLiteral("PRECIO 1  Normal"), this);
    Option1 = new QRadioButton(QStringLiteral("PRECIO 2"), this);
    Option2 = new QRadioButton(QStringLiteral("PRECIO 3"), this);
    Option3 = new QRadioButton(QStringLiteral("PRECIO 4"), this);
    const QList<QRadioButton *> opciones{Option4, Option1, Option2, Option3};
    const char *const nombres[4] = {"Option4", "Option1", "Option2", "Option3"};
    // Three names serve four levels: box i sits on grid row i + 1, so the row of PRECIO 4 has a
    // button and no box.
    for (int i = 0; i < 3; ++i) {
        auto *c = new QLineEdit(this);
        c->setObjectName(QStringLiteral("Text_datos[%1]").arg(i));
        c->setMaxLength(kLargoNombre);
        Text_datos.append(c);
        rejilla->addWidget(c, i + 1, 0);
    }
    for (int i = 0; i < 4; ++i) {
        opciones[i]->setObjectName(QString::fromLatin1(nombres[i]));
        rejilla->addWidget(opciones[i], i + 1, 1);
    }
    cuerpo()->addLayout(rejilla);

    // Chosen before the read, so an empty table still leaves one level selected.
    Option4->setChecked(true);
    protegido([this] {
        rsPrecios = Ejecutar(QStringLiteral("SELECT * FROM precios"));
        if (rsPrecios.eof())
            return;
        for (int i = 0; i < 3; ++i)
            Text_datos[i]->setText(rsPrecios.texto(QStringLiteral("nombre%1").arg(i + 1)));
        // An opcion of 0, or one outside 1 to 3, selects PRECIO 1.
        switch (rsPrecios.entero(QStringLiteral("opcion"))) {
        case 1: Option1->setChecked(true); break;
        case 2: Option2->setChecked(true); break;
        case 3: Option3->setChecked(true); break;
        default: Option4->setChecked(true); break;
        }
    });
}

void Form_precios::guardar()
{
    // The reverse of the constructor's switch: Option4 has no test of its own and is saved as 0.
    const int opcion = Option1->isChecked() ? 1 : Option2->isChecked() ? 2 : Option3->isChecked() ? 3 : 0;
    try {
        if (!rsPrecios.actualizable())
            rsPrecios = Ejecutar(QStringLiteral("SELECT * FROM precios"));
        // The save goes to the first row; AddNew runs only when there is none.
        rsPrecios.MoveFirst();
        if (rsPrecios.eof())
            rsPrecios.AddNew();
        for (int i = 0; i < 3; ++i)
            rsPrecios.asignar(QStringLiteral("nombre%1").arg(i + 1), Text_datos[i]->text());
        rsPrecios.asignar(QStringLiteral("opcion"), opcion);
        rsPrecios.Update();
    } catch (const std::exception &e) {
        qWarning().noquote() << "Form_precios:" << e.what();
        // Drops the half-made edit, so that the next save doesn't start with it still pending.
        if (rsPrecios.editando())
            rsPrecios.CancelUpdate();
        dialogos::mensaje(kFallo, kTituloFallo, dialogos::Icono::Informacion);
        return;
    }
    dialogos::mensaje(kExito, kTituloExito, dialogos::Icono::Informacion);
}
