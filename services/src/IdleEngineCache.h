#pragma once
// Engines kept idle between pages, keyed by what they were loaded with: at most one per key and `capacity` in
// all, the least recently used given up first. Loading an engine takes a while, but each holds its models, so
// a second idle engine of a key, which only pages arriving together would need, is not worth its memory.
//
// Thread-safe. Engines given up are handed back, so that the caller frees them outside any lock.
//
//   IdleEngineCache<Engine> cache(3);
//   auto engine = cache.Take("eng+fra");   // null when none is idle
//   if (!engine) engine = Load("eng+fra");
//   ... cache.Put("eng+fra", std::move(engine));

#include <algorithm>
#include <cstddef>
#include <iterator>
#include <list>
#include <memory>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

namespace QuilboServices {

template <typename Engine>
class IdleEngineCache {
public:
    using EnginePtr = std::unique_ptr<Engine>;

    explicit IdleEngineCache(std::size_t capacity)
        : capacity(capacity)
    {
    }

    EnginePtr Take(const std::string& key)
    {
        std::lock_guard lock(mutex);
        auto found = Find(key);
        if (found == idle.end())
            return nullptr;
        EnginePtr engine = std::move(found->second);
        idle.erase(found);
        return engine;
    }

    // Keeps `engine` as the most recently used; returns what no longer fits.
    [[nodiscard]] std::vector<EnginePtr> Put(const std::string& key, EnginePtr engine)
    {
        std::vector<EnginePtr> givenUp;
        std::lock_guard lock(mutex);
        if (capacity == 0 || Find(key) != idle.end()) {
            givenUp.push_back(std::move(engine));
            return givenUp;
        }
        idle.emplace_front(key, std::move(engine));
        while (idle.size() > capacity) {
            givenUp.push_back(std::move(idle.back().second));
            idle.pop_back();
        }
        return givenUp;
    }

    // The keys of the idle engines, most recently used first.
    std::vector<std::string> Keys() const
    {
        std::lock_guard lock(mutex);
        std::vector<std::string> keys;
        for (const auto& entry : idle)
            keys.push_back(entry.first);
        return keys;
    }

private:
    using Entries = std::list<std::pair<std::string, EnginePtr>>;

    typename Entries::iterator Find(const std::string& key)
    {
        return std::find_if(idle.begin(), idle.end(), [&](const auto& entry) { return entry.first == key; });
    }

    mutable std::mutex mutex;
    Entries idle;
    std::size_t capacity = 0;
};

}
