#pragma once

#include <QFrame>

#include <array>

class QLabel;

/// The caption of a preview picture: a text behind a dot that tells whether the picture matches the settings.
class ImageTypeLabel : public QFrame
{
    Q_OBJECT

public:
    enum Type : int { UpToDate = 0, UpdateNeeded = 1, Rendering = 2 };

    /// Shows no dot at first.
    explicit ImageTypeLabel(QWidget* parent = nullptr);

    void setType(Type type);
    void hideType();
    /// The caption takes its new width at once.
    void setText(const QString& text);

private:
    /// Indexed by Type.
    std::array<QWidget*, 3> m_dots;
    QLabel* m_label;
};
