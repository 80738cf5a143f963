/*
 * Builds both forms of a text once, at construction, so that copies share them through one pointer
 * and reading needs no conversion.
 */
#include "utils/correction/CEDualString.h"

#include <arvo/Value.h>

#include <QByteArray>

CCEDualString::CCEDualString()
{
    static const auto empty = std::make_shared<const Texts>();
    m_texts = empty;
}

CCEDualString::CCEDualString(const char* text)
    : CCEDualString(std::string(text ? text : ""))
{}

CCEDualString::CCEDualString(const std::string& text)
    : m_texts(std::make_shared<const Texts>(Texts{text, QString::fromStdString(text)}))
{}

CCEDualString::CCEDualString(const QString& text)
    : m_texts(std::make_shared<const Texts>(Texts{text.toStdString(), text}))
{}

bool CCEDualString::isEqualTo(const Arvo::Value& value) const
{
    // qstrcmp accepts a null pointer and ranks it before a text, so null does not equal even an
    // empty text.
    return qstrcmp(value.AsCStr(), c_str()) == 0;
}
