#pragma once

#include "utils/soap/SoapType.h"

#include <QHash>

namespace ARVO_Brisav4 {

/// Makes values of one kind from elements.
class SoapTypeConstructorBase
{
public:
    virtual ~SoapTypeConstructorBase() = default;
    /// Null when the element cannot be read; `errorString` then says why.
    virtual SoapPtr<SoapType> createObject(const QDomNode& node) = 0;
    virtual QString errorString() const = 0;
};

template <typename T>
class SoapTypeConstructor : public SoapTypeConstructorBase
{
public:
    SoapPtr<SoapType> createObject(const QDomNode& node) override
    {
        auto value = std::make_shared<T>();
        if (value->parse(node))
            return value;
        m_error = value->errorString();
        return nullptr;
    }

    QString errorString() const override { return m_error; }

private:
    QString m_error;
};

/// Decides which kind of value an element becomes: by its type attribute, else by its shape. GUI thread only.
class SoapTypeFactory
{
public:
    static SoapTypeFactory& instance();

    /// False when the name is taken. The name must be in lower case, and the handler stays the caller's.
    bool registerHandler(const QString& typeName, SoapTypeConstructorBase* handler);
    /// Null when the node cannot be read.
    SoapPtr<SoapType> soapType(const QDomNode& node);
    const QString& errorString() const { return m_error; }

private:
    SoapTypeFactory();
    Q_DISABLE_COPY_MOVE(SoapTypeFactory)

    QString m_error;
    QHash<QString, SoapTypeConstructorBase*> m_handlers;
    std::unique_ptr<SoapTypeConstructorBase> m_structs;
    std::unique_ptr<SoapTypeConstructorBase> m_arrays;
    std::unique_ptr<SoapTypeConstructorBase> m_simpleValues;
};

} // namespace ARVO_Brisav4
