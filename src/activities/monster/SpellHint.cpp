/*
 * Floats a bubble with a picture, a word or a sound's letters over a spell, and shrinks it away at
 * the end. The node starts hidden; an Initialize overload fills in the text or image, then Attach
 * parents the bubble to the spell and shows it. A sound's letters are a separate canvas item,
 * which a repeating timer keeps over the bubble. Animation and removal share the _shrinking flag,
 * so no new animation starts once the bubble is on its way out.
 */
#include "activities/monster/SpellHint.h"

#include "activities/monster/Inputs.h"
#include "activities/monster/MonsterActivity.h"
#include "activities/monster/MonsterActivitySettings.h"
#include "activities/monster/PhonicsHeader.h"

#include "app/animation/AnimationUtility.h"
#include "world/cameras/Cinecamera.h"

#include "framework/scene/GameCanvas.h"

#include "engine/animation/Animator.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/SceneObject.h"
#include "engine/tween/Tweener.h"
#include "engine/ui/WorldText.h"

namespace Client::Activities::Monster {

SpellHint::SpellHint(MonsterActivity& activity) : CloneableWrapper(activity), _activity(&activity) {}

std::optional<Tech::Vexel::Assets::AssetKey> SpellHint::MouldKey() const {
    auto* activity = _activity.Get();
    if (!activity)
        return std::nullopt;
    return Tech::Vexel::Assets::AssetKey(activity->ActivityVariant().SpellHint);
}

void SpellHint::PostInstantiate() {
    Physical::PostInstantiate();
    _layout.emplace(SceneNode());
    // Hidden until Attach shows it, so a bubble with no content yet is not seen.
    SetActive(false);
}

std::string SpellHint::Text() const {
    auto* text = _layout ? _layout->Text.Get() : nullptr;
    return text ? text->GetText() : std::string();
}

void SpellHint::SetText(std::string value) {
    if (auto* text = _layout ? _layout->Text.Get() : nullptr)
        text->SetText(std::move(value));
}

void SpellHint::Initialize(Answer& answer, std::string text) {
    Owner = Engine::Weak<Answer>(&answer);
    SetText(std::move(text));
    if (auto* image = _layout ? _layout->Image.Get() : nullptr)
        image->SetEnabled(false);
    Attach(answer);
}

void SpellHint::Initialize(Answer& answer, Engine::Ref<Engine::Sprite> picture) {
    Owner = Engine::Weak<Answer>(&answer);
    if (auto* image = _layout ? _layout->Image.Get() : nullptr) {
        image->SetSprite(std::move(picture));
        image->SetEnabled(true);
    }
    SetText({});
    Attach(answer);
}

void SpellHint::CreatePhonicsText(std::string text, SwipeInput&) {
    auto activity = _activity.Lock();
    if (!activity)
        return;
    PhonicsText = PhonicsItem::Spawn(*activity, std::move(text));
    PhonicsText->DependsOn(this);
    PhonicsText->SetLocalScale(glm::vec3(1));
    // The letters stay over the hint's text as the spell flies.
    auto follow = [weakHint = Engine::Weak<SpellHint>(this),
                   item = Engine::Weak<PhonicsItem>(PhonicsText.Get())] {
        // Both handles are weak, so this callback keeps neither object alive, and a tick after
        // either has gone does nothing.
        auto hint = weakHint.Lock();
        auto letters = item.Lock();
        if (!hint || !letters || !hint->_layout || !letters->HasSceneNode())
            return;
        auto* anchor = hint->_layout->Text.Get();
        // Without a text element in the layout, the letters follow the hint's own position.
        const glm::vec3 world = anchor ? anchor->Owner().GetTransform().Position() : hint->Position();
        const glm::vec2 canvas = Tech::Vexel::GameCanvas::WorldToCanvas(world);
        letters->SetLocalPosition({canvas.x, canvas.y, 0});
    };
    // Called once by hand so that the letters are in place before the timer's first tick.
    follow();
    PhonicsText->NewTimer(24, true)->Elapsed.Add(PhonicsText.Get(), follow);
}

void SpellHint::Attach(Answer& answer) {
    // If either node is missing the bubble stays hidden and gets no tick.
    if (!answer.HasSceneNode() || !HasSceneNode())
        return;
    SetParent(answer, false);
    SetLocalScale(glm::vec3(1));
    SetLocalPosition(glm::vec3(0));
    SetActive(true);
    auto activity = _activity.Lock();
    if (activity && activity->ActivityCamera)
        DependsOn(activity->ActivityCamera.Get());
    // The bubble always faces the camera.
    NewService()->Tick.Add(this, [this] {
        // Looked up afresh on each tick, because the camera may be deleted while the bubble is
        // still there.
        auto activity = _activity.Lock();
        if (activity && activity->ActivityCamera && !activity->ActivityCamera->IsDeleted() && HasSceneNode())
            SetRotation(activity->ActivityCamera->Rotation());
    });
}

void SpellHint::PlayAnimation(const Animation& state, std::optional<float> crossFade) {
    if (_shrinking)
        return;
    if (auto* animator = Animator())
        AnimationUtility::Play(*animator, state, 0, crossFade);
}

void SpellHint::ShrinkAndDelete() {
    if (IsDeleted() || _shrinking)
        return;
    // Set before anything is deleted, so that a repeated call returns at the top and PlayAnimation
    // stops taking requests.
    _shrinking = true;
    // The letters have a scale of their own on the canvas and would not shrink with this node, so
    // they go at once.
    if (PhonicsText && !PhonicsText->IsDeleted())
        PhonicsText->Delete();
    if (!HasSceneNode()) {
        Delete();
        return;
    }
    Engine::TweenOptions shrink;
    shrink.Time = MonsterActivitySettings::AnswerExplodeHintDuration;
    shrink.Ease = Engine::EaseType::InOutCubic;
    Engine::Weak<SpellHint> weak(this);
    shrink.OnComplete = [weak] {
        if (auto hint = weak.Lock(); hint && !hint->IsDeleted())
            hint->Delete();
    };
    Engine::Tweener::ScaleTo(SceneNode(), glm::vec3(0), shrink);
    // The tween ends in its first step at no length; a timer makes sure it goes either way.
    NewTimerf(std::max(0.05f, MonsterActivitySettings::AnswerExplodeHintDuration + 0.05f))
        ->Elapsed.Add(this, [this] {
            // Whichever comes second, the tween's callback or this timer, finds the hint already
            // deleted. A duration of 0.3 sets the timer to 0.35, just after the tween.
            if (!IsDeleted())
                Delete();
        });
}

} // namespace Client::Activities::Monster
