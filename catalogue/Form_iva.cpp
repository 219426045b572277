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
    Text_datos.append(cajaPorcentaje(QStringLiteral("Text_datos[0]")));
    cuerpo()->addWidget(new QLabel(QStringLiteral("IMPUESTO IVA"), this), 0, Qt::AlignHCenter);
    cuerpo()->addWidget(Text_datos[0]);
    protegido([this] {
        const DatosConfiguracion &c = AbrirConfiguracion();
        if (c.existe)
            Text_datos[0]->setText(precios::TextoNumero(c.porIva));
    });
}

QString Form_iva::preguntaCambio(double antes, double despues)
{
    return QStringLiteral("El IVA pasa de %1 % a %2 % y se recalcula el precio sin IVA de todos los productos gravados. "
                          "¿Desea continuar?")
        .arg(precios::TextoNumero(antes), precios::TextoNumero(despues));
}

void Form_iva::guardar()
{
    // an empty box would rewrite every taxed price at 0 %: the rate is always typed
    if (Text_datos[0]->text().trimmed().isEmpty()) {
        dialogos::mensaje(kVacio, kTitulo, dialogos::Icono::Error);
        Text_datos[0]->setFocus();
        return;
    }
    // the box shows the rate with the decimal comma, and reads back either mark
    const std::optional<double> leida = leerNumero(Text_datos[0], kNoNumero, kTitulo);
    if (!leida)
        return;
    const double tasa = *leida;
    if (tasa < 0) {
        dialogos::mensaje(kNegativo, kTitulo, dialogos::Icono::Error);
        return;
    }
    // the rate stored now, read again: another terminal may have changed it since the window opened
    std::optional<double> vigente;
    protegido([&] {
        const DatosConfiguracion c = LeerConfiguracion();
        if (c.existe)
            vigente = c.porIva;
    });
    if ((!vigente || *vigente != tasa)
        && !dialogos::pregunta(preguntaCambio(vigente.value_or(0), tasa), kTitulo, dialogos::Icono::Pregunta, true))
        return;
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
