/*
 * Pulls an object's world position towards the weighted mean of other objects' positions.
 * LateUpdate runs Evaluate, which takes the mean from SourcePosition, adds the offset and blends
 * from the rest position by Weight. OnEnable records the rest position unless one was set. Since
 * the blend starts there and not at the last result, repeated calls do not drift.
 */
#include "engine/constraints/PositionConstraint.h"

#include "engine/core/Errors.h"
#include "engine/render/JsonFields.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/TemplateReader.h"
#include "engine/scene/Transform.h"

#include <string>

namespace Engine {

namespace {
void CheckIndex(int index, size_t count) {
    if (index < 0 || size_t(index) >= count)
        throw InvalidArgumentError("Constraint source " + std::to_string(index) + " is outside its " +
                                   std::to_string(count) + " sources");
}
} // namespace

ConstraintSource PositionConstraint::GetSource(int index) const {
    CheckIndex(index, _sources.size());
    return _sources[size_t(index)];
}

void PositionConstraint::SetSource(int index, ConstraintSource source) {
    CheckIndex(index, _sources.size());
    _sources[size_t(index)] = std::move(source);
}

int PositionConstraint::AddSource(ConstraintSource source) {
    _sources.push_back(std::move(source));
    return int(_sources.size()) - 1;
}

// Later sources move down by one, so indexes held for them go stale.
void PositionConstraint::RemoveSource(int index) {
    CheckIndex(index, _sources.size());
    _sources.erase(_sources.begin() + index);
}

// Sources at x = 0 with weight 1 and x = 10 with weight 3 give 30 / 4 = 7.5. With no usable source
// it returns false and leaves `position` unset.
bool PositionConstraint::SourcePosition(glm::vec3& position) const {
    glm::vec3 sum(0);
    float weights = 0;
    for (const auto& source : _sources) {
        SceneObject* object = source.SourceTransform.Get();
        if (!object || object->IsDestroyed() || source.Weight <= 0)
            continue;
        sum += object->GetTransform().Position() * source.Weight;
        weights += source.Weight;
    }
    if (weights <= 0)
        return false;
    position = sum / weights;
    return true;
}

void PositionConstraint::ActivateAndPreserveOffset() {
    glm::vec3 at;
    // Without a usable source the old offset stays, but the constraint is still activated.
    if (SourcePosition(at))
        TranslationOffset = GetTransform().Position() - at;
    ConstraintActive = true;
}

void PositionConstraint::Evaluate() {
    if (!ConstraintActive || !OwnerOrNull())
        return;
    glm::vec3 at;
    if (!SourcePosition(at))
        return;
    // With rest 0, mean 10, offset 2 and Weight 0.5 this gives 6.
    glm::vec3 wanted = _rest + (at + TranslationOffset - _rest) * Weight;
    glm::vec3 now = GetTransform().Position();
    glm::vec3 next(Axes.X ? wanted.x : now.x, Axes.Y ? wanted.y : now.y, Axes.Z ? wanted.z : now.z);
    if (next != now)
        GetTransform().SetPosition(next);
}

void PositionConstraint::OnEnable() {
    // Enabling again must not take the already pulled position as the rest.
    if (!_hasRest)
        SetTranslationAtRest(GetTransform().Position());
}

void PositionConstraint::LateUpdate() { Evaluate(); }

void PositionConstraint::Read(TemplateReader& reader) {
    using namespace JsonFields;
    Weight = Float(reader, "weight", Weight);
    TranslationOffset = Vec3(reader, "offset", TranslationOffset);
    ConstraintActive = Bool(reader, "active", ConstraintActive);
    if (Has(reader, "source")) {
        // A named source replaces the whole list; otherwise the list stays.
        _sources.assign(1, ConstraintSource{});
        reader.Reference("source", _sources[0].SourceTransform);
    }
}

void PositionConstraint::RemapReferences(ReferenceRemap& remap) {
    for (auto& source : _sources)
        remap(source.SourceTransform);
}

} // namespace Engine
