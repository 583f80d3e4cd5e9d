// RasterCache: the renderer's cache of rasterised pictures and texts, keyed by what was rasterised.
//
// An entry is dropped when the thing it was made from is gone (its watch expired), when it has not been used
// for `dropUnusedAfterFrames`, when it was used in one frame only and then not again for a while (the
// in-between steps of a tween or a spin are never asked for again), and least recently used first when the
// cache holds more bytes than its budget. A key that is asked for again after it was dropped as a one-frame
// entry recurs (the steps of a looping pulse): it is kept from then on like any reused entry, so a loop is
// rasterised in its first rounds only.
#pragma once

#include <algorithm>
#include <cstddef>
#include <memory>
#include <unordered_map>
#include <unordered_set>
#include <vector>

namespace snoot::internal {

template <class Key, class Value, class Hash>
class RasterCache {
  public:
    struct Entry {
        Value value;
        std::weak_ptr<const void> watch;  // empty for entries that need no watching (texts)
        bool watched = false;
        bool recurring = false;  // made again after it was dropped as a one-frame entry
        bool ahead = false;      // made before it was shown: its first use is the frame that shows it
        size_t bytes = 0;
        long firstUsed = 0, lastUsed = 0;
    };

    // Long enough for a pulse or a bob of up to two and a half seconds to come round while its steps are
    // still kept, so a loop is rasterised in its first round only.
    static constexpr long kOneFrameGrace = 150;

    // The live entry for `key`, marked used in `frame`; null when absent or its source is gone.
    Entry* Find(const Key& key, long frame) {
        auto it = _entries.find(key);
        if (it == _entries.end()) return nullptr;
        if (it->second.watched && it->second.watch.expired()) {
            Erase(it);
            return nullptr;
        }
        Entry& e = it->second;
        if (e.ahead) {  // from now on as if it had been made by the frame that shows it first
            e.ahead = false;
            e.firstUsed = frame;
        }
        e.lastUsed = frame;
        return &e;
    }

    // Whether `key` has an entry, without counting that as a use.
    bool Contains(const Key& key) const { return _entries.count(key) > 0; }

    Entry& Insert(const Key& key, Value value, size_t bytes, long frame, std::weak_ptr<const void> watch = {},
                  bool watched = false) {
        auto it = _entries.find(key);
        if (it != _entries.end()) Erase(it);
        bool recurring = _dropped.count(Hash{}(key)) > 0;
        Entry e{std::move(value), std::move(watch), watched, recurring, false, bytes, frame, frame};
        _bytes += bytes;
        return _entries.emplace(key, std::move(e)).first->second;
    }

    // Counts `bytes` more held by an entry (a copy made of its raster later).
    void AddBytes(Entry& e, size_t bytes) {
        e.bytes += bytes;
        _bytes += bytes;
    }

    // Drops what is stale as of `frame` and trims the cache to its budget.
    void Sweep(long frame, long dropUnusedAfterFrames, size_t budgetBytes) {
        for (auto it = _entries.begin(); it != _entries.end();) {
            const Entry& e = it->second;
            long idle = frame - e.lastUsed;
            bool oneFrame = e.firstUsed == e.lastUsed && !e.recurring && idle > kOneFrameGrace;
            bool stale = (e.watched && e.watch.expired()) || idle > dropUnusedAfterFrames || oneFrame;
            if (!stale) {
                ++it;
                continue;
            }
            if (oneFrame && !(e.watched && e.watch.expired())) {
                if (_dropped.size() >= kMaxDropped) _dropped.clear();  // a long spin: start over
                _dropped.insert(Hash{}(it->first));
            }
            it = Erase(it);
        }
        if (_bytes <= budgetBytes) return;
        std::vector<std::pair<long, const Key*>> byAge;
        byAge.reserve(_entries.size());
        for (auto& [key, e] : _entries) byAge.push_back({e.lastUsed, &key});
        std::sort(byAge.begin(), byAge.end(), [](const auto& x, const auto& y) { return x.first < y.first; });
        std::vector<Key> victims;
        size_t bytes = _bytes;
        for (auto& [used, key] : byAge) {
            if (bytes <= budgetBytes || used >= frame) break;  // never drop what this frame drew
            bytes -= _entries.find(*key)->second.bytes;
            victims.push_back(*key);
        }
        for (const Key& k : victims) Erase(_entries.find(k));
    }

    void Clear() {
        _entries.clear();
        _dropped.clear();
        _bytes = 0;
    }
    size_t Count() const { return _entries.size(); }
    size_t Bytes() const { return _bytes; }

  private:
    using Map = std::unordered_map<Key, Entry, Hash>;
    typename Map::iterator Erase(typename Map::iterator it) {
        _bytes -= it->second.bytes;
        return _entries.erase(it);
    }

    static constexpr size_t kMaxDropped = 16384;

    Map _entries;
    std::unordered_set<size_t> _dropped;  // hashes of keys dropped as one-frame entries
    size_t _bytes = 0;
};

}  // namespace snoot::internal
