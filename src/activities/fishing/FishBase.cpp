#include "activities/fishing/FishBase.h"

#include "activities/fishing/FishingActivity.h"

#include "assets/Activities.h"

#include "engine/render/SpriteRenderer.h"
#include "engine/scene/SceneObject.h"
#include "engine/tween/Tweener.h"

#include <glm/gtc/quaternion.hpp>

namespace Client::Activities::Fishing {

namespace {
constexpr float LeaveSeconds = 1.0f;
constexpr float PullSeconds = 0.8f;
} // namespace

FishBase::FishBase(FishingActivity& activity) : CloneableWrapper(activity), _activity(&activity) {}

std::optional<Tech::Vexel::Assets::AssetKey> FishBase::MouldKey() const {
    return Tech::Vexel::Assets::AssetKey(Client::Assets::Activities::Fishing::Fish);
}

void FishBase::PostInstantiate() { SetListenForCollisions(false); }

void FishBase::Set(LearningCategory, GameWorld::Learning::Core::Elements::LearningElementRef word,
                   Engine::Ref<WordAssets> assets) {
    _word = std::move(word);
    _assets = std::move(assets);
    if (!HasSceneNode())
        return;
    if (auto* picture = SceneNode().Find("Picture"))
        if (auto* sprite = picture->GetComponent<Engine::SpriteRenderer>();
            sprite && _assets && _assets->Picture)
            sprite->SetSprite(_assets->Picture);
    SetSceneNodeName("Fish " + (_assets ? _assets->Text : std::string("?")));
}

void FishBase::SetTapable(bool tapable) { _tapable = tapable; }

void FishBase::Spawn(glm::vec3 from, glm::vec3 to) {
    SetPosition(from);
    _swimming = NewCoroutine(&FishBase::Swim, this, from, to);
}

Tech::Flow::Routine FishBase::Swim(glm::vec3 from, glm::vec3 to) {
    for (;;) {
        Face(to - from);
        const float seconds = glm::length(to - from) / std::max(0.1f, Speed);
        Engine::TweenOptions swim;
        swim.Time = seconds;
        swim.Ease = Engine::EaseType::InOutSine;
        Engine::Tweener::MoveTo(SceneNode(), to, swim);
        co_yield seconds;
        std::swap(from, to);
    }
}

void FishBase::Face(glm::vec3 direction) {
    // The model looks along +x; a fish swimming the other way is turned round.
    SceneNode().GetTransform().SetRotation(
        glm::angleAxis(direction.x < 0 ? glm::pi<float>() : 0.0f, glm::vec3(0, 1, 0)));
    if (auto* picture = SceneNode().Find("Picture"))
        picture->GetTransform().SetRotation(glm::quat(1, 0, 0, 0));
}

void FishBase::Leaves() {
    if (_leaving)
        return;
    _leaving = true;
    if (_swimming)
        _swimming->Delete();
    if (!HasSceneNode()) {
        Delete();
        return;
    }
    Engine::Tweener::Stop(SceneNode());
    Engine::TweenOptions away;
    away.Time = LeaveSeconds;
    away.Ease = Engine::EaseType::InQuad;
    away.OnComplete = [self = Engine::Weak<FishBase>(this)] {
        if (auto fish = self.Lock(); fish && !fish->IsDeleted())
            fish->Delete();
    };
    Engine::Tweener::MoveTo(SceneNode(), Position() + glm::vec3(0, -1.2f, 2.0f), away);
    Engine::Tweener::ScaleTo(SceneNode(), glm::vec3(0.2f), away);
}

float FishBase::PullTo(glm::vec3 mouth) {
    _pulled = true;
    if (_swimming)
        _swimming->Delete();
    Engine::Tweener::Stop(SceneNode());
    Face(mouth - Position());
    Engine::TweenOptions pull;
    pull.Time = PullSeconds;
    pull.Ease = Engine::EaseType::OutQuad;
    Engine::Tweener::MoveTo(SceneNode(), mouth, pull);
    Engine::TweenOptions spin;
    spin.Time = PullSeconds;
    Engine::Tweener::RotateBy(SceneNode(), glm::vec3(0, 0, 360), spin);
    return PullSeconds;
}

void FishBase::FallBack() {
    _pulled = false;
    Leaves();
}

void FishBase::Burst() {
    _leaving = true;
    if (_swimming)
        _swimming->Delete();
    if (!HasSceneNode()) {
        Delete();
        return;
    }
    Engine::Tweener::Stop(SceneNode());
    Engine::TweenOptions gulp;
    gulp.Time = 0.25f;
    gulp.OnComplete = [self = Engine::Weak<FishBase>(this)] {
        if (auto fish = self.Lock(); fish && !fish->IsDeleted())
            fish->Delete();
    };
    Engine::Tweener::ScaleTo(SceneNode(), glm::vec3(0.01f), gulp);
}

} // namespace Client::Activities::Fishing
