#pragma once

#include <QLabel>
#include <QString>

/// A label that shows one of three pixmaps, by the resolution and size of its screen.
class MultiresPixmapLabel : public QLabel
{
    Q_OBJECT

public:
    enum class Resolution { Low, Medium, High };

    explicit MultiresPixmapLabel(QWidget* parent = nullptr);

    /// Shows the fitting one at once, and again whenever the label is shown.
    void setPixmapPaths(const QString& low, const QString& medium, const QString& high);

    static Resolution resolutionOf(const QSize& logicalSize, qreal pixelRatio, const QSizeF& millimetres);

public slots:
    void selectPixmapForScreen();

protected:
    void showEvent(QShowEvent* event) override;

private:
    QStringList m_paths;
    QString m_shownPath;
};
