#include "core/regional.h"
#include "core/ajustes.h"

#include <QDate>
#include <QDebug>
#include <clocale>

namespace regional {

QLocale local()
{
    const QString nombre = ajustes::valor(QStringLiteral("regional"));
    const QLocale l(nombre);
    // QLocale turns a name it does not know into C; the shops' format is a better fall-back than the C one
    if (l.language() == QLocale::C && nombre != QLatin1String("C")) {
        qWarning().noquote() << "Ajuste regional desconocido:" << nombre << "- se usa es_VE";
        return QLocale(QLocale::Spanish, QLocale::Venezuela);
    }
    return l;
}

QString formatoFechaCorta()
{
    const QString f = ajustes::valor(QStringLiteral("fecha_corta")).trimmed();
    return f.isEmpty() ? QStringLiteral("dd/MM/yyyy") : f;
}

QString fechaCorta(const QDate &fecha) { return local().toString(fecha, formatoFechaCorta()); }

void aplicar()
{
    QLocale::setDefault(local());
    std::setlocale(LC_NUMERIC, "C");
}

}
