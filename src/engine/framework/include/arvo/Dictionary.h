#pragma once

#include <arvo/Value.h>

#include <cstddef>
#include <initializer_list>
#include <iosfwd>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace Arvo {

class IDictionary
{
public:
    virtual ~IDictionary() = default;
    virtual std::size_t Count() const = 0;
    bool Empty() const { return Count() == 0; }
};

class IReadableDictionary : public IDictionary
{
public:
    class Applier
    {
    public:
        virtual ~Applier() = default;
        /// Returns whether the visit goes on.
        virtual bool operator()(const std::string& key, const Value& value) = 0;
    };

    enum class Order { Insertion = 0 };

    /// Invalid when the key is absent.
    virtual Value GetValueForKey(std::string_view key) const = 0;
    /// False when the applier ended the visit.
    virtual bool Apply(Applier& applier, Order order = Order::Insertion) const = 0;

    // The fallback stands in for a value that is absent or of another kind.
    bool GetBool(std::string_view key, bool fallback) const;
    int GetInt(std::string_view key, int fallback) const;
    double GetDouble(std::string_view key, double fallback) const;
    std::string GetString(std::string_view key, std::string_view fallback = {}) const;
};

class IWritableDictionary : public IReadableDictionary
{
public:
    /// A key that is already there keeps its place. An invalid value removes the key.
    virtual void SetValueForKey(std::string_view key, Value value) = 0;
    virtual void RemoveValueForKey(std::string_view key) = 0;
    /// The added entries win.
    void AddEntriesFromDictionary(const IReadableDictionary& other);
};

/// Parameters by name, in the order of insertion. A plain value, meant for some hundreds of keys at most.
class Dictionary final : public IWritableDictionary
{
public:
    using Entry = std::pair<std::string, Value>;

    Dictionary() = default;
    Dictionary(std::initializer_list<Entry> entries);

    std::size_t Count() const override { return m_entries.size(); }
    Value GetValueForKey(std::string_view key) const override;
    bool Apply(Applier& applier, Order order = Order::Insertion) const override;
    void SetValueForKey(std::string_view key, Value value) override;
    void RemoveValueForKey(std::string_view key) override;

    auto begin() const { return m_entries.begin(); }
    auto end() const { return m_entries.end(); }

    /// The order of the keys does not matter.
    bool operator==(const Dictionary& other) const;

private:
    std::vector<Entry> m_entries;
};

std::ostream& operator<<(std::ostream& stream, const Dictionary& dictionary);

} // namespace Arvo
