/*
 * Keeps named values in a flat vector of entries and searches it from the front, so each lookup
 * costs time in proportion to the count. Writes go through SetValueForKey, which keeps keys unique
 * and never stores an invalid value; equality and lookups rest on both rules. The typed getters
 * sit on the abstract GetValueForKey, so they work for other dictionaries too.
 */
#include <arvo/Dictionary.h>

#include <algorithm>
#include <ostream>

namespace Arvo {

namespace {

// The accessor reports through `ok` whether the value converts, so an absent key, which gives an
// invalid value, ends in the fallback as well.
template <typename T>
T valueOr(const Value& value, T (Value::*accessor)(bool*) const, T fallback)
{
    bool ok = false;
    const T result = (value.*accessor)(&ok);
    return ok ? result : fallback;
}

} // namespace

bool IReadableDictionary::GetBool(std::string_view key, bool fallback) const
{
    return valueOr(GetValueForKey(key), &Value::AsBool, fallback);
}

int IReadableDictionary::GetInt(std::string_view key, int fallback) const
{
    // AsInt rounds, so a stored 2.6 comes back as 3; a number outside the range of int gives the
    // fallback.
    return valueOr(GetValueForKey(key), &Value::AsInt, fallback);
}

double IReadableDictionary::GetDouble(std::string_view key, double fallback) const
{
    return valueOr(GetValueForKey(key), &Value::AsDouble, fallback);
}

std::string IReadableDictionary::GetString(std::string_view key, std::string_view fallback) const
{
    const Value value = GetValueForKey(key);
    // A value that is not text gives the fallback: a stored 5 is not turned into "5".
    return value.AsCStr() ? value.StringRepr() : std::string(fallback);
}

void IWritableDictionary::AddEntriesFromDictionary(const IReadableDictionary& other)
{
    struct Copier : Applier
    {
        IWritableDictionary* target = nullptr;

        bool operator()(const std::string& key, const Value& value) override
        {
            target->SetValueForKey(key, value);
            return true;
        }
    } copier;
    copier.target = this;
    other.Apply(copier);
}

Dictionary::Dictionary(std::initializer_list<Entry> entries)
{
    // Of two entries with the same key the later value wins, at the place of the first.
    for (const auto& [key, value] : entries)
        SetValueForKey(key, value);
}

Value Dictionary::GetValueForKey(std::string_view key) const
{
    const auto entry = std::ranges::find(m_entries, key, &Entry::first);
    return entry != m_entries.end() ? entry->second : Value();
}

bool Dictionary::Apply(Applier& applier, Order) const
{
    // all_of stops at the first entry for which the applier returns false.
    return std::ranges::all_of(m_entries, [&](const Entry& entry) { return applier(entry.first, entry.second); });
}

void Dictionary::SetValueForKey(std::string_view key, Value value)
{
    if (!value.IsValid())
        RemoveValueForKey(key);
    else if (const auto entry = std::ranges::find(m_entries, key, &Entry::first); entry != m_entries.end())
        entry->second = std::move(value);
    else
        m_entries.emplace_back(key, std::move(value));
}

void Dictionary::RemoveValueForKey(std::string_view key)
{
    if (const auto entry = std::ranges::find(m_entries, key, &Entry::first); entry != m_entries.end())
        m_entries.erase(entry);
}

bool Dictionary::operator==(const Dictionary& other) const
{
    // Since keys are unique, equal counts and a match for each entry here leave no room for extra
    // keys in `other`. An absent key gives an invalid value, which equals no stored one.
    return Count() == other.Count() && std::ranges::all_of(m_entries, [&](const Entry& entry) {
               return other.GetValueForKey(entry.first) == entry.second;
           });
}

std::ostream& operator<<(std::ostream& stream, const Dictionary& dictionary)
{
    return stream << Value(dictionary);
}

} // namespace Arvo
