#include "world/npcs/RobotDisplay.h"

#include "framework/scene/Scope.h"
#include "layouts/WorldPhysicals.h"

#include "engine/animation/Animator.h"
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

void RobotDisplay::SetSprite(Engine::Ref<Engine::Sprite> sprite) {
    auto* image = _faceImage.Get();
    if (!image)
        return;
    // The screen's picture takes the face's place; without one the face comes back.
    image->SetSprite(sprite ? sprite : _face);
    if (auto* face = _roboFace.Get())
        face->SetActive(!sprite);
}

} // namespace Client::Activities::RobotTalk
