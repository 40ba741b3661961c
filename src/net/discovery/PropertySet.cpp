/*
 * Stores discovery properties in a sorted map and turns them into one line of text and back.
 * ToText adds no escaping, so a set survives the trip through Parse only when it is not empty and
 * its keys and values hold neither ';' nor '='; Set does not check for these. Difference and Merge
 * work as a pair: merging the result of Difference back in gives this set every pair of the other.
 */
#include "net/discovery/PropertySet.h"

namespace hexalume::net {

bool PropertySet::Set(const std::string& key, const std::string& value) {
    if (key.empty() || value.empty()) {
        return false;
    }
    m_pairs[key] = value;
    return true;
}

bool PropertySet::Get(const std::string& key, std::string& value) const {
    const auto found = m_pairs.find(key);
    if (found == m_pairs.end()) {
        return false;
    }
    value = found->second;
    return true;
}

bool PropertySet::Remove(const std::string& key) {
    return m_pairs.erase(key) > 0;
}

void PropertySet::Merge(const PropertySet& other) {
    for (const auto& [key, value] : other.m_pairs) {
        m_pairs[key] = value;
    }
}

// Keys found only in this set are not reported, so a removal stays invisible: {a=1, b=2} against
// {b=3} yields {b=3}.
std::optional<PropertySet> PropertySet::Difference(const PropertySet& other) const {
    PropertySet result;
    for (const auto& [key, value] : other.m_pairs) {
        const auto found = m_pairs.find(key);
        if (found == m_pairs.end() || found->second != value) {
            result.m_pairs.emplace(key, value);
        }
    }
    if (result.m_pairs.empty()) {
        return std::nullopt;
    }
    return result;
}

std::string PropertySet::ToText() const {
    std::string text;
    for (const auto& [key, value] : m_pairs) {
        if (!text.empty()) {
            text += ';';
        }
        text += key;
        text += '=';
        text += value;
    }
    return text;
}

bool PropertySet::Parse(std::string_view text) {
    m_pairs.clear();
    enum class State { Key, Value };
    State state = State::Key;
    std::string key;
    std::string value;
    // The end of the text counts as a final terminator.
    for (std::size_t i = 0; i <= text.size(); ++i) {
        // `end` is tested apart from the character, so a zero byte inside the text is ordinary
        // data.
        const bool end = i == text.size();
        const char c = end ? '\0' : text[i];
        if (state == State::Key) {
            if (end || c == ';' || (c == '=' && key.empty())) {
                m_pairs.clear();
                return false;
            }
            if (c == '=') {
                state = State::Value;
            } else {
                key += c;
            }
        } else {
            if (c == '=') {
                m_pairs.clear();
                return false;
            }
            // An empty value passes here, though Set refuses one: "a=;b=1" stores a with an empty
            // value.
            if (end || c == ';') {
                m_pairs[key] = value;
                key.clear();
                value.clear();
                state = State::Key;
                if (end) {
                    return true;
                }
            } else {
                value += c;
            }
        }
    }
    return true;
}

}  // namespace hexalume::net
