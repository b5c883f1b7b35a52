/*
 * Pulls a virtual camera's position back into a collider or a world-space box. ConfinePoint finds
 * the nearest allowed point, and Apply turns the distance to it into a correction, which is damped
 * and added to the state. That correction is kept between updates, so it eases in when the camera
 * leaves the volume and eases out when it returns.
 */
#include "engine/camera/CameraConfiner.h"

#include "engine/camera/CameraDamping.h"
#include "engine/physics/Collider.h"
#include "engine/render/JsonFields.h"
#include "engine/scene/TemplateReader.h"
#include "engine/scene/Transform.h"

#include <glm/common.hpp>
#include <glm/geometric.hpp>

namespace Engine {

// The corners may come in any order: x values of 5 and -5 are stored as -5 and 5. The clamp in
// ConfinePoint needs min no greater than max.
void CameraConfiner::SetBox(glm::vec3 min, glm::vec3 max) {
    _min = glm::min(min, max);
    _max = glm::max(min, max);
    _hasBox = true;
}

// A live collider takes precedence over the box given by SetBox.
glm::vec3 CameraConfiner::ConfinePoint(glm::vec3 point) const {
    if (Collider* collider = _volume.Get(); collider && !collider->IsDestroyed()) {
        // A box is solved exactly in its own axes; the collision query is off by its margin.
        if (auto* box = dynamic_cast<BoxCollider*>(collider); box && box->OwnerOrNull()) {
            const Transform& transform = box->GetTransform();
            glm::vec3 half = box->Size() * 0.5f;
            // Works relative to the box's centre. With a size of 4 and a centre of 1 on x, a local
            // x of 5 becomes 4, is clamped to 2 and goes back as 3.
            glm::vec3 local = transform.InverseTransformPoint(point) - box->Center();
            glm::vec3 clamped = glm::clamp(local, -half, half);
            // An inside point is returned untouched, so the trip through local space adds no
            // rounding error and no false correction.
            return clamped == local ? point : transform.TransformPoint(clamped + box->Center());
        }
        return collider->ClosestPoint(point);
    }
    if (_hasBox)
        return glm::clamp(point, _min, _max);
    return point;
}

void CameraConfiner::Apply(VirtualCamera&, CameraState& state, float deltaTime) {
    glm::vec3 confined = ConfinePoint(state.Position);
    glm::vec3 wanted = confined - state.Position;
    if (ConfineMode == Mode::Confine2D) {
        // Only across the view: the camera may still move in and out.
        glm::vec3 forward = state.Forward();
        // Removes the part along the view: with forward (0, 0, 1), a wanted move of (1, 0, 3)
        // becomes (1, 0, 0).
        wanted -= forward * glm::dot(wanted, forward);
    }
    _correction = CameraDamping::Approach(_correction, wanted, Damping, deltaTime);
    // Compares the squared length, so corrections up to about 0.00001 units do not count as
    // displacement.
    _displaced = glm::dot(_correction, _correction) > 1e-10f;
    state.Position += _correction;
}

void CameraConfiner::Read(TemplateReader& reader) {
    using namespace JsonFields;
    reader.Reference("volume", _volume);
    Damping = Float(reader, "damping", Damping);
    // One corner alone is enough to set the box; the other keeps its stored value, which is zero
    // at first.
    if (Has(reader, "box-min") || Has(reader, "box-max"))
        SetBox(Vec3(reader, "box-min", _min), Vec3(reader, "box-max", _max));
    std::string mode = String(reader, "mode", "3d");
    if (mode != "2d" && mode != "3d")
        reader.Fail("\"mode\" is 2d or 3d, not \"" + mode + "\"");
    ConfineMode = mode == "2d" ? Mode::Confine2D : Mode::Confine3D;
}

void CameraConfiner::RemapReferences(ReferenceRemap& remap) { remap(_volume); }

} // namespace Engine
