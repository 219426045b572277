#include "purchases/Form_LibroVentas.h"
#include "core/frontera.h"
#include "core/modelo_recordset.h"
#include "core/reloj.h"
#include "core/selector_fecha.h"
#include "core/controles.h"
#include "core/utilidades.h"
#include "purchases/columnas_grilla.h"
#include "purchases/modelo_libro_ventas.h"

#include <QDateEdit>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

namespace {
EditorRegistros::Configuracion configuracionVentana()
{
    EditorRegistros::Configuracion c;
    c.titulo = Form_LibroVentas::kTitulo;
    c.maximizada = true;
    return c;
}

}

Form_LibroVentas::Form_LibroVentas(QWidget *padre) : EditorRegistros(configuracionVentana(), padre)
{
    setObjectName(QStringLiteral("Form_LibroVentas"));
    // the navigation buttons have no rows to walk here
    barraNavegacion()->hide();

    Frame_principal = new QWidget(contenido());
    Frame_principal->setObjectName(QStringLiteral("Frame_principal"));
    DTPicker2 = selectorFecha(Frame_principal, "DTPicker2");
    DTPicker3 = selectorFecha(Frame_principal, "DTPicker3");
    for (QDateEdit *d : {DTPicker2, DTPicker3})
        d->setDate(reloj::hoy());
    Command_Buscar = new QPushButton(QStringLiteral("Buscar"), Frame_principal);
    Command_Buscar->setObjectName(QStringLiteral("Command_Buscar"));
    Bton_Imp = new QPushButton(QStringLiteral("Imprimir"), Frame_principal);
    Bton_Imp->setObjectName(QStringLiteral("Bton_Imp"));
    Bton_Imp->hide();
    DataGrid1 = grillaDatos(Frame_principal, QStringLiteral("DataGrid1"));
    m_modelo = new ModeloLibroVentas(DataGrid1);
    DataGrid1->setModel(m_modelo);

    auto *arriba = new QHBoxLayout;
    arriba->addWidget(controles::negrita(QStringLiteral("Busqueda por Fechas:"), Frame_principal));
    arriba->addSpacing(12);
    arriba->addWidget(controles::negrita(QStringLiteral("Desde:"), Frame_principal));
    arriba->addWidget(DTPicker2);
    arriba->addWidget(controles::negrita(QStringLiteral("Hasta:"), Frame_principal));
    arriba->addWidget(DTPicker3);
    arriba->addWidget(Command_Buscar);
    arriba->addStretch(1);
    arriba->addWidget(Bton_Imp);
    auto *marco = new QVBoxLayout(Frame_principal);
    marco->addLayout(arriba);
    marco->addWidget(DataGrid1, 1);
    // the frame stands centred across the window's width
    auto *centro = new QHBoxLayout(contenido());
    centro->addStretch(1);
    centro->addWidget(Frame_principal, 10);
    centro->addStretch(1);

    connect(Command_Buscar, &QPushButton::clicked, this, seguro([this] { buscar(); }));
    connect(Bton_Imp, &QPushButton::clicked, this, seguro([this] { imprimir(); }));
}

void Form_LibroVentas::buscar()
{
    m_filtro = {fechaExigida(DTPicker2, QStringLiteral("Desde")), fechaExigida(DTPicker3, QStringLiteral("Hasta"))};
    m_hayBusqueda = true;
    // listed a page at a time; the book is staged once, when it is printed (under the staging table's
    // lock, which every user's books share, until the report has read it)
    m_modelo->buscar(m_filtro);
    // every header and every figure of the first page whole
    AjustarColumnas(DataGrid1);
    const bool hay = m_modelo->rowCount() > 0;
    if (!hay)
        dialogos::mensaje(kSinRegistros, kTituloBusqueda, dialogos::Icono::Informacion);
    Bton_Imp->setVisible(hay);
}

void Form_LibroVentas::imprimir()
{
    // the staging table is everyone's: what prints is this window's own last search, staged now
    if (m_hayBusqueda)
        libros::ImprimirVentas(m_filtro, libros::EmpresaDeSesion());
}
