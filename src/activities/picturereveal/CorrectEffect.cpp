/*
 * Shows a one-shot effect that removes itself: PostInstantiate binds the layout, puts the effect
 * at its parent's origin and starts a routine that deletes it after the length of the star
 * animation's default clip.
 */
#include "activities/picturereveal/CorrectEffect.h"

#include "assets/Activities.h"
#include "layouts/PictureRevealRhymesAndMushrooms.h"

#include "framework/flow/Coroutine.h"

#include "engine/animation/AnimationClip.h"
#include "engine/animation/LegacyAnimation.h"

namespace Client::Activities::Activities2D::PictureReveal {

CorrectEffect::CorrectEffect(Tech::Vexel::Scope& scope) : CloneableWrapper(scope) {}
CorrectEffect::CorrectEffect(const CorrectEffect& other) = default;
CorrectEffect::~CorrectEffect() = default;

std::optional<Tech::Vexel::Assets::AssetKey> CorrectEffect::MouldKey() const {
    return Tech::Vexel::Assets::AssetKey(Client::Assets::Activities::PictureReveal::Physicals::CorrectEffect);
}

void CorrectEffect::PostInstantiate() {
    Physical2D::PostInstantiate();
    // The layout has to be bound before the routine starts, because Seconds reads the animation
    // from it.
    _layout =
        std::make_shared<Layouts::Activities::PictureReveal::Physicals::CorrectEffect::CorrectEffectLayout>(
            SceneNode());
    SetLocalPosition(glm::vec3(0));
    NewCoroutine(&CorrectEffect::DeleteWhenPlayed, this);
}

// Gives 0 when the layout, the animation or its default clip is missing, so the effect is then
// deleted without waiting out a clip.
float CorrectEffect::Seconds() const {
    auto* animation = _layout ? _layout->StarAnimation.Get() : nullptr;
    return animation && animation->DefaultClip() ? animation->DefaultClip()->Length() : 0.0f;
}

Tech::Flow::Routine CorrectEffect::DeleteWhenPlayed() {
    co_yield Seconds();
    Delete();
}

} // namespace Client::Activities::Activities2D::PictureReveal
