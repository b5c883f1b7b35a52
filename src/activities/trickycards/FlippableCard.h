#pragma once

#include "activities/digital/VocabPhysicals.h"

#include "curriculum/DocumentID.h"

#include "engine/core/Event.h"

#include <glm/vec3.hpp>

namespace Engine {
class Transform;
}

namespace Client::Activities::DigitalActivities::TrickyCards::Physicals {

/// A tricky card: a turning picture card that reports taps with its word while the round lets
/// it, and follows an anchor of the shuffler while two cards trade places.
class FlippableCard : public Common::Physicals::VocabElementFlippablePhysical {
public:
    explicit FlippableCard(Tech::Vexel::Scope& scope);
    FlippableCard(const FlippableCard& other);
    ~FlippableCard() override;

    bool IsKindOf(std::type_index type) const override {
        return type == std::type_index(typeid(FlippableCard)) ||
               VocabElementFlippablePhysical::IsKindOf(type);
    }

    /// Taps are reported only while set.
    bool Selectable = false;
    /// While set the card sits on its anchor every frame.
    bool Orbiting = false;
    /// The word the card shows now.
    Orvane::Curriculum::Data::DocumentID WordId;
    /// A tap while Selectable, with the card's word.
    Engine::Event<const Orvane::Curriculum::Data::DocumentID&> Clicked;

    /// Follows the anchor, its height from `centre` scaled by `squash`: the swap's circle
    /// flattened to an ellipse, so the outer cards' swap keeps clear of the top bar.
    void OrbitTo(Engine::Transform& target, glm::vec3 centre = glm::vec3(0), float squash = 1.0f);
    void StopOrbiting() { Orbiting = false; }
    void Step() override;

protected:
    void PostInstantiate() override;
    void OnMouseDown() override;
    Engine::Ref<Tech::Vexel::Physical> CopyForClone() const override;

private:
    Engine::Weak<Engine::Transform> _targetObject;
    glm::vec3 _orbitCentre{0.0f};
    float _orbitSquash = 1.0f;
};

} // namespace Client::Activities::DigitalActivities::TrickyCards::Physicals
