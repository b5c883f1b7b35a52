/*
 * Makes a turning picture card tappable and lets it trail a moving anchor. OrbitTo stores the
 * anchor and Step copies its position to the card, flattened in height, until StopOrbiting clears
 * the flag.
 */
#include "activities/trickycards/FlippableCard.h"

#include "layouts/DigitalShared.h"

#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/RectTransform.h"

namespace Client::Activities::DigitalActivities::TrickyCards::Physicals {

/// The picture leaves a margin of the card's face around it.
constexpr float PictureScale = 0.8f;

FlippableCard::FlippableCard(Tech::Vexel::Scope& scope) : VocabElementFlippablePhysical(scope) {}
// A clone keeps the word and selectability but starts with no anchor, not orbiting and without
// Clicked listeners.
FlippableCard::FlippableCard(const FlippableCard& other)
    : VocabElementFlippablePhysical(other), Selectable(other.Selectable), WordId(other.WordId) {}
FlippableCard::~FlippableCard() = default;

Engine::Ref<Tech::Vexel::Physical> FlippableCard::CopyForClone() const {
    return Engine::New<FlippableCard>(*this);
}

void FlippableCard::OrbitTo(Engine::Transform& target, glm::vec3 centre, float squash) {
    Orbiting = true;
    _orbitCentre = centre;
    _orbitSquash = squash;
    _targetObject = Engine::Weak<Engine::Transform>(&target);
}

void FlippableCard::PostInstantiate() {
    VocabElementFlippablePhysical::PostInstantiate();
    if (auto* layout = CardLayout(); layout && layout->SpriteRendererRect)
        layout->SpriteRendererRect->Owner().GetTransform().SetLocalScale(
            glm::vec3(PictureScale, PictureScale, 1));
}

void FlippableCard::Step() {
    VocabElementFlippablePhysical::Step();
    if (!Orbiting || !HasSceneNode())
        return;
    // The anchor is held weakly: if it is gone, the card simply stays where it last was.
    if (auto* target = _targetObject.Get()) {
        glm::vec3 at = target->Position();
        // Only the height is squashed. With a centre at 1, an anchor at 3 and a squash of 0.5, the
        // card sits at 1 + 2 * 0.5 = 2.
        at.y = _orbitCentre.y + (at.y - _orbitCentre.y) * _orbitSquash;
        SceneNode().GetTransform().SetPosition(at);
    }
}

void FlippableCard::OnMouseDown() {
    VocabElementFlippablePhysical::OnMouseDown();
    if (Selectable)
        Clicked.Raise(WordId);
}

} // namespace Client::Activities::DigitalActivities::TrickyCards::Physicals
