// Lookups and random draws over collections (any type with size(), operator[] and value_type: std::vector,
// std::array, std::span, …) and dictionaries (std::map, std::unordered_map).
//
// Every draw is snoot::Engine::Current().GetRandom().Range(0, count): uniform over [0, count), and 0 when the
// count is 0. The draws share the engine's one random source, so their sequence depends on every other draw.
#pragma once

#include <algorithm>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include <snoot/engine.h>
#include <snoot/random.h>

namespace Core::Extensions {

namespace internal {
inline int DrawIndex(int count) {
    return snoot::Engine::Current().GetRandom().Range(0, count);
}
template <class C>
int CountOf(const C& collection) {
    return static_cast<int>(collection.size());
}
template <class C>
const typename C::value_type& ElementAt(const C& collection, int index) {
    if (index < 0 || index >= CountOf(collection))
        throw std::out_of_range("index " + std::to_string(index) + " is outside a collection of " +
                                std::to_string(CountOf(collection)));
    return collection[static_cast<size_t>(index)];
}
}  // namespace internal

// The value under key, or the value type's empty value (zero, no object) when the key is absent.
template <class Map>
typename Map::mapped_type Get(const Map& dict, const typename Map::key_type& key) {
    auto it = dict.find(key);
    return it == dict.end() ? typename Map::mapped_type{} : it->second;
}
// As above; a dictionary that does not exist throws std::invalid_argument (a missing key never throws).
template <class Map>
typename Map::mapped_type Get(const Map* dict, const typename Map::key_type& key) {
    if (!dict) throw std::invalid_argument("Get: there is no dictionary");
    return Get(*dict, key);
}

// (index, element) at a drawn index; an empty collection throws std::out_of_range.
template <class C>
std::pair<int, typename C::value_type> GetRandom(const C& collection) {
    const int index = internal::DrawIndex(internal::CountOf(collection));
    return {index, internal::ElementAt(collection, index)};
}

// The element at a drawn index; an empty collection throws std::out_of_range.
template <class C>
typename C::value_type GetRandomValue(const C& collection) {
    return internal::ElementAt(collection, internal::DrawIndex(internal::CountOf(collection)));
}

// A drawn index that is not in exclusive, drawing again until one is free. An empty collection gives 0 unless
// 0 is excluded. When every index the draw can yield is excluded, drawing would never end: that throws
// std::invalid_argument instead.
template <class C>
int GetRandomIndex(const C& collection, const std::vector<int>& exclusive) {
    const int count = internal::CountOf(collection);
    auto excluded = [&](int i) {
        return std::find(exclusive.begin(), exclusive.end(), i) != exclusive.end();
    };
    if (exclusive.size() >= static_cast<size_t>(std::max(count, 1))) {
        bool anyFree = false;
        for (int i = 0; i < std::max(count, 1) && !anyFree; ++i) anyFree = !excluded(i);
        if (!anyFree)
            throw std::invalid_argument("GetRandomIndex: all " + std::to_string(count) +
                                        " indices are excluded");
    }
    int index = internal::DrawIndex(count);
    while (excluded(index)) index = internal::DrawIndex(count);
    return index;
}

// Exactly count pairs (index, element) drawn without repetition; when count exceeds the collection's size,
// the entries past it stay (0, empty element). A negative count throws std::invalid_argument.
template <class C>
std::vector<std::pair<int, typename C::value_type>> GetRandomCollection(const C& collection, int count) {
    using Element = typename C::value_type;
    if (count < 0)
        throw std::invalid_argument("GetRandomCollection: negative count " + std::to_string(count));
    std::vector<int> candidates(collection.size());
    for (size_t i = 0; i < candidates.size(); ++i) candidates[i] = static_cast<int>(i);
    std::vector<std::pair<int, Element>> result(static_cast<size_t>(count),
                                                std::pair<int, Element>{0, Element{}});
    const int n = std::min(count, internal::CountOf(collection));
    for (int i = 0; i < n; ++i) {
        const int position = internal::DrawIndex(static_cast<int>(candidates.size()));
        const int index = candidates[static_cast<size_t>(position)];
        result[static_cast<size_t>(i)] = {index, collection[static_cast<size_t>(index)]};
        candidates.erase(candidates.begin() + position);
    }
    return result;
}

}  // namespace Core::Extensions
