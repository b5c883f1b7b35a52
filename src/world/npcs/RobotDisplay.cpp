/*
 * Drives the robot's screen, either by playing face animations or by showing a picture instead of
 * the face. PostInstantiate takes weak references from the canvas layout, and the other methods
 * look them up on each call, so a part that has gone is skipped. GetReaction turns an accuracy
 * into a reaction, which Reacts turns into a face.
 */
#include "world/npcs/RobotDisplay.h"

#include "animations/Activities/RobotTalk/UI/RobotFace.h"
#include "app/animation/AnimationUtility.h"
#include "assets/World.h"
#include "framework/assets/Asset.h"
#include "framework/scene/Scope.h"
#include "layouts/WorldPhysicals.h"

#include "engine/animation/Animator.h"
#include "engine/render/RenderAssets.h"
#include "engine/render/Sprite.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Image.h"

namespace Client::Activities::RobotTalk {

RobotDisplay::RobotDisplay(Tech::Vexel::Scope& scope) : _scope(&scope) {}

void RobotDisplay::PostInstantiate(
    Layouts::World::Physicals::Actors::Robot::RobotWorldCanvas::RobotWorldCanvasLayout& canvas) {
    if (auto* node = canvas.RobotWorldCanvasSceneNode.Get())
        _animator = Engine::Weak<Engine::Animator>(node->GetComponent<Engine::Animator>());
    _faceImage = canvas.FaceImage;
    _roboFace = canvas.RobotFace;
}

Engine::UI::Image* RobotDisplay::FaceImage() const { return _faceImage.Get(); }
Engine::SceneObject* RobotDisplay::RoboFace() const { return _roboFace.Get(); }

// The thresholds are inclusive and tested from the highest down: 0.5 is Great, 0.25 is Good and
// 0.2 is Bad. Silent and Neutral are never returned.
RobotDisplay::Reaction RobotDisplay::GetReaction(float accuracy) {
    if (accuracy >= GreatAccuracyThreshold)
        return Reaction::Great;
    if (accuracy >= GoodAccuracyThreshold)
        return Reaction::Good;
    return Reaction::Bad;
}

float RobotDisplay::PlayFaceAnimation(const Animation& animation) {
    auto* animator = _animator.Get();
    if (!animator)
        return 0;
    AnimationUtility::Play(*animator, animation, 0, CrossfadeDuration);
    return AnimationUtility::GetCurrentClipLengthSeconds(*animator);
}

float RobotDisplay::Reacts(Reaction reaction) {
    using Faces = Client::Animations::Activities::RobotTalk::UI::RobotFace::RobotFaceAnimations;
    const Animation& animation = reaction == Reaction::Bad     ? Faces::BadFace
                                 : reaction == Reaction::Good  ? Faces::GoodFace
                                 : reaction == Reaction::Great ? Faces::GreatFace
                                                               : Faces::SilentFace;
    return PlayFaceAnimation(animation);
}

void RobotDisplay::SetSprite(Engine::Ref<Engine::Sprite> sprite) {
    if (auto* image = _faceImage.Get()) {
        // With no sprite the image keeps its last picture, but its node is switched off, so that
        // picture does not show.
        if (sprite)
            image->SetSprite(sprite);
        image->Owner().SetActive(sprite != nullptr);
    }
    // Always the opposite of the image's state, so the face and the picture are not switched on
    // together.
    if (auto* face = _roboFace.Get())
        face->SetActive(!sprite);
}

} // namespace Client::Activities::RobotTalk
