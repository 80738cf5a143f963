#include "app/modes/QuestionLogger.h"

#include "app/modes/AuxiliaryProgressProcessingDialog.h"
#include "utils/core/Log.h"

#include <QAbstractScrollArea>
#include <QDialog>
#include <QEvent>
#include <QLabel>
#include <QTextDocumentFragment>

namespace {

QString plainText(const QLabel& label)
{
    const QString text = label.text();
    return label.textFormat() == Qt::PlainText || !Qt::mightBeRichText(text)
               ? text
               : QTextDocumentFragment::fromHtml(text).toPlainText();
}

/// A label inside a list is one of many rows, such as the lenses of a module choice: the window's own labels say
/// what is asked.
bool isInList(const QLabel& label, const QWidget& window)
{
    for (const QWidget* parent = label.parentWidget(); parent && parent != &window; parent = parent->parentWidget()) {
        if (qobject_cast<const QAbstractScrollArea*>(parent))
            return true;
    }
    return false;
}

} // namespace

QString QuestionLogger::describe(const QWidget& window)
{
    QStringList parts;
    if (!window.windowTitle().isEmpty())
        parts.append(window.windowTitle());
    for (const QLabel* label : window.findChildren<QLabel*>()) {
        const QString text = plainText(*label).simplified();
        if (!text.isEmpty() && label->isVisibleTo(&window) && !isInList(*label, window))
            parts.append(text);
    }
    return parts.join(" | ");
}

bool QuestionLogger::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::Show) {
        // The progress of a batch is shown modally too, but asks nothing.
        const auto* dialog = qobject_cast<const QDialog*>(watched);
        if (dialog && dialog->isModal() && !qobject_cast<const CAuxiliaryProgressProcessingDialog*>(dialog))
            LOG_INFO("Waiting for an answer: ", describe(*dialog));
    }
    return QObject::eventFilter(watched, event);
}
