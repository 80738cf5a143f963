#pragma once

#include "utils/soap/SoapType.h"

#include <QList>

#include <array>
#include <map>

namespace ARVO_Brisav4 {

/// A sparse array of one to five dimensions whose items share one type.
/// A value that cannot be stored is refused with a warning in Qt's message log.
class SoapArray : public SoapType
{
public:
    static constexpr int kMaxDimensions = 5;
    static constexpr int kNoSize = -1;

    SoapArray();
    /// The last size that is given decides the number of dimensions.
    explicit SoapArray(const SoapQName& name, Type itemType = Other, int size0 = kNoSize, int size1 = kNoSize,
                       int size2 = kNoSize, int size3 = kNoSize, int size4 = kNoSize);

    /// For one dimension only. Does not check the item's type.
    void append(SoapPtr<SoapType> item);
    /// The first item decides the item type when the array has none.
    void insert(int position, SoapPtr<SoapType> item);
    /// Takes one index for each dimension: `insert({1, 2}, item)`.
    void insert(std::initializer_list<int> position, SoapPtr<SoapType> item);

    template <std::same_as<int>... Index>
    const SoapType& at(Index... position) const
    {
        return findByPosition(linearIndex({position...}));
    }

    template <std::same_as<int>... Index>
    SoapType& at(Index... position)
    {
        return findByPosition(linearIndex({position...}));
    }

    /// Also forgets the dimensions; the next `insert` with one index makes the array one-dimensional.
    void clear() override;
    bool parse(const QDomNode& node) override;
    QDomElement toDomElement(QDomDocument document) const override;

    bool isValid() const override { return true; }
    qsizetype count() const override { return qsizetype(m_items.size()); }

protected:
    SoapType& findByPosition(int position) const override;

    QString arraySizeString() const;
    QString arrayTypeString() const;

private:
    friend class SoapArrayIterator;
    using Items = std::map<int, SoapPtr<SoapType>>;
    static constexpr int kUnsetDimensions = -1;

    bool accepts(const QList<int>& position) const;
    int linearIndex(const QList<int>& position) const;
    QList<int> positionOf(int linearIndex) const;

    Items m_items;
    int m_lastIndex = 0;
    Type m_itemType = Other;
    int m_dimensions = 1;
    std::array<int, kMaxDimensions> m_sizes{};
};

/// Walks the stored items of an array, which must not change meanwhile.
class SoapArrayIterator
{
public:
    explicit SoapArrayIterator(const SoapArray& array)
        : m_array(&array)
        , m_position(array.m_items.begin())
    {}

    bool atEnd() const { return m_position == m_array->m_items.end(); }
    /// The linear index of the current item.
    int pos() const { return atEnd() ? 0 : m_position->first; }
    /// The index in each dimension. Null pointers, and those beyond the array's dimensions, are left alone.
    void pos(int* index0, int* index1 = nullptr, int* index2 = nullptr, int* index3 = nullptr,
             int* index4 = nullptr) const;

    /// Null at the end.
    const SoapType* current() const { return atEnd() ? nullptr : m_position->second.get(); }
    SoapType* data() { return atEnd() ? nullptr : m_position->second.get(); }

    SoapArrayIterator& operator++();
    bool operator==(const SoapArrayIterator&) const = default;

private:
    const SoapArray* m_array;
    SoapArray::Items::const_iterator m_position;
};

} // namespace ARVO_Brisav4
