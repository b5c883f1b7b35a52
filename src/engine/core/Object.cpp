/*
 * Manages the life of counted objects: the last Release queues an object instead of deleting it,
 * and FreePending later runs deferred work and deletes what is still unreferenced. Lock guards the
 * two queues, while the swap lists belong to the running FreePending, which must therefore not be
 * called again from a destructor, from deferred work or from a second thread. Type names and
 * subscription numbers are made here too.
 */
#include "engine/core/Object.h"
#include "engine/core/TypeIndexNames.h"

#include "engine/core/Ref.h"

#include <cxxabi.h>

#include <memory>
#include <mutex>
#include <typeindex>
#include <unordered_map>
#include <vector>

namespace Engine {

namespace {

struct Deferred {
    void (*Fn)(void*);
    void* Context;
};

struct Collector {
    std::mutex Lock;
    std::vector<const Object*> Pending;
    std::vector<Deferred> Work;
    std::vector<const Object*> Swap;
    std::vector<Deferred> SwapWork;
};

// Never deleted, so objects released while statics are torn down still find a queue.
Collector& TheCollector() {
    static Collector* collector = new Collector();
    return *collector;
}

std::atomic<int64_t> g_live{0};

} // namespace

void Detail::WeakBlock::Release() noexcept {
    if (Count.fetch_sub(1, std::memory_order_acq_rel) == 1)
        delete this;
}

Object::Object() noexcept { g_live.fetch_add(1, std::memory_order_relaxed); }

Object::Object(const Object&) noexcept : Object() {}

Object::~Object() {
    if (auto* block = _weak.load(std::memory_order_acquire)) {
        // The block can outlive the object, so its target is cleared before the object gives up
        // its share.
        block->Target.store(nullptr, std::memory_order_release);
        block->Release();
    }
    g_live.fetch_sub(1, std::memory_order_relaxed);
}

std::string Object::ToString() const { return std::string(ClassName()); }

std::string_view Object::ClassName() const { return ShortTypeName(typeid(*this)); }

Ref<Object> Object::CloneObject() const {
    throw InvalidOperationError(std::string(ClassName()) + " cannot be cloned");
}

void Object::Release() const noexcept {
    if (_strong.fetch_sub(1, std::memory_order_acq_rel) != 1)
        return;
    // An object revived and released again before FreePending runs is already queued; a second
    // entry would delete it twice.
    if (_queued.exchange(true, std::memory_order_acq_rel))
        return;
    auto& c = TheCollector();
    std::lock_guard lock(c.Lock);
    c.Pending.push_back(this);
}

Detail::WeakBlock* Object::WeakBlockOf() const {
    auto* block = _weak.load(std::memory_order_acquire);
    if (block)
        return block;
    auto* fresh = new Detail::WeakBlock();
    fresh->Target.store(const_cast<Object*>(this), std::memory_order_relaxed);
    // Two threads may both make a block. The loser's exchange fails and loads the winner's into
    // `block`, so both return the same one.
    if (_weak.compare_exchange_strong(block, fresh, std::memory_order_acq_rel))
        return fresh;
    delete fresh;
    return block;
}

int64_t Object::LiveCount() noexcept { return g_live.load(std::memory_order_relaxed); }

int64_t Object::PendingCount() noexcept {
    auto& c = TheCollector();
    std::lock_guard lock(c.Lock);
    return static_cast<int64_t>(c.Pending.size());
}

int64_t Object::FreePending() {
    auto& c = TheCollector();
    int64_t freed = 0;
    // Freeing one object can release the last reference to others: repeat until quiet.
    for (;;) {
        {
            std::lock_guard lock(c.Lock);
            if (c.Pending.empty() && c.Work.empty())
                break;
            c.Swap.swap(c.Pending);
            c.SwapWork.swap(c.Work);
        }
        // Run outside the lock, because work and destructors may queue more and the mutex is not
        // recursive. Work goes first, while this round's objects still exist.
        for (auto& work : c.SwapWork)
            work.Fn(work.Context);
        c.SwapWork.clear();
        for (const Object* object : c.Swap) {
            // Cleared so that an object kept below can be queued again at its next last release.
            object->_queued.store(false, std::memory_order_release);
            // Revived during the frame by someone who still had the raw object: keep it.
            if (object->_strong.load(std::memory_order_acquire) != 0)
                continue;
            delete object;
            ++freed;
        }
        c.Swap.clear();
    }
    return freed;
}

void DeferUntilFrameEnd(void (*fn)(void*), void* context) {
    auto& c = TheCollector();
    std::lock_guard lock(c.Lock);
    c.Work.push_back({fn, context});
}

std::string FullTypeName(const std::type_info& type) { return FullTypeName(std::type_index(type)); }

std::string FullTypeName(std::type_index type) {
    int status = 0;
    std::unique_ptr<char, void (*)(void*)> demangled(
        abi::__cxa_demangle(type.name(), nullptr, nullptr, &status), std::free);
    return status == 0 && demangled ? std::string(demangled.get()) : std::string(type.name());
}

std::string_view ShortTypeName(const std::type_info& type) { return ShortTypeName(std::type_index(type)); }

std::string_view ShortTypeName(std::type_index type) {
    // One cache per thread needs no lock. Map nodes do not move, so a returned view stays valid
    // until its thread ends.
    thread_local std::unordered_map<std::type_index, std::string> cache;
    auto [it, inserted] = cache.try_emplace(type);
    if (inserted) {
        std::string full = FullTypeName(type);
        // Drop template arguments, then the namespaces.
        int depth = 0;
        // With the arguments left in, the search for the last "::" could land inside them:
        // "Engine::Ref<Engine::Node>" becomes "Engine::Ref", then "Ref".
        std::string plain;
        for (char ch : full) {
            if (ch == '<')
                ++depth;
            else if (ch == '>')
                --depth;
            else if (depth == 0)
                plain += ch;
        }
        auto colon = plain.rfind("::");
        it->second = colon == std::string::npos ? plain : plain.substr(colon + 2);
    }
    return it->second;
}

} // namespace Engine

namespace Engine::Detail {
void ThrowEmptyRef(const char* what) { throw NullReferenceError(what); }
} // namespace Engine::Detail

namespace Engine::Detail {
uint64_t NextSubscriptionId() noexcept {
    // Starts at 1 because a Subscription with Id 0 tests false. All events share the counter, so
    // one event's subscription matches nothing in another.
    static std::atomic<uint64_t> next{1};
    return next.fetch_add(1, std::memory_order_relaxed);
}
} // namespace Engine::Detail
