#pragma once

#include "support/Files.h"
#include "utils/core/ApplicationFont.h"
#include "utils/widgets/CustomAppStyle.h"

#include <QApplication>
#include <QScreen>
#include <QTest>
#include <QWidget>

#include <gtest/gtest.h>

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

/// The same, but of the whole screen with the widget on it, where a display shows it (BRISA_TEST_PLATFORM=xcb).
inline void saveScreenScreenshot(QWidget& widget, const QString& name)
{
    const QString folder = qEnvironmentVariable("BRISA_SCREENSHOTS");
    if (folder.isEmpty() || QGuiApplication::platformName() != "xcb")
        return saveScreenshot(widget, name);
    EXPECT_TRUE(QTest::qWaitForWindowExposed(widget.window()));
    // Painted and sent before the request for the picture, on the same connection to the display.
    widget.window()->repaint();
    widget.screen()->grabWindow(0).save(QString("%1/%2.png").arg(folder, name));
}

} // namespace TestSupport
