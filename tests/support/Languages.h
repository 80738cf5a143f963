#pragma once

#include "utils/core/LanguageManager.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QRegularExpression>
#include <QWidget>

namespace TestSupport {

/// Switches the user interface to the language, as the preferences do.
inline void switchLanguage(uint id)
{
    CLanguageManager& languages = CLanguageManager::instance();
    languages.loadLanguages();
    languages.changeLanguage(languages.getLanguageIndexFromId(static_cast<int>(id)));
    QCoreApplication::processEvents();
}

/// The words in Latin letters that the widget and its children show, hidden ones and combo box items included.
inline QStringList latinWordsIn(const QWidget& widget)
{
    QStringList texts;
    for (const QWidget* child : widget.findChildren<QWidget*>()) {
        texts << child->property("text").toString();
        if (const auto* combo = qobject_cast<const QComboBox*>(child)) {
            for (int index = 0; index < combo->count(); ++index)
                texts << combo->itemText(index);
        }
    }
    return texts.join(' ').split(QRegularExpression("[^A-Za-z]+"), Qt::SkipEmptyParts);
}

} // namespace TestSupport
