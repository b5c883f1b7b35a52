#pragma once

#include <cstdint>

namespace Engine::UI {

class RectTransform;

/// A layout controller whose inputs can change without anyone telling it (its own size,
/// its parent's, which children are active). The rebuilder compares its signature once a
/// frame and runs its layout only when the signature moved.
class LayoutWatcher {
public:
    virtual ~LayoutWatcher() = default;
    virtual uint64_t LayoutInputSignature() const = 0;
    virtual RectTransform* WatchedRect() const = 0;

protected:
    void Watch();
    void Unwatch();

private:
    friend class LayoutRebuilder;
    uint64_t _lastSignature = 0;
};

} // namespace Engine::UI
