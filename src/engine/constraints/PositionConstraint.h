#pragma once

#include "engine/constraints/ConstraintSource.h"
#include "engine/scene/Component.h"

#include <glm/vec3.hpp>

#include <vector>

namespace Engine {

class TemplateReader;

/// Moves its object to the weighted average of its sources' positions plus an offset, after
/// the late update. `Weight` mixes that with where the object stands at rest (its position
/// when the constraint has no pull). Works for canvas objects too: it moves their pivot.
class PositionConstraint : public Cloneable<PositionConstraint, Component> {
public:
    bool ConstraintActive = true;
    float Weight = 1;
    glm::vec3 TranslationOffset{0};
    ConstraintAxes Axes;

    /// The world position at rest; taken from the object when the constraint is first enabled.
    glm::vec3 TranslationAtRest() const { return _rest; }
    void SetTranslationAtRest(glm::vec3 position) { _rest = position, _hasRest = true; }

    int SourceCount() const { return int(_sources.size()); }
    ConstraintSource GetSource(int index) const;
    /// Replaces a source; throws for an index outside the list.
    void SetSource(int index, ConstraintSource source);
    int AddSource(ConstraintSource source);
    void RemoveSource(int index);
    void SetSources(std::vector<ConstraintSource> sources) { _sources = std::move(sources); }
    const std::vector<ConstraintSource>& Sources() const { return _sources; }

    /// Keeps the object where it is now: the offset becomes its distance from the sources.
    void ActivateAndPreserveOffset();
    /// Moves the object now (the frame loop does it after the late update).
    void Evaluate();

protected:
    void OnEnable() override;
    void LateUpdate() override;
    void Read(TemplateReader& reader) override;
    void RemapReferences(ReferenceRemap& remap) override;

private:
    bool SourcePosition(glm::vec3& position) const;

    std::vector<ConstraintSource> _sources;
    glm::vec3 _rest{0};
    bool _hasRest = false;
};

} // namespace Engine
