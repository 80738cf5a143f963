#pragma once

#include "utils/soap/SoapType.h"

namespace ARVO_Brisav4 {

/// A scalar value.
class SoapSimpleType : public SoapType
{
public:
    explicit SoapSimpleType(const SoapQName& name = {});
    SoapSimpleType(const SoapQName& name, int value);
    /// The last argument only keeps pointers and numbers from becoming booleans by accident.
    SoapSimpleType(const SoapQName& name, bool value, int);
    SoapSimpleType(const SoapQName& name, const QString& value);

    void clear() override { m_value.clear(); }
    bool parse(const QDomNode& node) override;
    QDomElement toDomElement(QDomDocument document) const override;

    bool isValid() const override { return true; }
    QVariant value() const override { return m_value; }

private:
    QVariant m_value;
};

} // namespace ARVO_Brisav4
