#pragma once

#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

// Text keys to text values, enumerated in the order in which each key was
// first stored.
class TextDictionary
{
public:
    bool hasKey(const std::string &key) const { return index_.contains(key); }
    // The value under `key`, or `fallback` when there is none.
    std::string lookup(const std::string &key, const std::string &fallback) const;
    void setValue(const std::string &key, std::string value);
    // The stored value under `key`, to change in place; nullptr when absent.
    std::string *find(const std::string &key);

    size_t count() const { return entries_.size(); }
    const std::string &key(size_t i) const { return entries_[i].first; }
    const std::string &value(size_t i) const { return entries_[i].second; }

private:
    std::vector<std::pair<std::string, std::string>> entries_;
    std::unordered_map<std::string, size_t> index_;
};
