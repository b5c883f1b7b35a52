#pragma once

#include <cstdint>
#include <vector>

namespace Engine {

/// The live members of one component kind, in no fixed order (removal swaps the last member
/// into the gap), for systems that
/// walk them every frame (the renderers, the canvas). A kind adds itself in OnEnable and
/// removes itself in OnDisable; both are constant time. The list holds raw pointers, which is
/// sound because a component always leaves through OnDisable before it is destroyed.
template <class T>
class ActiveList {
public:
    void Add(T& item, int32_t& slot) {
        if (slot >= 0)
            return;
        slot = static_cast<int32_t>(_items.size());
        _items.push_back({&item, &slot});
    }
    void Remove(int32_t& slot) {
        if (slot < 0)
            return;
        auto index = static_cast<size_t>(slot);
        _items[index] = _items.back();
        *_items[index].Slot = static_cast<int32_t>(index);
        _items.pop_back();
        slot = -1;
    }
    size_t Size() const noexcept { return _items.size(); }
    T& operator[](size_t index) const noexcept { return *_items[index].Item; }

    template <class F>
    void ForEach(F&& visit) const {
        for (size_t i = 0; i < _items.size(); ++i)
            visit(*_items[i].Item);
    }

private:
    struct Entry {
        T* Item;
        int32_t* Slot;
    };
    std::vector<Entry> _items;
};

} // namespace Engine
