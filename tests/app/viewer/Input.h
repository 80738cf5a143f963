#pragma once

#include <QApplication>
#include <QTest>
#include <QWheelEvent>
#include <QWidget>

/// Runs the event loop until the condition holds. The limit is there only to end a test that has failed.
template <typename Condition>
[[nodiscard]] bool eventually(Condition condition)
{
    return QTest::qWaitFor(condition, 120'000);
}

/// To whatever lies at that position of the window.
inline void turnWheel(QWidget& window, QPoint position, QPoint angleDelta)
{
    QWidget* child = window.childAt(position);
    QWidget* target = child ? child : &window;
    QWheelEvent event(target->mapFrom(&window, position), window.mapToGlobal(position), {}, angleDelta, Qt::NoButton,
                      Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(target, &event);
}

inline void drag(QWidget& window, QPoint from, QPoint to)
{
    QTest::mousePress(window.windowHandle(), Qt::LeftButton, {}, from);
    QTest::mouseMove(window.windowHandle(), to);
    QTest::mouseRelease(window.windowHandle(), Qt::LeftButton, {}, to);
}
