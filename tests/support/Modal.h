#pragma once

#include <QAbstractButton>
#include <QApplication>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>

namespace TestSupport {

/// Acts on the modal dialog or popup that the next call opens, from inside its event loop. The action must close it.
inline void onNextModal(const std::function<void(QWidget& window)>& act)
{
    QTimer::singleShot(0, qApp, [act] {
        QWidget* popup = QApplication::activePopupWidget();
        if (QWidget* window = popup ? popup : QApplication::activeModalWidget())
            act(*window);
        else
            onNextModal(act);
    });
}

inline void clickButton(const QWidget& window, const QString& objectName)
{
    auto* button = window.findChild<QAbstractButton*>(objectName);
    ASSERT_TRUE(button) << qPrintable(objectName);
    button->click();
}

} // namespace TestSupport
