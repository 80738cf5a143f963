#pragma once

#include "support/Files.h"
#include "utils/core/ApplicationFont.h"
#include "utils/widgets/CustomAppStyle.h"

#include <QApplication>
#include <QWidget>

namespace TestSupport {

/// Gives the test the style, fonts and style sheets of the main window's mode.
inline void applyApplicationLook(const QStringList& extraSheets = {":/qss/preferences.qss"})
{
    QStringList sheets{":/qss/custom.qss",
                       ":/qss/dialogs.qss",
                       ":/qss/menu.qss",
                       ":/qss/message_box.qss",
                       ":/qss/actionRequiredDialog.qss",
                       ":/qss/commonUIControls.qss",
                       ":/qss/win.qss"};
    QString rules;
    for (const QString& sheet : sheets + extraSheets)
        rules += QString::fromUtf8(readFile(sheet));
    ApplicationFont().loadDefaultAppFonts();
    QApplication::setStyle(new ARVO_Brisav4::CustomAppStyle);
    qApp->setStyleSheet(rules);
}

/// Saves a picture of the widget as <name>.png when BRISA_SCREENSHOTS names a folder.
inline void saveScreenshot(QWidget& widget, const QString& name)
{
    const QString folder = qEnvironmentVariable("BRISA_SCREENSHOTS");
    if (!folder.isEmpty())
        widget.grab().save(QString("%1/%2.png").arg(folder, name));
}

} // namespace TestSupport
