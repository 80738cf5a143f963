#pragma once

#include <QSplashScreen>
#include <QString>

#include <memory>

/// The picture shown while the main application starts. It closes as soon as the focus moves anywhere in the
/// application. GUI thread only.
class SplashScreen : public QSplashScreen
{
    Q_OBJECT

public:
    /// Made for the screen on which the main window was last shown; not yet shown.
    static std::unique_ptr<SplashScreen> create(const QString& notice);

    SplashScreen(QScreen* screen, const QPixmap& picture, const QString& notice);

protected:
    void drawContents(QPainter* painter) override;

private:
    const QString m_versionLine;
    const QString m_notice;
};
