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
    if (auto* image = _faceImage.Get())
        _face = image->GetSprite();
}

Engine::UI::Image* RobotDisplay::FaceImage() const { return _faceImage.Get(); }
Engine::SceneObject* RobotDisplay::RoboFace() const { return _roboFace.Get(); }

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

Engine::Sprite* RobotDisplay::ReactionFace(Reaction reaction) {
    using Faces = Client::Assets::World::Physicals::Actors_::Robot_::Faces;
    auto face = reaction == Reaction::Bad     ? Faces::FaceSad
                : reaction == Reaction::Good  ? Faces::FaceHappy
                : reaction == Reaction::Great ? Faces::FaceSurprised
                                              : Faces::FaceThinking;
    auto& sprite = _reactionFaces[static_cast<size_t>(face)];
    if (!sprite)
        sprite = Engine::RenderAssets::LoadSprite(
            Tech::Vexel::Assets::Asset::GetMapping<Engine::ImageAsset>(Engine::EnumKey(face), true));
    return sprite.Get();
}

float RobotDisplay::Reacts(Reaction reaction) {
    using Faces = Client::Animations::Activities::RobotTalk::UI::RobotFace::RobotFaceAnimations;
    const Animation& animation = reaction == Reaction::Bad     ? Faces::BadFace
                                 : reaction == Reaction::Good  ? Faces::GoodFace
                                 : reaction == Reaction::Great ? Faces::GreatFace
                                                               : Faces::SilentFace;
    // The face shows the reaction unless a picture covers the screen.
    if (auto* image = _faceImage.Get(); image && !_showingPicture)
        if (auto* face = ReactionFace(reaction))
            image->SetSprite(Engine::Ref<Engine::Sprite>(face));
    return PlayFaceAnimation(animation);
}

void RobotDisplay::SetSprite(Engine::Ref<Engine::Sprite> sprite) {
    auto* image = _faceImage.Get();
    if (!image)
        return;
    _showingPicture = sprite != nullptr;
    // The screen's picture takes the face's place; without one the face comes back.
    image->SetSprite(sprite ? sprite : _face);
    if (auto* face = _roboFace.Get())
        face->SetActive(!sprite);
}

} // namespace Client::Activities::RobotTalk
