/*
 * Hands web addresses and programs over to the desktop through Qt, and finds which program of a
 * list is present. The functions keep no state: the names from calculadorasConocidas can go to
 * primerInstalado, and the path it returns to iniciarPrograma.
 */
#include "platform/shell/shell.h"

#include <QDesktopServices>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QUrl>

namespace shell {

bool abrirPaginaWeb(const QString &direccion)
{
    const QUrl url = QUrl::fromUserInput(direccion);
    if (!url.isValid() || url.isEmpty())
        return false;
    return QDesktopServices::openUrl(url);
}

bool iniciarPrograma(const QString &programa, const QStringList &argumentos)
{
    if (programa.isEmpty())
        return false;
    return QProcess::startDetached(programa, argumentos);
}

QString primerInstalado(const QStringList &programas)
{
    for (const QString &p : programas) {
        if (p.isEmpty())
            continue;
        // A '/' marks a path, tested as it stands; a bare name such as xcalc is looked up in PATH.
        if (p.contains(u'/')) {
            const QFileInfo f(p);
            if (f.isFile() && f.isExecutable())
                return f.absoluteFilePath();
            continue;
        }
        const QString ruta = QStandardPaths::findExecutable(p);
        if (!ruta.isEmpty())
            return ruta;
    }
    return {};
}

QStringList calculadorasConocidas()
{
    return {QStringLiteral("gnome-calculator"), QStringLiteral("kcalc"),         QStringLiteral("mate-calc"),
            QStringLiteral("galculator"),       QStringLiteral("qalculate-gtk"), QStringLiteral("xcalc")};
}
}
