#pragma once

#include <QPointer>
#include <QPushButton>

/// The box treats all roles but None and Header alike.
enum class FramelessMessageBoxButtonRole {
    None = 0,
    Secondary = 1,
    Header = 2,
    Default = 3,
    ViewResults = 4,
    Export = 5,
};

struct FramelessMessageBoxButtonInfo
{
    QString text;
    /// Selects the button's look: "pbClose", "quitButton", "continueButton", "pbCloseDialog" and so on.
    QString objectName;
    QPointer<QObject> receiver;
    /// The receiver's slot that a click calls, as SLOT(accept()).
    const char* member = nullptr;
    FramelessMessageBoxButtonRole role = FramelessMessageBoxButtonRole::None;
    /// In the right row of the footer, or at the end of the header; otherwise on the left.
    bool placeRight = true;
};

class FramelessMessageBoxButton : public QPushButton
{
    Q_OBJECT

public:
    FramelessMessageBoxButton(const QString& text, QWidget* parent, FramelessMessageBoxButtonRole role);

    FramelessMessageBoxButtonRole role() const { return m_role; }

public slots:
    /// Silences the button and shows it as disabled, or undoes that.
    void setDisabledState(bool disabled);
    /// Silences the button and shows it as used.
    void setClickedState();
    /// The text to show once the button has been clicked.
    void setClickedText(const QString& text) { m_clickedText = text; }

private:
    void setState(const char* property, bool on);

    QString m_clickedText;
    FramelessMessageBoxButtonRole m_role;
};
