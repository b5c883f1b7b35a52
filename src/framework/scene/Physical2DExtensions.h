#pragma once

#include "framework/flow/Flow.h"

#include <glm/vec3.hpp>

#include <cstdint>

namespace Engine {
class SceneObject;
}

namespace Tech::Vexel {

class Physical2D;

/// Sorting orders of flat scenes (on sprite renderers and world-space texts) and the small
/// interpolations of 2D wrappers. It remembers the highest and the lowest order it has set or
/// registered since the last reset, so that a wrapper can be brought in front of everything.
class Physical2DExtensions {
public:
    static int32_t HighestLayer() noexcept;
    static int32_t LowestLayer() noexcept;
    static void ResetSortingOrderBackAndFront() noexcept;
    static void RegisterSortingOrder(int32_t order) noexcept;
    static void RegisterLayers(Physical2D& physical);
    static void RegisterLayers(Engine::SceneObject& sceneNode);
    /// Gives the object `target` and each child at index i its parent's order + i + 1, down the
    /// hierarchy. A missing object does nothing.
    static void ForceSetSortingLayer(Physical2D& physical, int32_t target);
    static void ForceSetSortingLayer(Engine::SceneObject* sceneNode, int32_t target);
    static void SetSortingLayerTo(Physical2D& physical, int32_t target);
    /// Adds `layers` to the object's orders and layers + i + 1 to the child at index i, down the
    /// hierarchy.
    static void ModifySortingLayer(Physical2D& physical, int32_t layers);
    static void ModifySortingLayer(Engine::SceneObject& sceneNode, int32_t layers);
    /// The smallest 32-bit integer when nothing below carries an order.
    static int32_t GetHighestSortingOrder(Physical2D& physical);
    static int32_t GetHighestSortingOrder(Engine::SceneObject& sceneNode);
    /// The largest 32-bit integer when nothing below carries an order.
    static int32_t GetLowestSortingOrder(Physical2D& physical);
    static int32_t GetLowestSortingOrder(Engine::SceneObject& sceneNode);
    static void BringToFront(Physical2D& physical);
    static void SendToBack(Physical2D& physical);
    static void BringToFrontOf(Physical2D& physical, Physical2D& other);
    static void SendBehindOf(Physical2D& physical, Physical2D& other);

    /// Started at once, as a dependant of the wrapper. Each frame moves from where the object
    /// is by the elapsed share of the duration; it ends exactly at the target.
    static Engine::Ref<Flow::Transient> LerpPosition(Physical2D& physical, glm::vec3 target, float seconds);
    /// Not started: the caller runs or yields it.
    static Flow::Routine LerpRotation(Engine::Ref<Physical2D> physical, float degrees, float seconds);
    static Flow::Routine LerpScale(Engine::Ref<Physical2D> physical, glm::vec3 target, float seconds);
};

} // namespace Tech::Vexel
