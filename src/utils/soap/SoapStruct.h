#pragma once

#include "utils/soap/SoapType.h"

#include <vector>

namespace ARVO_Brisav4 {

/// An ordered list of named values. Several members may bear the same name; a lookup finds the first.
class SoapStruct : public SoapType
{
public:
    explicit SoapStruct(const SoapQName& name = {});

    void insert(SoapPtr<SoapType> member) { m_members.push_back(std::move(member)); }
    const SoapType& at(const SoapQName& key) const { return findByName(key); }
    SoapType& at(const SoapQName& key) { return findByName(key); }

    /// The member of that name as a struct that no copy of this one shares. It is appended when missing, and takes
    /// the place of a member of another kind (an element without children is read as a text).
    SoapStruct& writableStruct(const SoapQName& key);

    void clear() override { m_members.clear(); }
    bool parse(const QDomNode& node) override;
    QDomElement toDomElement(QDomDocument document) const override;

    bool isValid() const override { return true; }
    qsizetype count() const override { return qsizetype(m_members.size()); }

protected:
    SoapType& findByName(const SoapQName& key) const override;
    SoapType& findByPosition(int position) const override;

private:
    friend class SoapStructIterator;
    using Members = std::vector<SoapPtr<SoapType>>;

    Members m_members;
};

/// Walks the members of a struct, which must not change meanwhile.
class SoapStructIterator
{
public:
    explicit SoapStructIterator(const SoapStruct& value)
        : m_position(value.m_members.begin())
        , m_end(value.m_members.end())
    {}

    /// Null at the end.
    const SoapType* current() const { return m_position == m_end ? nullptr : m_position->get(); }
    SoapType* data() { return m_position == m_end ? nullptr : m_position->get(); }
    SoapQName key() const { return current() ? current()->name() : SoapQName(); }

    SoapStructIterator& operator++()
    {
        if (m_position != m_end)
            ++m_position;
        return *this;
    }

    bool operator==(const SoapStructIterator&) const = default;

private:
    SoapStruct::Members::const_iterator m_position;
    SoapStruct::Members::const_iterator m_end;
};

} // namespace ARVO_Brisav4
