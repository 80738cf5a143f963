#pragma once

#include "utils/soap/SoapStruct.h"

#include <QDomDocument>

namespace ARVO_Brisav4 {

/// One SOAP 1.1 envelope: a request built with `setMethod` and `addMethodArgument`, or an answer read with
/// `setContent`. A value type, used by one thread at a time.
class SoapMessage
{
public:
    enum FaultCode { VersionMismatch, MustUnderstand, Client, Server, Other };

    SoapMessage();

    void clear();
    /// Bytes that are no SOAP envelope give false and add a `VersionMismatch` fault to what the message held.
    bool setContent(const QByteArray& bytes);
    bool setContent(const QDomDocument& document);
    QString toXmlString(int indentation = 0) const;
    const QString& errorString() const { return m_error; }

    void addBodyItem(SoapPtr<SoapType> item);
    /// Call this before anything goes into the body, so that the header comes first.
    void addHeaderItem(SoapPtr<SoapType> item);

    void setMethod(const SoapQName& name);
    void setMethod(const QString& name, const QString& uri);
    /// The first member of the body; in an answer, the response element.
    const SoapType& method() const;
    /// The first member of `method`.
    const SoapType& returnValue() const;

    void addMethodArgument(SoapPtr<SoapType> argument);
    void addMethodArgument(const QString& name, const QString& uri, const QString& value);
    void addMethodArgument(const QString& name, const QString& uri, bool value, int);
    void addMethodArgument(const QString& name, const QString& uri, int value);

    bool isFault() const { return faultCode() != Other; }
    FaultCode faultCode() const;
    const SoapType& faultString() const;
    const SoapType& faultDetail() const;

    void setFaultCode(FaultCode code);
    void setFaultString(const QString& text);
    void addFaultDetail(SoapPtr<SoapType> detail);

protected:
    /// These two create what they return when it is missing.
    SoapStruct& body();
    SoapStruct& header();
    /// Sets a fault that says what is wrong.
    bool isValidSoapMessage(const QDomDocument& document);

private:
    const SoapType& readBody() const;
    SoapStruct& fault();
    bool reject(const QString& faultString, const QString& detailName, const QString& detail);

    SoapStruct m_envelope;
    QString m_error;
};

} // namespace ARVO_Brisav4
