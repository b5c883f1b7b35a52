#include "engine/core/FastCast.h"

#include <pthread.h>

namespace Engine::Detail {

namespace {
/// The program's first thread, set while it starts. Until then `Known` is false and every test
/// goes the language's way.
struct FirstThread {
    pthread_t Thread = pthread_self();
    bool Known = true;
};
const FirstThread TheFirstThread;
} // namespace

bool OnCastThread() noexcept {
    return TheFirstThread.Known && pthread_equal(pthread_self(), TheFirstThread.Thread);
}

void CastTable::Add(const std::type_info* type, ptrdiff_t offset) {
    // Kept at most half full, so that a look-up ends at an empty entry after a few steps.
    if (2 * (_used + 1) > _entries.size()) {
        std::vector<Entry> old(2 * _entries.size());
        old.swap(_entries);
        _used = 0;
        for (const Entry& entry : old)
            if (entry.Type)
                Add(entry.Type, entry.Offset);
    }
    size_t mask = _entries.size() - 1;
    for (size_t i = Slot(type, mask);; i = (i + 1) & mask) {
        if (_entries[i].Type == type)
            return;
        if (!_entries[i].Type) {
            _entries[i] = {type, offset};
            ++_used;
            return;
        }
    }
}

} // namespace Engine::Detail
