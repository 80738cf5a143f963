/*
 * Stores a sparse SOAP array as an ordered map from linear index to item, and converts it to and
 * from XML. Several indices are checked and folded into one linear index, the last dimension
 * running fastest, and positionOf() unfolds it again for the iterator and for writing. Parsing
 * fills the map with linear positions directly and leaves the declared sizes alone.
 */
#include "utils/soap/SoapArray.h"

#include "utils/soap/SoapNamespaces.h"
#include "utils/soap/SoapTypeFactory.h"

#include <QStringList>

#include <limits>

namespace ARVO_Brisav4 {
namespace {

// Up to this many dimensions, accepts() checks each index against its size; beyond that, only the
// number of indices.
constexpr int kMostCheckedDimensions = 3;

QString joinNumbers(const QList<int>& numbers, const QString& separator)
{
    QStringList texts;
    for (const int number : numbers)
        texts.append(QString::number(number));
    return texts.join(separator);
}

void warnOfDimensions(const QList<int>& position, int dimensions)
{
    qWarning("Attempted to insert item at position (%s) in %i-dimensional SoapArray.",
             qUtf8Printable(joinNumbers(position, ", ")), dimensions);
}

/// The number in "[3]" or "3"; 0 for anything else.
int readPosition(const QString& text)
{
    return (text.contains('[') ? text.section('[', 1).section(']', 0, 0) : text).toInt();
}

} // namespace

SoapArray::SoapArray()
    : SoapType({}, Array)
{}

SoapArray::SoapArray(const SoapQName& name, Type itemType, int size0, int size1, int size2, int size3, int size4)
    : SoapType(name, Array)
    , m_itemType(itemType)
    , m_dimensions(kMaxDimensions)
    , m_sizes{size0, size1, size2, size3, size4}
{
    // Drops trailing dimensions without a size: sizes 4, 3, -1, -1, -1 leave two. It stops at one,
    // so an array without any size is one-dimensional.
    while (m_dimensions > 1 && m_sizes[m_dimensions - 1] == kNoSize)
        --m_dimensions;
}

void SoapArray::append(SoapPtr<SoapType> item)
{
    if (m_dimensions != 1) {
        warnOfDimensions({m_lastIndex}, m_dimensions);
        return;
    }
    // The first item goes to 0 and later ones follow the highest index used: after insert(7,
    // item), append() stores at 8.
    const int position = m_items.empty() ? 0 : ++m_lastIndex;
    m_items[position] = std::move(item);
}

void SoapArray::insert(int position, SoapPtr<SoapType> item)
{
    // Other means that no type is fixed yet. The item must not be null, as its type is read at
    // once.
    if (m_itemType == Other)
        m_itemType = item->type();
    if (item->type() != m_itemType) {
        qWarning("Attempted to insert item of type \"%s\" in SoapArray of type \"%s\".",
                 qUtf8Printable(item->typeName()), qUtf8Printable(typeToName(m_itemType)));
        return;
    }

    // After clear() the number of dimensions is open, and a single index settles it.
    if (m_dimensions == kUnsetDimensions)
        m_dimensions = 1;
    // Only append() uses the last index, and it works in one dimension only.
    if (m_dimensions == 1)
        m_lastIndex = std::max(m_lastIndex, position);
    m_items[position] = std::move(item);
}

void SoapArray::insert(std::initializer_list<int> position, SoapPtr<SoapType> item)
{
    // A single index skips accepts() and serves as the linear index whatever the dimensions:
    // linearIndex({5}) is 0 * size + 5 = 5.
    if (position.size() == 1 || accepts(position))
        insert(linearIndex(position), std::move(item));
}

bool SoapArray::accepts(const QList<int>& position) const
{
    if (position.size() != m_dimensions) {
        warnOfDimensions(position, m_dimensions);
        return false;
    }
    if (m_dimensions > kMostCheckedDimensions)
        return true;

    bool inside = true;
    QStringList ranges;
    // Runs through all dimensions even after a bad index, so that the warning can show the
    // complete range; a size of 4 reads as "0..3".
    for (int dimension = 0; dimension < m_dimensions; ++dimension) {
        inside = inside && position[dimension] >= 0 && position[dimension] < m_sizes[dimension];
        ranges.append(QString("0..%1").arg(m_sizes[dimension] - 1));
    }
    if (!inside) {
        qWarning("Attempted to insert item at position (%s) when range of SoapArray is (%s)",
                 qUtf8Printable(joinNumbers(position, ", ")), qUtf8Printable(ranges.join(", ")));
    }
    return inside;
}

int SoapArray::linearIndex(const QList<int>& position) const
{
    int index = 0;
    // With sizes 4 and 3, {2, 1} gives 0 * 4 + 2 = 2, then 2 * 3 + 1 = 7. The first size never
    // affects the result.
    for (int dimension = 0; dimension < std::min<int>(position.size(), kMaxDimensions); ++dimension)
        index = index * m_sizes[dimension] + position[dimension];
    return index;
}

QList<int> SoapArray::positionOf(int linearIndex) const
{
    QList<int> position;
    // Reverses linearIndex() from the last dimension on: with sizes 4 and 3, index 7 gives 7 % 3 =
    // 1, then 7 / 3 = 2, hence {2, 1}.
    for (int dimension = m_dimensions - 1; dimension > 0; --dimension) {
        // A size may be 0 or kNoSize, and dividing by 0 must not happen.
        const int size = std::max(m_sizes[dimension], 1);
        position.prepend(linearIndex % size);
        linearIndex /= size;
    }
    position.prepend(linearIndex);
    return position;
}

SoapType& SoapArray::findByPosition(int position) const
{
    const auto item = m_items.find(position);
    // A gap in the array yields empty(), and looking it up adds no entry to the map.
    return item == m_items.end() ? empty() : *item->second;
}

void SoapArray::clear()
{
    m_items.clear();
    m_lastIndex = 0;
    m_itemType = Other;
    m_dimensions = kUnsetDimensions;
    m_sizes = {};
}

QString SoapArray::arraySizeString() const
{
    if (m_sizes[0] == kNoSize)
        return "[]";
    // The number of dimensions is -1 after clear(), hence the minimum of one. Sizes 4 and 3 give
    // "[4,3]".
    return '[' + joinNumbers({m_sizes.begin(), m_sizes.begin() + std::max(m_dimensions, 1)}, ",") + ']';
}

QString SoapArray::arrayTypeString() const
{
    if (m_itemType != Array)
        return typeToName(m_itemType);

    QString sizes;
    // Arrays within arrays are followed through the first item of each level, which speaks for its
    // siblings. An array of size 2 that holds arrays of size 3 collects "[2][3]", and the type
    // name of the innermost item goes in front.
    for (const SoapArray* level = this; !level->m_items.empty();) {
        sizes += level->arraySizeString();
        const SoapType& first = *level->m_items.begin()->second;
        level = dynamic_cast<const SoapArray*>(&first);
        if (!level)
            return first.typeName() + sizes;
    }
    // Reached when a level has no items and so nothing to take a type name from; Int fills in.
    return typeToName(Int) + sizes;
}

QDomElement SoapArray::toDomElement(QDomDocument document) const
{
    QDomElement element = createElement(document);
    setQualifiedAttribute(element, kSchemaInstanceUri, "type", "xsd:Array");
    setQualifiedAttribute(element, kSoapEncodingUri, "arrayType", "xsd:" + arrayTypeString());
    for (const auto& [index, item] : m_items) {
        QDomElement itemElement = item->toDomElement(document);
        itemElement.setTagName("item");
        // Each item states its place, since the gaps of a sparse array could not be told from the
        // order alone. With sizes 4 and 3, index 7 is written as "[2,1]".
        setQualifiedAttribute(itemElement, kSoapEnvelopeUri, "position",
                              '[' + joinNumbers(positionOf(index), ",") + ']');
        element.appendChild(itemElement);
    }
    return element;
}

bool SoapArray::parse(const QDomNode& node)
{
    const QDomElement element = node.toElement();
    if (element.isNull() || soapTypeAttribute(element, "array") != "array")
        return false;

    // A node that is no array leaves the old items in place. A failure from here on leaves those
    // read so far.
    m_items.clear();
    // Wider than the map's key, so that counting past the largest int is caught by the check below
    // and does not overflow.
    qint64 position = 0;
    for (QDomNode child = element.firstChild(); !child.isNull(); child = child.nextSibling()) {
        if (child.isComment())
            continue;
        auto item = SoapTypeFactory::instance().soapType(child);
        if (child.toElement().hasAttribute("position"))
            position = readPosition(child.toElement().attribute("position"));
        if (!item || position > std::numeric_limits<int>::max())
            return false;
        // An item without a position follows the one before it: after "[3]" comes 4.
        m_items[int(position++)] = std::move(item);
    }
    takeNameOf(element);
    return true;
}

void SoapArrayIterator::pos(int* index0, int* index1, int* index2, int* index3, int* index4) const
{
    // One entry for each of the kMaxDimensions, so `position` cannot run past the end. At the end
    // of the array pos() is 0, and the indices come out as zeros.
    int* const outputs[] = {index0, index1, index2, index3, index4};
    const QList<int> position = m_array->positionOf(pos());
    for (qsizetype dimension = 0; dimension < position.size(); ++dimension) {
        if (outputs[dimension])
            *outputs[dimension] = position[dimension];
    }
}

SoapArrayIterator& SoapArrayIterator::operator++()
{
    // At the end this does nothing, because advancing a map's end iterator is undefined.
    if (!atEnd())
        ++m_position;
    return *this;
}

} // namespace ARVO_Brisav4
