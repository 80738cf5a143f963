/*
 * Prepares a picture for one particular screen and paints the product name, version and notice
 * over it. The factory function reads the saved screen number, scales the picture to that screen's
 * pixel ratio and hands the result to the constructor. The texts are drawn at each repaint, at
 * fixed positions in the picture's logical pixels.
 */
#include "app/welcome/SplashScreen.h"

#include "app/common/Product.h"
#include "utils/core/Constants.h"
#include "utils/core/Settings.h"

#include <QApplication>
#include <QPainter>
#include <QScreen>

namespace {

constexpr QSize kPictureBox(846, 438);
constexpr int kFontPointSize = 8;
constexpr int kTextLeft = 47;
constexpr int kProductTop = 309;
constexpr int kLineGap = 5;
constexpr int kNoticeTop = 400;
constexpr QColor kProductColor(0x68, 0x68, 0x68);
constexpr QColor kNoticeColor(0x17, 0x6b, 0x5f);

QScreen* screenOfMainWindow()
{
    ARVO_Brisav4::CSettings settings;
    settings.beginGroup(kMainWindowSettingsGroup);
    const int number = settings.value(kAppScreenNumberKey, 0).toInt();
    settings.endGroup();
    // A number whose screen has since been unplugged falls back to the primary screen.
    return QGuiApplication::screens().value(number, QGuiApplication::primaryScreen());
}

} // namespace

std::unique_ptr<SplashScreen> SplashScreen::create(const QString& notice)
{
    QScreen* screen = screenOfMainWindow();
    const qreal pixelRatio = screen ? screen->devicePixelRatio() : 1;
    // Scaled in device pixels to stay sharp: at ratio 2 the box is 1692 x 876, and setting the
    // ratio afterwards brings it back to 846 x 438 logical pixels.
    QPixmap picture = QPixmap(":/splashScreen/splash.png")
                          .scaled(kPictureBox * pixelRatio, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    picture.setDevicePixelRatio(pixelRatio);
    return std::make_unique<SplashScreen>(screen, picture, notice);
}

SplashScreen::SplashScreen(QScreen* screen, const QPixmap& picture, const QString& notice)
    : QSplashScreen(screen, picture)
    , m_versionLine(versionLine())
    , m_notice(notice)
{
    connect(qApp, &QApplication::focusChanged, this, &QWidget::close);
}

void SplashScreen::drawContents(QPainter* painter)
{
    QSplashScreen::drawContents(painter);

    painter->save();
    painter->setFont(QFont("RobotoRegular", kFontPointSize));
    // drawText takes the baseline, not the top, so a line height is added to each top. With a
    // height of 12 the baselines are 321 for the name and 338 for the version.
    const int lineHeight = painter->fontMetrics().height();
    painter->setPen(kProductColor);
    painter->drawText(kTextLeft, kProductTop + lineHeight, kApplicationName);
    painter->drawText(kTextLeft, kProductTop + kLineGap + 2 * lineHeight, m_versionLine);
    painter->setPen(kNoticeColor);
    painter->drawText(kTextLeft, kNoticeTop + lineHeight, m_notice);
    painter->restore();
}
