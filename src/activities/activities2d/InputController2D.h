#pragma once

#include "engine/physics/Physics2D.h"

#include <optional>

namespace Engine {
class Camera;
class Collider2D;
} // namespace Engine

namespace Client::Activities::Activities2D {

/// The pointer of a 2D game: once a frame a point test under the pointer on the 2D activity
/// layer, whose collider's listener hears the press, the release or the hover. A pointer over
/// a canvas element that takes presses (a menu button over the board) reaches nothing below.
class InputController2D {
public:
    /// The search reaches this far, and only the 2D activity layer.
    static constexpr float RayDistance = 10000;

    /// The hit under the pointer through the camera (the game's main camera when none); none
    /// with the pointer off the screen or over the canvas.
    static std::optional<Engine::RaycastHit2D> GetRaycastHit(Engine::Camera* camera = nullptr);
    static Engine::Collider2D* GetRayCastHitCollider(Engine::Camera* camera = nullptr);
    /// The press, else the release, else the hover of this frame goes to the listener of the
    /// collider under the pointer; nothing without one.
    static void HandleMouseInput(Engine::Camera* camera = nullptr);
};

} // namespace Client::Activities::Activities2D
