#include "app/common/Product.h"

#include "utils/core/BuildInfo.h"

#include <QCoreApplication>

QString shortVersion()
{
    return BuildInfo::version().section('.', 0, 2);
}

QString versionLine()
{
    return QStringLiteral("%1 %2 / %3 %4")
        .arg(QCoreApplication::translate("CAboutDlg", "Version"), shortVersion(),
             QCoreApplication::translate("CAboutDlg", "Build"), BuildInfo::version().section('.', 3));
}

QString getCopyrightStr()
{
    // __DATE__ reads like "Mar 15 2024", so its last four characters are the year of compilation.
    const QString buildYear = QStringLiteral(__DATE__).right(4);
    return QCoreApplication::translate("CQueueBrowserWindow", "Copyright © %1 %2").arg(buildYear, "Arvo Labs");
}
