#pragma once

#include <QObject>

/// Writes the title and text of every modal window into the log as it opens. A batch mode started without a screen
/// waits for an answer that nobody can give, and its log must then say what it is waiting for. Installed on the
/// application; GUI thread only.
class QuestionLogger : public QObject
{
    Q_OBJECT

public:
    using QObject::QObject;

    /// One line: the window title and the texts of the window's labels in their order, as plain text.
    static QString describe(const QWidget& window);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
};
