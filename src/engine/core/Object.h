#pragma once

#include <atomic>
#include <cstdint>
#include <string>
#include <string_view>

namespace Engine {

class Object;
template <class T>
class Ref;
template <class T>
class Weak;

namespace Detail {

/// Outlives its object so that weak references can tell that it was freed.
struct WeakBlock {
    std::atomic<uint32_t> Count{1};
    std::atomic<Object*> Target{nullptr};

    void Retain() noexcept { Count.fetch_add(1, std::memory_order_relaxed); }
    void Release() noexcept;
};

} // namespace Detail

/// The base of everything that Ref and Weak can point at.
///
/// Storage is reference counted but never freed inside a frame: when the last strong
/// reference goes, the object waits in the collector until FreePending() runs between
/// frames. So `this` and `T&` parameters stay good for the whole frame, whatever the
/// object's logic does to itself meanwhile.
class Object {
public:
    Object() noexcept;
    /// A copy is a new object: it shares no counts, weak block or queue place.
    Object(const Object&) noexcept;
    Object& operator=(const Object&) noexcept { return *this; }
    virtual ~Object();

    /// The text form; by default the class name.
    virtual std::string ToString() const;

    /// The most derived class's name without namespace or template arguments.
    std::string_view ClassName() const;

    /// The number of strong references; for diagnostics and tests.
    uint32_t StrongCount() const noexcept { return _strong.load(std::memory_order_relaxed); }

    /// Objects allocated and not yet freed, and objects waiting to be freed.
    static int64_t LiveCount() noexcept;
    static int64_t PendingCount() noexcept;

    /// Frees every object whose last strong reference went; call only between frames.
    /// Returns how many were freed.
    static int64_t FreePending();

protected:
    /// The second phase of construction, run by New<T> once the most derived
    /// constructor has finished, while New still holds the object.
    virtual void OnConstructed() {}

    /// A virtual copy of the most derived class; supplied by Cloneable<>.
    virtual Ref<Object> CloneObject() const;

    /// Runs on a fresh clone, after the copy constructor, before Clone returns it.
    virtual void OnCloned() {}

private:
    template <class T>
    friend class Ref;
    template <class T>
    friend class Weak;
    template <class T, class... A>
    friend Ref<T> New(A&&...);
    template <class T>
    friend Ref<T> Clone(const T&);
    template <class D, class B>
    friend class Cloneable;

    void Retain() const noexcept { _strong.fetch_add(1, std::memory_order_relaxed); }
    void Release() const noexcept;
    Detail::WeakBlock* WeakBlockOf() const;

    mutable std::atomic<uint32_t> _strong{0};
    mutable std::atomic<Detail::WeakBlock*> _weak{nullptr};
    mutable std::atomic<bool> _queued{false};
};

/// Defers work that would destroy something still running (a routine frame, say) to the
/// next FreePending().
void DeferUntilFrameEnd(void (*fn)(void*), void* context);

/// A class name from the platform's type information, without namespace or templates.
std::string_view ShortTypeName(const std::type_info& type);

/// The full demangled name of a type, namespaces joined by "::".
std::string FullTypeName(const std::type_info& type);

} // namespace Engine
