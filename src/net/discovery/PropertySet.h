#pragma once

#include <cstddef>
#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace hexalume::net {

// Keys and values of a discovery datagram: a map from key to value text,
// sorted by key in byte order, each key once. Its text form is the pairs in
// key order as "key=value", joined by ";" ("game=HL1;numpl=2"); the empty
// set has the empty text.
class PropertySet {
  public:
    // Refused (false, nothing stored) when the key or the value is empty.
    bool Set(const std::string& key, const std::string& value);
    // False when the key is absent.
    bool Get(const std::string& key, std::string& value) const;
    bool Remove(const std::string& key);
    void Clear() { m_pairs.clear(); }
    std::size_t Count() const { return m_pairs.size(); }

    bool operator==(const PropertySet&) const = default;

    // Copies in every pair of `other`, overwriting equal keys.
    void Merge(const PropertySet& other);
    // The pairs of `other` that are absent here or have another value here;
    // nothing when there are none.
    std::optional<PropertySet> Difference(const PropertySet& other) const;

    std::string ToText() const;
    // Reads a text form: in a key, "=" ends it (an empty key fails) and ";"
    // or the end fails; in a value, ";" or the end stores the pair (a repeated
    // key overwrites) and "=" fails. So the empty text, a trailing ";", a
    // value holding "=" and a pair without "=" all fail; on failure the set
    // is emptied.
    bool Parse(std::string_view text);

    const std::map<std::string, std::string>& Pairs() const { return m_pairs; }

  private:
    std::map<std::string, std::string> m_pairs;
};

}  // namespace hexalume::net
