#pragma once

#include <cstddef>
#include <cstdint>
#include <type_traits>
#include <typeinfo>
#include <vector>

namespace Engine {

namespace Detail {

/// The answers of one kind of type test, by the most derived class of the tested object: where
/// the wanted class lies from the start of the whole object, or `Miss`. The platform's own test
/// walks the class hierarchy and compares type names as text at every step, which made it one
/// of the costliest calls of a frame.
class CastTable {
public:
    static constexpr ptrdiff_t Miss = PTRDIFF_MIN;

    /// The kept answer for `type`, or null when it was never asked.
    const ptrdiff_t* Find(const std::type_info* type) const noexcept {
        size_t mask = _entries.size() - 1;
        for (size_t i = Slot(type, mask);; i = (i + 1) & mask) {
            const Entry& entry = _entries[i];
            if (entry.Type == type)
                return &entry.Offset;
            if (!entry.Type)
                return nullptr;
        }
    }
    void Add(const std::type_info* type, ptrdiff_t offset);

private:
    struct Entry {
        const std::type_info* Type = nullptr;
        ptrdiff_t Offset = 0;
    };
    static size_t Slot(const std::type_info* type, size_t mask) noexcept {
        return size_t((uint64_t(reinterpret_cast<uintptr_t>(type)) * 0x9E3779B97F4A7C15ull) >> 40) & mask;
    }
    std::vector<Entry> _entries = std::vector<Entry>(32);
    size_t _used = 0;
};

/// Whether this is the thread that began the program, the one that keeps the tables.
bool OnCastThread() noexcept;

} // namespace Detail

/// `dynamic_cast<T*>(object)` with the answer kept for each most derived class, so that a
/// test repeated every frame costs a table look-up. The program's first thread, which runs the
/// frame, keeps the tables; other threads test as the language does. The object must be whole:
/// not inside its constructor or destructor, where its class is still or again a base.
template <class T, class S>
T* FastCast(S* object) {
    static_assert(std::is_polymorphic_v<S>, "FastCast tests polymorphic objects");
    if constexpr (std::is_base_of_v<std::remove_cv_t<T>, std::remove_cv_t<S>>) {
        return object;
    } else {
        using Whole = std::conditional_t<std::is_const_v<S>, const void, void>;
        using Bytes = std::conditional_t<std::is_const_v<S>, const char, char>;
        if (!object)
            return nullptr;
        if (!Detail::OnCastThread())
            return dynamic_cast<T*>(object);
        // Made once and kept for the whole run.
        static Detail::CastTable* table = nullptr;
        if (!table)
            table = new Detail::CastTable();
        const std::type_info* type = &typeid(*object);
        auto* whole = static_cast<Bytes*>(dynamic_cast<Whole*>(object));
        if (const ptrdiff_t* offset = table->Find(type))
            return *offset == Detail::CastTable::Miss ? nullptr : reinterpret_cast<T*>(whole + *offset);
        T* found = dynamic_cast<T*>(object);
        table->Add(type, found ? reinterpret_cast<const char*>(found) - static_cast<const char*>(whole)
                               : Detail::CastTable::Miss);
        return found;
    }
}

} // namespace Engine
