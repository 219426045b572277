#include "catalogue/Form_iva.h"
#include "catalogue/cambio_iva.h"
#include "catalogue/precios_producto.h"
#include "core/configuracion.h"
#include "core/dialogos.h"
#include "core/frontera.h"
#include "core/numeros.h"

#include <QDebug>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

Form_iva::Form_iva(QWidget *padre) : VentanaAjuste(QStringLiteral("Form_iva"), QStringLiteral("IMPUESTO IVA"), padre)
{
    Text_datos.append(cajaGrande(QStringLiteral("Text_datos[0]")));
    cuerpo()->addWidget(new QLabel(QStringLiteral("IMPUESTO IVA"), this), 0, Qt::AlignHCenter);
    cuerpo()->addWidget(Text_datos[0]);
    protegido([this] {
        const DatosConfiguracion &c = AbrirConfiguracion();
        if (c.existe)
            Text_datos[0]->setText(precios::TextoNumero(c.porIva));
    });
}

void Form_iva::guardar()
{
    // the box shows the rate with the decimal comma, and reads back either mark
    const std::optional<double> leida = leerNumero(Text_datos[0], kNoNumero, kTitulo);
    if (!leida)
        return;
    const double tasa = *leida;
    if (tasa < 0) {
        dialogos::mensaje(kNegativo, kTitulo, dialogos::Icono::Error);
        return;
    }
    try {
        cambioIva::aplicar(tasa);
    } catch (const std::exception &e) {
        qWarning().noquote() << "Form_iva:" << e.what();
        dialogos::mensaje(kFallo, kTitulo, dialogos::Icono::Error);
        return;
    }
    // the windows that price from the configuration row take the new rate from now on
    protegido([] { AbrirConfiguracion(); });
    dialogos::mensaje(kExito, kTitulo, dialogos::Icono::Informacion);
}
