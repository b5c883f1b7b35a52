/*
 * Moves and turns an object as if it were a child of several weighted sources at once. Each source
 * carries an offset in its own space; Evaluate, run in LateUpdate, averages the resulting poses
 * and blends from a rest pose by the overall weight. The rest pose is taken on first enabling
 * unless one was set before, and ActivateAndPreserveOffset derives the offsets from the current
 * poses.
 */
#include "engine/constraints/ParentConstraint.h"

#include "engine/constraints/PositionConstraint.h"
#include "engine/core/Errors.h"
#include "engine/render/JsonFields.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/TemplateReader.h"
#include "engine/scene/Transform.h"

#include <string>

namespace Engine {

ParentConstraint::Entry& ParentConstraint::At(int index) {
    // Reuses the const overload so the range check exists once; the cast is valid because this
    // object is not const.
    return const_cast<Entry&>(static_cast<const ParentConstraint&>(*this).At(index));
}

const ParentConstraint::Entry& ParentConstraint::At(int index) const {
    // The negative test must come first, as a negative index would turn into a huge size_t.
    if (index < 0 || size_t(index) >= _entries.size())
        throw InvalidArgumentError("Constraint source " + std::to_string(index) + " is outside its " +
                                   std::to_string(_entries.size()) + " sources");
    return _entries[size_t(index)];
}

ConstraintSource ParentConstraint::GetSource(int index) const { return At(index).source; }
void ParentConstraint::SetSource(int index, ConstraintSource source) { At(index).source = std::move(source); }

int ParentConstraint::AddSource(ConstraintSource source) {
    _entries.push_back({std::move(source)});
    return int(_entries.size()) - 1;
}

void ParentConstraint::RemoveSource(int index) {
    // Called for its range check alone, since erasing outside the vector is undefined. Later
    // sources move down by one index.
    At(index);
    _entries.erase(_entries.begin() + index);
}

glm::vec3 ParentConstraint::GetTranslationOffset(int index) const { return At(index).translationOffset; }
void ParentConstraint::SetTranslationOffset(int index, glm::vec3 offset) {
    At(index).translationOffset = offset;
}
glm::vec3 ParentConstraint::GetRotationOffset(int index) const { return At(index).rotationOffset; }
void ParentConstraint::SetRotationOffset(int index, glm::vec3 degrees) { At(index).rotationOffset = degrees; }

void ParentConstraint::SetRestPose(glm::vec3 position, glm::quat rotation) {
    _restPosition = position;
    _restRotation = rotation;
    _hasRest = true;
}

void ParentConstraint::ActivateAndPreserveOffset() {
    Transform& own = GetTransform();
    for (auto& entry : _entries) {
        SceneObject* object = entry.source.SourceTransform.Get();
        if (!object || object->IsDestroyed())
            continue;
        Transform& source = object->GetTransform();
        // The inverse of what Evaluate applies, so at full weight a single source leaves the
        // object where it stands. With the source turned 30 degrees about y and the object 90, the
        // stored turn is 60. Sources that are gone keep their old offsets.
        entry.translationOffset = source.InverseTransformPoint(own.Position());
        entry.rotationOffset =
            glm::degrees(glm::eulerAngles(glm::inverse(source.Rotation()) * own.Rotation()));
    }
    ConstraintActive = true;
}

void ParentConstraint::Evaluate() {
    if (!ConstraintActive || !OwnerOrNull())
        return;
    glm::vec3 position(0);
    glm::vec4 rotation(0);
    glm::quat first(1, 0, 0, 0);
    float weights = 0;
    for (const auto& entry : _entries) {
        SceneObject* object = entry.source.SourceTransform.Get();
        if (!object || object->IsDestroyed() || entry.source.Weight <= 0)
            continue;
        Transform& source = object->GetTransform();
        float w = entry.source.Weight;
        position += source.TransformPoint(entry.translationOffset) * w;
        glm::quat q = source.Rotation() * glm::quat(glm::radians(entry.rotationOffset));
        // Counted weights are above 0, so a sum of 0 marks the first counted source. The others
        // are flipped to its sign, since opposite quaternions mean the same turn but would cancel
        // in the sum.
        if (weights == 0)
            first = q;
        if (glm::dot(q, first) < 0)
            q = -q;
        rotation += glm::vec4(q.x, q.y, q.z, q.w) * w;
        weights += w;
    }
    // With no usable source the object keeps its pose rather than dividing by 0 or returning to
    // rest.
    if (weights <= 0)
        return;
    position /= weights;
    glm::quat turned = glm::normalize(glm::quat(rotation.w, rotation.x, rotation.y, rotation.z));
    Transform& own = GetTransform();
    // From rest x = 0 with the sources averaging 10, a weight of 0.25 gives 2.5. An axis group
    // that is switched off keeps the object's current value.
    glm::vec3 p = ConstrainPosition ? _restPosition + (position - _restPosition) * Weight : own.Position();
    glm::quat r = ConstrainRotation ? (Weight >= 1 ? turned : glm::slerp(_restRotation, turned, Weight))
                                    : own.Rotation();
    // Skips the write when nothing changed, so a settled object's transform is not set each frame.
    if (p != own.Position() || r != own.Rotation())
        own.SetPositionAndRotation(p, r);
}

void ParentConstraint::OnEnable() {
    // Enabling again must not take the already constrained pose as the new rest pose.
    if (!_hasRest)
        SetRestPose(GetTransform().Position(), GetTransform().Rotation());
}

void ParentConstraint::LateUpdate() { Evaluate(); }

void ParentConstraint::Read(TemplateReader& reader) {
    using namespace JsonFields;
    Weight = Float(reader, "weight", Weight);
    ConstraintActive = Bool(reader, "active", ConstraintActive);
    glm::vec3 offset = Vec3(reader, "offset", glm::vec3(0));
    glm::vec3 turn = Vec3(reader, "rotation-offset", glm::vec3(0));
    if (Has(reader, "source")) {
        // A source in the template replaces the whole list with one entry at the default weight of
        // 1. The two offsets have no effect without it.
        _entries.assign(1, Entry{{}, offset, turn});
        reader.Reference("source", _entries[0].source.SourceTransform);
    }
}

void ParentConstraint::RemapReferences(ReferenceRemap& remap) {
    for (auto& entry : _entries)
        remap(entry.source.SourceTransform);
}

void RegisterConstraintKinds() {
    ComponentTypes::Register<ParentConstraint>("ParentConstraint");
    ComponentTypes::Register<PositionConstraint>("PositionConstraint");
}

} // namespace Engine
