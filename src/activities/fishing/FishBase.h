#pragma once

#include "activities/LearningCategory.h"
#include "activities/WordAssets.h"

#include "learning/LearningElement.h"

#include "framework/scene/Physical.h"

namespace Client::Activities::Fishing {

class FishingActivity;

/// A fish of the lanes. It carries a word's picture and swims from one bank to the other and
/// back until it is hooked or told to leave. Tapping it casts the bait at it while it is
/// tappable.
class FishBase : public Tech::Vexel::CloneableWrapper<FishBase, Tech::Vexel::Physical> {
public:
    explicit FishBase(FishingActivity& activity);
    FishBase(const FishBase& other) = default;

    std::optional<Tech::Vexel::Assets::AssetKey> MouldKey() const override;

    /// Special fish go to the otter and carry no word.
    virtual bool IsSpecialFish() const { return false; }
    const GameWorld::Learning::Core::Elements::LearningElementRef& Word() const noexcept { return _word; }
    const Engine::Ref<WordAssets>& Assets() const noexcept { return _assets; }
    void Set(LearningCategory answerType, GameWorld::Learning::Core::Elements::LearningElementRef word,
             Engine::Ref<WordAssets> assets);

    float Speed = 0.75f;
    bool IsOnBait = false;
    bool Perfect = false;
    bool IsLeaving() const noexcept { return _leaving; }
    bool IsTapable() const noexcept { return _tapable && !_leaving && !_pulled; }
    void SetTapable(bool tapable);
    /// Whether it is on its way to a pelican (it cannot be tapped again from then on).
    bool IsPulled() const noexcept { return _pulled; }

    /// Swims from `from` to `to` and back again, for as long as it lives.
    void Spawn(glm::vec3 from, glm::vec3 to);
    /// Swims off under the water and deletes itself.
    void Leaves();
    /// Flies out of the water to a pelican's mouth; what to wait for until it is there.
    float PullTo(glm::vec3 mouth);
    /// Falls back into the water after a pelican spat it out, then leaves.
    void FallBack();
    /// Disappears in a splash (eaten).
    void Burst();

protected:
    void PostInstantiate() override;

private:
    Tech::Flow::Routine Swim(glm::vec3 from, glm::vec3 to);
    void Face(glm::vec3 direction);

    Engine::Weak<FishingActivity> _activity;
    GameWorld::Learning::Core::Elements::LearningElementRef _word;
    Engine::Ref<WordAssets> _assets;
    Engine::Ref<Tech::Flow::Coroutine> _swimming;
    bool _tapable = true;
    bool _leaving = false;
    bool _pulled = false;
};

} // namespace Client::Activities::Fishing
