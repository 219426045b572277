#pragma once

#include <QFont>
#include <QString>

namespace impresion {

// The type reports and tickets are laid out in unless they name another. scripts/instalar.sh installs
// it (fonts-liberation), so a report breaks its pages alike on every till; its letters are as wide as
// Arial's, the type the printed forms were drawn for. Where it is missing the machine's sans serif
// stands in, and the page rules still hold: they are measured, never assumed.
inline QString familiaImpresa() { return QStringLiteral("Liberation Sans"); }

inline QFont fuenteImpresa(double puntos, bool negrita = false)
{
    QFont f(familiaImpresa());
    f.setStyleHint(QFont::SansSerif);
    f.setPointSizeF(puntos);
    f.setBold(negrita);
    return f;
}

}
