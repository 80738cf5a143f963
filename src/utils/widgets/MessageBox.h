#pragma once

#include "utils/widgets/KTBaseDialog.h"

#include <QMessageBox>

#include <functional>

class QHBoxLayout;
class QLabel;
class QPushButton;

namespace ARVO_Brisav4 {

/// Small modal questions and notices. GUI thread only.
///
/// Texts may hold markup, so a caller escapes what comes from outside. A box has the given height unless its text
/// needs more.
class CMessageBox : public CKTBaseDialog
{
    Q_OBJECT

public:
    /// A piece of the message, such as a file name, that is shortened in the middle to a width in pixels.
    /// It stands unescaped both here and in the message; the box shows it literally.
    struct ElideMainTextConfig
    {
        QString text;
        int width = 0;
    };

    static constexpr int DefaultHeight = 148;

    /// One "OK" button, which runs the callback.
    static void information(QWidget* parent, const QString& text, int height = DefaultHeight,
                            const std::function<void()>& callback = {});
    /// One "Close" button.
    static void warning(QWidget* parent, const QString& text, int height = DefaultHeight);
    static void critical(QWidget* parent, const QString& text, int height = DefaultHeight);

    /// True for "Yes", which comes first unless the order is swapped.
    static bool yesNoMessage(QWidget* parent, const QString& objectName, const QString& text, bool swapOrder = false,
                             int height = DefaultHeight);

    /// True for "OK", and at once when the key holds "0", which ticking "Do not show again" stores.
    static bool showMessageBoxWithDontShowCheckbox(QWidget* parent, const QString& text, const QString& iconPath,
                                                   const QString& settingsKey, bool withCancel);

    /// The text, and below it the address, selected for the keys and with a button that copies it.
    static void showAddressToCopy(QWidget* parent, const QString& text, const QString& address);

    static constexpr QMessageBox::StandardButton DefaultAction = QMessageBox::Default;
    static constexpr QMessageBox::StandardButton OtherAction = QMessageBox::Apply;

    /// DefaultAction, OtherAction or QMessageBox::Cancel, which closing the box gives too.
    static QMessageBox::StandardButton
    executeTwoActionsAndCancelMessage(QWidget* parent, const QString& objectName, const QString& text,
                                      const QString& defaultActionText, const QString& otherActionText,
                                      const ElideMainTextConfig* elideConfig, int height = DefaultHeight);

private:
    CMessageBox(QWidget* parent, const QString& text, const QString& iconPath);

    QPushButton* addButton(const QString& text, const QString& objectName, QMessageBox::StandardButton answer);
    void addDefaultButton(const QString& text, const QString& objectName, QMessageBox::StandardButton answer);
    void elide(const ElideMainTextConfig& config);
    /// Shows the box and deletes it. Boxes live on the heap, since a parent may be destroyed while its box is open.
    QMessageBox::StandardButton run(int height);

    static void notify(QWidget* parent, const QString& text, const QString& iconPath, int height);

    QLabel* m_textLabel;
    QHBoxLayout* m_buttons;
};

} // namespace ARVO_Brisav4
