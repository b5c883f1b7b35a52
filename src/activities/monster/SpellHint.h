#pragma once

#include "app/animation/Animation.h"

#include "framework/scene/Physical.h"

#include "layouts/SpellFighting.h"

#include <optional>

namespace Engine {
class Sprite;
}

namespace Client::Activities::Monster {

class Answer;
class MonsterActivity;
class PhonicsItem;
class SwipeInput;

/// The bubble that floats with a spell and shows its picture or word, always facing the camera.
/// The finger grabs a spell by its hint.
class SpellHint : public Tech::Vexel::CloneableWrapper<SpellHint, Tech::Vexel::Physical> {
public:
    explicit SpellHint(MonsterActivity& activity);
    SpellHint(const SpellHint& other) = default;
    std::optional<Tech::Vexel::Assets::AssetKey> MouldKey() const override;

    Engine::Weak<Answer> Owner;
    /// The letters of a sound, on the canvas over the hint, or none.
    Engine::Ref<PhonicsItem> PhonicsText;

    void Initialize(Answer& answer, std::string text);
    void Initialize(Answer& answer, Engine::Ref<Engine::Sprite> picture);
    /// Letters on the canvas that follow the flying hint.
    void CreatePhonicsText(std::string text, SwipeInput& swipeInput);
    std::string Text() const;
    void SetText(std::string text);
    void PlayAnimation(const Animation& state, std::optional<float> crossFade);
    /// Shrinks away and goes; safe to call twice.
    void ShrinkAndDelete();
    bool IsShrinking() const noexcept { return _shrinking; }

protected:
    void PostInstantiate() override;

private:
    void Attach(Answer& answer);

    std::optional<Layouts::Activities::Monster::Physicals::SpellHint::SpellHintLayout> _layout;
    bool _shrinking = false;
    Engine::Weak<MonsterActivity> _activity;
};

} // namespace Client::Activities::Monster
