#pragma once

#include "framework/flow/Flow.h"

#include <functional>

namespace Engine {
class Camera;
}
namespace Engine::UI {
class RectTransform;
}
namespace Tech::Vexel {
class Physical2D;
}

namespace Client::Activities::Activities2D {

/// Makes a 2D object follow the pointer its game's input pass hands out while the child drags
/// it (the game is the object's scope, whose `ActivityPointerSource` it is; an object of no
/// game is refused), keeping the offset it had from the pointer the game last read when the
/// drag began, so the object does not jump. A world object moves in the world (through the
/// given camera, else the world's render camera); a canvas element moves by its anchored
/// position in its parent.
/// A drag ends when the button is released (the forms with a release callback), when its
/// transient is deleted, or when the application loses the focus. Sorting and where the object
/// lands are the caller's.
class SpriteDrag {
public:
    /// Until the release; `onReleased` runs when the returned drag ends (released, deleted, or
    /// the focus lost) while the object still stands in its scene, and not when the object was
    /// deleted or lost its scene object.
    static Engine::Ref<Tech::Flow::Transient> AttachToMouse(Tech::Vexel::Physical2D& physical,
                                                            std::function<void()> onReleased,
                                                            Engine::Camera* camera = nullptr);
    /// Until `dragTransient` is deleted.
    static void AttachToMouse(Tech::Vexel::Physical2D& physical, Tech::Flow::Transient& dragTransient,
                              Engine::Camera* camera = nullptr);
    static Engine::Ref<Tech::Flow::Transient> AttachToMouseWithRect(Tech::Vexel::Physical2D& physical,
                                                                    Engine::UI::RectTransform& rect,
                                                                    std::function<void()> onReleased);
    /// The canvas element follows the pointer of the physical's game until `dragTransient` is
    /// deleted.
    static void AttachToMouseWithRect(Tech::Vexel::Physical2D& physical, Tech::Flow::Transient& dragTransient,
                                      Engine::UI::RectTransform& targetRect);

    /// Depth of the pointer's world point in front of the camera.
    static constexpr float PointerDepth = 10;
};

} // namespace Client::Activities::Activities2D
