#pragma once

#include "engine/scene/Component.h"

#include <vector>

namespace Engine {
class SceneObject;
}

namespace Tech::Vexel {

/// An object that several owners show each for their own reason, such as a dimming overlay that
/// stands both under a lifted popup and under a loading spinner: it is active exactly while at
/// least one owner wants it, so an owner that stops wanting it never hides it from another.
class SharedActivation : public Engine::Cloneable<SharedActivation, Engine::Component> {
public:
    SharedActivation() = default;
    /// A copy of the object starts with no owner's wish.
    SharedActivation(const SharedActivation&) : Cloneable() {}

    /// Records whether `owner` wants `object` shown, then activates it exactly while any owner does.
    static void Want(Engine::SceneObject& object, const void* owner, bool wanted);
    /// Forgets every owner's wish and hides `object`.
    static void Clear(Engine::SceneObject& object);

private:
    std::vector<const void*> _owners;
};

} // namespace Tech::Vexel
