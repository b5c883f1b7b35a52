/*
 * Reduces a set of weighted objects to one position, box and radius, and moves the group's own
 * object there in LateUpdate. The queries read the members' transforms on each call and cache
 * nothing, so they do not depend on the object having moved yet. DoUpdate is also called by
 * GroupComposer before it aims, so it can run more than once in a frame.
 */
#include "engine/camera/CameraTargetGroup.h"

#include "engine/render/JsonFields.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/TemplateReader.h"
#include "engine/scene/Transform.h"

#include <glm/common.hpp>
#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>

#include <algorithm>

namespace Engine {

namespace {
// The shared test for a member that has effect: its object still exists and its weight is above 0.
// Averages, bounds and IsEmpty must agree on it, because Position relies on IsEmpty to rule out a
// division by 0.
bool Counts(const CameraTargetGroup::Target& target) {
    SceneObject* object = target.Object.Get();
    return object && !object->IsDestroyed() && target.Weight > 0;
}
} // namespace

void CameraTargetGroup::AddMember(SceneObject& object, float weight, float radius) {
    // An object already in the group gets its new weight and radius in place, so it is not counted
    // twice in the average.
    for (auto& target : Targets)
        if (target.Object.Get() == &object) {
            target.Weight = weight, target.Radius = radius;
            return;
        }
    Targets.push_back({Weak<SceneObject>(&object), weight, radius});
}

void CameraTargetGroup::RemoveMember(const SceneObject& object) {
    std::erase_if(Targets, [&](const Target& t) { return t.Object.Get() == &object; });
}

bool CameraTargetGroup::IsEmpty() const { return std::none_of(Targets.begin(), Targets.end(), Counts); }

void CameraTargetGroup::BoundingBox(glm::vec3& min, glm::vec3& max) const {
    // The box starts inside out, so the first counted member sets both corners: at x = 2 with
    // radius 0.5 it gives 1.5 to 2.5. With no counted member it stays inside out, and the check
    // after the loop collapses it to a point.
    min = glm::vec3(1e30f), max = glm::vec3(-1e30f);
    for (const auto& target : Targets)
        if (Counts(target)) {
            glm::vec3 p = target.Object.Get()->GetTransform().Position();
            min = glm::min(min, p - glm::vec3(target.Radius));
            max = glm::max(max, p + glm::vec3(target.Radius));
        }
    if (min.x > max.x)
        min = max = OwnerOrNull() ? GetTransform().Position() : glm::vec3(0);
}

glm::vec3 CameraTargetGroup::Position() const {
    if (IsEmpty())
        return OwnerOrNull() ? GetTransform().Position() : glm::vec3(0);
    // With equal radii at x = 0 and x = 10 and weights 1 and 3, the centre is 5, while the average
    // below is 7.5.
    if (PositionModeValue == PositionMode::GroupCenter) {
        glm::vec3 min, max;
        BoundingBox(min, max);
        return (min + max) * 0.5f;
    }
    glm::vec3 sum(0);
    float weights = 0;
    for (const auto& target : Targets)
        if (Counts(target)) {
            sum += target.Object.Get()->GetTransform().Position() * target.Weight;
            weights += target.Weight;
        }
    return sum / weights;
}

float CameraTargetGroup::BoundingRadius() const {
    glm::vec3 centre = Position();
    float radius = 0;
    // Measured from Position(), so the position mode changes the result: in that example, with
    // radius 0.5, it is 5.5 round the centre and 8 round the average.
    for (const auto& target : Targets)
        if (Counts(target))
            radius = std::max(radius, glm::length(target.Object.Get()->GetTransform().Position() - centre) +
                                          target.Radius);
    return radius;
}

void CameraTargetGroup::DoUpdate() {
    if (!OwnerOrNull())
        return;
    // The targets may be children of the group's object: read every position before moving it.
    glm::vec3 position = Position();
    glm::quat rotation = GetTransform().Rotation();
    if (RotationModeValue == RotationMode::GroupAverage && !IsEmpty()) {
        glm::vec4 sum(0);
        glm::quat first = glm::quat(1, 0, 0, 0);
        bool haveFirst = false;
        for (const auto& target : Targets)
            if (Counts(target)) {
                glm::quat q = target.Object.Get()->GetTransform().Rotation();
                if (!haveFirst)
                    first = q, haveFirst = true;
                // A quaternion and its negative are the same turn. Without matching signs to the
                // first member, two similar rotations could cancel in the sum.
                if (glm::dot(q, first) < 0)
                    q = -q;
                sum += glm::vec4(q.x, q.y, q.z, q.w) * target.Weight;
            }
        // The sum is kept as x, y, z, w, but this constructor takes w first.
        rotation = glm::normalize(glm::quat(sum.w, sum.x, sum.y, sum.z));
    }
    // Moving the group would carry its direct children along and so shift the very positions it
    // was computed from. Their world positions are saved here and put back after the move.
    std::vector<std::pair<Transform*, glm::vec3>> kept;
    for (const auto& target : Targets)
        if (SceneObject* object = target.Object.Get();
            object && object->GetTransform().Parent() == &GetTransform())
            kept.push_back({&object->GetTransform(), object->GetTransform().Position()});
    GetTransform().SetPositionAndRotation(position, rotation);
    for (auto& [transform, world] : kept)
        transform->SetPosition(world);
}

void CameraTargetGroup::LateUpdate() { DoUpdate(); }

void CameraTargetGroup::Read(TemplateReader& reader) {
    using namespace JsonFields;
    PositionModeValue =
        Choice(reader, "position-mode",
               {{"centre", PositionMode::GroupCenter}, {"average", PositionMode::GroupAverage}},
               PositionMode::GroupCenter);
}

void CameraTargetGroup::RemapReferences(ReferenceRemap& remap) {
    for (auto& target : Targets)
        remap(target.Object);
}

} // namespace Engine
