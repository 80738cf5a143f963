/*
 * Keeps named values in order, reads them from the children of an element and writes them back in
 * that order. parse() asks SoapTypeFactory for one value per child element. Copies of a struct
 * share their members, and writableStruct() separates a struct among them before it is changed.
 */
#include "utils/soap/SoapStruct.h"

#include "utils/soap/SoapTypeFactory.h"

#include <algorithm>

namespace ARVO_Brisav4 {
namespace {

auto named(const SoapQName& key)
{
    return [&key](const SoapPtr<SoapType>& member) { return member->name().matches(key); };
}

} // namespace

SoapStruct::SoapStruct(const SoapQName& name)
    : SoapType(name, Struct)
{}

SoapStruct& SoapStruct::writableStruct(const SoapQName& key)
{
    auto member = std::ranges::find_if(m_members, named(key));
    if (member == m_members.end())
        member = m_members.insert(member, nullptr);

    // A null just inserted and a value of another kind both give null here and make way for a new
    // struct. The copy made of a shared struct is shallow: its own members stay shared, so each
    // deeper level needs its own writableStruct() call.
    const auto* const existing = dynamic_cast<const SoapStruct*>(member->get());
    if (!existing)
        *member = std::make_shared<SoapStruct>(key);
    else if (member->use_count() > 1)
        *member = std::make_shared<SoapStruct>(*existing);
    return static_cast<SoapStruct&>(**member);
}

bool SoapStruct::parse(const QDomNode& node)
{
    const QDomElement element = node.toElement();
    if (element.isNull())
        return false;

    clear();
    int number = 0;
    for (QDomNode child = element.firstChild(); !child.isNull(); child = child.nextSibling(), ++number) {
        if (child.isComment())
            continue;
        // Stray text between the children makes the whole parse fail; comments are passed over but
        // still counted in number.
        if (!child.isElement()) {
            return fail(QString("In the struct element %1, the %2th child is not an element.")
                            .arg(element.tagName(), QString::number(number)));
        }
        auto member = SoapTypeFactory::instance().soapType(child);
        if (!member) {
            return fail(QString("In the struct element %1, child #%2, %3, was not recognized as a SOAP type.")
                            .arg(element.tagName(), QString::number(number), child.toElement().tagName()));
        }
        insert(std::move(member));
    }
    takeNameOf(element);
    return true;
}

QDomElement SoapStruct::toDomElement(QDomDocument document) const
{
    QDomElement element = createElement(document);
    for (const auto& member : m_members)
        element.appendChild(member->toDomElement(document));
    return element;
}

SoapType& SoapStruct::findByName(const SoapQName& key) const
{
    const auto member = std::ranges::find_if(m_members, named(key));
    // empty() is one object for all callers, so the result of a failed lookup must not be written
    // to.
    return member == m_members.end() ? empty() : **member;
}

SoapType& SoapStruct::findByPosition(int position) const
{
    return position >= 0 && position < count() ? *m_members[position] : empty();
}

} // namespace ARVO_Brisav4
