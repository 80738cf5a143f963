#pragma once

#include <QWidget>

class QHBoxLayout;
class QLabel;
class QVBoxLayout;
class QPushButton;

/// A light banner that tells about a feature until it is dismissed. Shown on a ProcessingPreviewWidget, it goes to the
/// bottom right corner. GUI thread only.
class WarningWidget : public QWidget
{
    Q_OBJECT

public:
    enum Kind {
        Notification = 0, ///< Only "Dismiss".
        Offer = 1,        ///< "Dismiss" and "Enable".
    };

    static bool isDismissed(const QString& dismissKey);

    /// A child of the parent, not yet shown. "Dismiss" stores true under the key; "Enable" stores nothing.
    static WarningWidget* create(Kind kind, const QString& iconPath, const QString& summary, const QString& description,
                                 const QString& dismissKey, QWidget* parent);

    /// Whole, with its picture.
    void moveToCorner();
    /// Without its picture, for a host too low to show it whole.
    void setCompact(bool compact);

signals:
    void enableClicked();
    /// Its host may place it further, clear of what lies over the corner.
    void movedToCorner();

protected:
    void showEvent(QShowEvent* event) override;

private:
    WarningWidget(const QString& iconPath, const QString& summary, const QString& description, QWidget* parent);

    QPushButton* addButton(const QString& objectName, const QString& text);
    void onDismissClicked(const QString& dismissKey);
    void onEnableClicked();

    QLabel* m_picture = nullptr;
    QVBoxLayout* m_texts = nullptr;
    QHBoxLayout* m_buttons;
};
