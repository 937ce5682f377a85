#pragma once

#include <algorithm>
#include <memory>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

namespace QM {

// The container behind the keyed stores: text key -> owned record, iterated in the order the
// keys were first inserted (a replaced record keeps the place of the one it replaced only when
// the caller replaces in place; erase + insert moves it to the end). Draw and callback order of
// the stores follows this order, so it must not depend on hashing.
// Deleter frees a record; Allegro's own resources (fonts, samples) pass their destroy function.
template <typename T, typename Deleter = std::default_delete<T>>
class KeyedMap {
public:
    using Owned = std::unique_ptr<T, Deleter>;
    using Entry = std::pair<std::string, Owned>;

    bool contains(const std::string& key) const { return index.count(key) != 0; }
    std::size_t size() const { return entries.size(); }
    bool empty() const { return entries.empty(); }

    // nullptr when absent.
    T* find(const std::string& key) const
    {
        auto it = index.find(key);
        return it == index.end() ? nullptr : entries[it->second].second.get();
    }

    // Inserts at the end; a record already under the key is freed and replaced in its place.
    T* insert(const std::string& key, Owned record)
    {
        T* raw = record.get();
        auto it = index.find(key);
        if (it != index.end()) {
            entries[it->second].second = std::move(record);
            return raw;
        }
        index[key] = entries.size();
        entries.emplace_back(key, std::move(record));
        return raw;
    }

    // Removes and returns the record (empty when absent).
    Owned take(const std::string& key)
    {
        auto it = index.find(key);
        if (it == index.end())
            return nullptr;
        const std::size_t at = it->second;
        Owned record = std::move(entries[at].second);
        entries.erase(entries.begin() + static_cast<std::ptrdiff_t>(at));
        index.erase(it);
        for (auto& pair : index)
            if (pair.second > at)
                --pair.second;
        return record;
    }

    void clear()
    {
        entries.clear();
        index.clear();
    }

    std::vector<std::string> keys() const
    {
        std::vector<std::string> out;
        out.reserve(entries.size());
        for (const Entry& e : entries)
            out.push_back(e.first);
        return out;
    }

    typename std::vector<Entry>::iterator begin() { return entries.begin(); }
    typename std::vector<Entry>::iterator end() { return entries.end(); }
    typename std::vector<Entry>::const_iterator begin() const { return entries.begin(); }
    typename std::vector<Entry>::const_iterator end() const { return entries.end(); }

private:
    std::vector<Entry> entries;
    std::unordered_map<std::string, std::size_t> index;
};

} // namespace QM
