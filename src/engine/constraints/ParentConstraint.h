#pragma once

#include "engine/constraints/ConstraintSource.h"
#include "engine/scene/Component.h"

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include <vector>

namespace Engine {

class TemplateReader;

/// Moves and turns its object as if it were a child of its sources, without being one: each
/// source carries the object at its own offsets (in the source's axes), and the results are
/// mixed by the sources' weights. `Weight` mixes that with the pose at rest.
class ParentConstraint : public Cloneable<ParentConstraint, Component> {
public:
    bool ConstraintActive = true;
    float Weight = 1;
    bool ConstrainPosition = true;
    bool ConstrainRotation = true;

    int SourceCount() const { return int(_entries.size()); }
    ConstraintSource GetSource(int index) const;
    /// Replaces a source (its offsets are kept); throws for an index outside the list.
    void SetSource(int index, ConstraintSource source);
    int AddSource(ConstraintSource source);
    void RemoveSource(int index);

    glm::vec3 GetTranslationOffset(int index) const;
    void SetTranslationOffset(int index, glm::vec3 offset);
    /// Euler degrees in the source's axes.
    glm::vec3 GetRotationOffset(int index) const;
    void SetRotationOffset(int index, glm::vec3 degrees);

    /// The world pose at rest; taken from the object when the constraint is first enabled.
    void SetRestPose(glm::vec3 position, glm::quat rotation);

    /// Keeps the object where it is now: each source's offsets become the object's pose in it.
    void ActivateAndPreserveOffset();
    void Evaluate();

protected:
    void OnEnable() override;
    void LateUpdate() override;
    void Read(TemplateReader& reader) override;
    void RemapReferences(ReferenceRemap& remap) override;

private:
    struct Entry {
        ConstraintSource source;
        glm::vec3 translationOffset{0};
        glm::vec3 rotationOffset{0};
    };
    Entry& At(int index);
    const Entry& At(int index) const;

    std::vector<Entry> _entries;
    glm::vec3 _restPosition{0};
    glm::quat _restRotation{1, 0, 0, 0};
    bool _hasRest = false;
};

/// Registers "ParentConstraint" and "PositionConstraint" for documents.
void RegisterConstraintKinds();

} // namespace Engine
