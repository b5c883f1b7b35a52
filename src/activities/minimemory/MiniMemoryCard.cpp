/*
 * Implements one card as a node holding a child that turns. The round moves and scales the node
 * itself, while FaceAt and the two tweened turns rotate only the child that carries the
 * background, so placing and turning never disturb each other. The renderers are reached through
 * `_layout`, which exists only after PostInstantiate; until then the setters do nothing.
 */
#include "activities/minimemory/MiniMemoryCard.h"

#include "assets/Activities.h"
#include "layouts/DigitalSliceMatchToMatrixMatch.h"

#include "framework/scene/PhysicalTwinerUtility.h"

#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"

#include <glm/gtc/quaternion.hpp>

#include <cmath>

namespace Client::Activities::DigitalActivities::MiniMemory::Physicals {

MiniMemoryCard::MiniMemoryCard(Tech::Vexel::Scope& scope) : CloneableWrapper(scope) {}
// Copies the base alone: a clone starts with no word, no tap handlers and no layout, and
// PostInstantiate binds it to its own node. Sharing the layout would make a clone change its
// master's renderers.
MiniMemoryCard::MiniMemoryCard(const MiniMemoryCard& other) : CloneableWrapper(other) {}
MiniMemoryCard::~MiniMemoryCard() = default;

std::optional<Tech::Vexel::Assets::AssetKey> MiniMemoryCard::MouldKey() const {
    return Tech::Vexel::Assets::AssetKey(
        Client::Assets::Activities::DigitalActivities::MiniMemory_::Physicals::MiniMemoryCard);
}

void MiniMemoryCard::PostInstantiate() {
    Physical2D::PostInstantiate();
    SetListenForCollisions(true);
    _layout = std::make_shared<Layout>(SceneNode());
}

void MiniMemoryCard::OnMouseDown() {
    Physical2D::OnMouseDown();
    if (!OnClick.Empty())
        OnClick.Raise();
}

void MiniMemoryCard::ResetSortingOrders() {
    if (!_layout)
        return;
    for (auto* renderer : {_layout->Background.Get(), _layout->Image.Get(), _layout->BackImage.Get()})
        if (renderer)
            renderer->SetSortingOrder(0);
}

void MiniMemoryCard::SetCardBackImage(Engine::Ref<Engine::Sprite> sprite) {
    if (auto* back = _layout ? _layout->BackImage.Get() : nullptr)
        back->SetSprite(std::move(sprite));
}

void MiniMemoryCard::SetImage(Engine::Ref<Engine::Sprite> sprite) {
    if (auto* image = _layout ? _layout->Image.Get() : nullptr)
        image->SetSprite(std::move(sprite));
}

void MiniMemoryCard::SetRenderersEnabled(bool enabled) {
    if (!_layout)
        return;
    for (auto* renderer : {_layout->Background.Get(), _layout->Image.Get(), _layout->BackImage.Get()})
        if (renderer)
            renderer->SetEnabled(enabled);
}

void MiniMemoryCard::FaceAt(float degrees) {
    if (auto* card = _layout ? _layout->Background.Get() : nullptr)
        card->Owner().GetTransform().SetLocalEulerAngles(glm::vec3(0, degrees, 0));
}

// Reads the angle from the rotation instead of from Euler angles, which can describe one turn in
// several ways. At a quarter turn to the left the normal is (-1, 0, 0), atan2 gives -90, and
// adding 360 before fmod makes it 270; at 0 the sum 360 wraps back to 0.
float MiniMemoryCard::FacingDegrees() const {
    auto* card = _layout ? _layout->Background.Get() : nullptr;
    if (!card)
        return 0;
    // The face's normal, turned by the card, says how far round it is.
    const glm::vec3 forward = card->Owner().GetTransform().LocalRotation() * glm::vec3(0, 0, 1);
    float degrees = glm::degrees(std::atan2(forward.x, forward.z));
    degrees = std::fmod(degrees + 360.0f, 360.0f);
    return degrees;
}

Engine::Ref<Tech::Flow::Transient> MiniMemoryCard::RotateTo(float degrees) {
    auto* card = _layout ? _layout->Background.Get() : nullptr;
    if (!card)
        return {};
    // About the vertical axis alone, from where the card stands: a tween of Euler angles could
    // take a half turn about y as one about x and z.
    Engine::Weak<Engine::SceneObject> turning(&card->Owner());
    // The tween runs over a plain number and starts from the present angle, so a card caught at 90
    // degrees goes on from there without a jump. The callback holds the child weakly, since it may
    // be gone before the tween ends.
    auto turn = Tech::Vexel::Utility::PhysicalTwinerUtility::ValueTo(
        &card->Owner(), FacingDegrees(), degrees, CardRotateTime,
        [turning](float angle) {
            if (auto* object = turning.Get())
                object->GetTransform().SetLocalEulerAngles(glm::vec3(0, angle, 0));
        },
        Engine::EaseType::OutCubic);
    // The turn goes with the card.
    turn->DependsOn(this);
    return turn;
}

// Both ends match FaceAt: showing a freshly dealt card runs from 180 down to 0, and hiding it runs
// back up.
Engine::Ref<Tech::Flow::Transient> MiniMemoryCard::RotateCardToShow() { return RotateTo(0); }
Engine::Ref<Tech::Flow::Transient> MiniMemoryCard::RotateCardToHide() { return RotateTo(180); }

} // namespace Client::Activities::DigitalActivities::MiniMemory::Physicals
