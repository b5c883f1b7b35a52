#pragma once

#include "engine/camera/VirtualCamera.h"
#include "engine/physics/Collider.h"

namespace Engine {

class Collider;

/// Keeps a virtual camera inside a volume: a collider (a box, usually), or a box given in world
/// coordinates when there is no collider. The camera's position is moved to the nearest point
/// of the volume; with damping the correction comes in over that many seconds.
class CameraConfiner : public Cloneable<CameraConfiner, CameraExtension> {
public:
    enum class Mode : int32_t { Confine2D = 0, Confine3D = 1 };

    Collider* BoundingVolume() const { return _volume.Get(); }
    void SetBoundingVolume(Collider* collider) { _volume = Weak<Collider>(collider); }
    /// A box of world coordinates, used when no collider is set.
    void SetBox(glm::vec3 min, glm::vec3 max);
    bool HasVolume() const { return _volume.Get() || _hasBox; }

    /// In 2D mode only the camera's own x and y (across its view) are confined.
    Mode ConfineMode = Mode::Confine3D;
    float Damping = 0;

    /// The nearest point of the volume, or the point itself when inside or with no volume.
    glm::vec3 ConfinePoint(glm::vec3 point) const;
    /// Whether the camera was moved at its last update.
    bool CameraWasDisplaced() const { return _displaced; }

    void Apply(VirtualCamera& camera, CameraState& state, float deltaTime) override;
    int Order() const override { return -10; }

protected:
    void Read(TemplateReader& reader) override;
    void RemapReferences(ReferenceRemap& remap) override;

private:
    Weak<Collider> _volume;
    bool _hasBox = false;
    glm::vec3 _min{0}, _max{0};
    glm::vec3 _correction{0};
    bool _displaced = false;
};

} // namespace Engine
