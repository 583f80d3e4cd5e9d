// SlotMap: values addressed by (index, generation) keys that go stale when their value is erased.
// A stale or made-up key finds nothing and is never turned into a dangling reference; a freed index is
// reused (last freed first, so the same sequence of calls always hands out the same keys) with a new
// generation. Pointers returned by Find stay valid until the next Insert.
#pragma once

#include <cstdint>
#include <utility>
#include <vector>

namespace snoot::internal {

template <class T>
class SlotMap {
  public:
    struct Key {
        uint32_t index = 0;
        uint32_t generation = 0;
    };

    Key Insert(T value) {
        uint32_t index;
        if (!_free.empty()) {
            index = _free.back();
            _free.pop_back();
        } else {
            index = static_cast<uint32_t>(_slots.size());
            _slots.emplace_back();
        }
        Slot& slot = _slots[index];
        slot.value = std::move(value);
        slot.live = true;
        ++_size;
        return {index, slot.generation};
    }

    T* Find(uint32_t index, uint32_t generation) {
        if (index >= _slots.size()) return nullptr;
        Slot& slot = _slots[index];
        return slot.live && slot.generation == generation ? &slot.value : nullptr;
    }
    const T* Find(uint32_t index, uint32_t generation) const {
        return const_cast<SlotMap*>(this)->Find(index, generation);
    }

    bool Erase(uint32_t index, uint32_t generation) {
        if (Find(index, generation) == nullptr) return false;
        Slot& slot = _slots[index];
        slot.value = T{};
        slot.live = false;
        // Generation 0 marks null keys, so the counter skips it when it wraps.
        if (++slot.generation == 0) slot.generation = 1;
        _free.push_back(index);
        --_size;
        return true;
    }

    // Calls fn(Key, T&) for every live value in index order.
    template <class Fn>
    void ForEach(Fn&& fn) {
        for (uint32_t i = 0; i < _slots.size(); ++i) {
            if (_slots[i].live) fn(Key{i, _slots[i].generation}, _slots[i].value);
        }
    }

    size_t Size() const { return _size; }

  private:
    struct Slot {
        T value{};
        uint32_t generation = 1;
        bool live = false;
    };
    std::vector<Slot> _slots;
    std::vector<uint32_t> _free;
    size_t _size = 0;
};

}  // namespace snoot::internal
