/*
 * index_ maps each key to its slot in entries_, so lookups hash while enumeration follows the
 * order in which keys were first stored.
 */
#include "TextDictionary.h"

std::string TextDictionary::lookup(const std::string &key, const std::string &fallback) const
{
    const auto found = index_.find(key);
    return found == index_.end() ? fallback : entries_[found->second].second;
}

void TextDictionary::setValue(const std::string &key, std::string value)
{
    // A new key is appended at the end. An existing key keeps its position, and only its value is
    // replaced.
    const auto [found, added] = index_.try_emplace(key, entries_.size());
    if (added)
        entries_.emplace_back(key, std::move(value));
    else
        entries_[found->second].second = std::move(value);
}

std::string *TextDictionary::find(const std::string &key)
{
    const auto found = index_.find(key);
    return found == index_.end() ? nullptr : &entries_[found->second].second;
}
