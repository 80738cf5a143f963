#pragma once

#include "utils/soap/SoapQName.h"

#include <QDomElement>
#include <QVariant>

#include <memory>

namespace ARVO_Brisav4 {

/// Copies of a struct or an array share their values.
template <typename T>
using SoapPtr = std::shared_ptr<T>;

/// The base of every SOAP value, and by itself the invalid value. One thread at a time.
///
/// A lookup that finds nothing gives `empty()`, so lookups can be chained: `answer["Result"]["version"].toString()`.
class SoapType
{
public:
    // clang-format off
    enum Type {
        Duration, DateTime, Time, Date, GYearMonth, GYear, GMonthDay, GDay, GMonth, Boolean, Base64Binary, HexBinary,
        Float, Double, AnyURI, QName, NOTATION, String, NormalizedString, Token, Language, Name, NMToken, NCName, ID,
        IDREF, ENTITY, Decimal, Integer, NonPositiveInteger, NegativeInteger, Long, Int, Short, Byte,
        NonNegativeInteger, UnsignedLong, PositiveInteger, UnsignedInt, UnsignedShort, UnsignedByte, Array, Struct, Other
    };
    // clang-format on

    SoapType() = default;
    SoapType(SoapQName name, Type type);
    SoapType(const SoapType&) = default;
    SoapType& operator=(const SoapType&) = default;
    virtual ~SoapType() = default;

    /// The shared invalid value. Never modify it.
    static SoapType& empty();

    static QString typeToName(Type type);
    /// `Other` for anything but the name of a scalar type.
    static Type nameToType(const QString& name);

    virtual void clear() {}
    /// Reads the value from an element. After a failure `errorString` may say why.
    virtual bool parse(const QDomNode&) { return false; }
    virtual QDomElement toDomElement(QDomDocument) const { return {}; }

    virtual bool isValid() const { return false; }
    virtual qsizetype count() const { return 0; }
    virtual QVariant value() const { return {}; }
    QString toString() const { return value().toString(); }
    int toInt() const { return value().toInt(); }
    bool toBool() const { return value().toBool(); }

    const SoapType& operator[](const QString& name) const { return findByName(SoapQName(name)); }
    const SoapType& operator[](const SoapQName& key) const { return findByName(key); }
    const SoapType& operator[](int position) const { return findByPosition(position); }
    SoapType& operator[](const QString& name) { return findByName(SoapQName(name)); }
    SoapType& operator[](const SoapQName& key) { return findByName(key); }
    SoapType& operator[](int position) { return findByPosition(position); }

    Type type() const { return m_type; }
    QString typeName() const { return typeToName(m_type); }
    const SoapQName& name() const { return m_name; }
    const QString& id() const { return m_id; }
    const QString& href() const { return m_href; }
    const QString& errorString() const { return m_error; }

    void setName(const SoapQName& name) { m_name = name; }
    void setId(const QString& id) { m_id = id; }
    void setHref(const QString& href) { m_href = href; }

protected:
    virtual SoapType& findByName(const SoapQName&) const { return empty(); }
    virtual SoapType& findByPosition(int) const { return empty(); }

    void setType(Type type) { m_type = type; }
    /// Keeps the text and returns false, for `parse` to pass on.
    bool fail(const QString& error);
    void takeNameOf(const QDomElement& element);
    /// An empty element that bears this value's name.
    QDomElement createElement(QDomDocument& document) const;
    static void setQualifiedAttribute(QDomElement& element, const QString& uri, const QString& name,
                                      const QString& value);

private:
    Type m_type = Other;
    QString m_error = QStringLiteral("Unknown error");
    QString m_id;
    SoapQName m_name;
    QString m_href;
};

/// The local part of an element's type attribute in lower case, or `fallback` when it has none.
QString soapTypeAttribute(const QDomElement& element, const QString& fallback = {});

} // namespace ARVO_Brisav4
