#pragma once

#include "activities/LearningCategory.h"
#include "activities/WordAssets.h"

#include "layouts/FishingAndFireworks.h"

#include "learning/LearningElement.h"

#include "framework/scene/Physical.h"

namespace Client::Activities::Fishing {

class FishBase;
class FishingActivity;

/// The bubble below an ordinary fish with its word's picture (or the word written), and the
/// point a helping hand taps. It follows its fish without turning with it.
class Bubble : public Tech::Vexel::CloneableWrapper<Bubble, Tech::Vexel::Physical> {
public:
    explicit Bubble(FishingActivity& activity);
    Bubble(const Bubble& other) = default;
    std::optional<Tech::Vexel::Assets::AssetKey> MouldKey() const override;

    void SetLearningObject(LearningCategory answerType,
                           const GameWorld::Learning::Core::Elements::LearningElementRef& answer,
                           const Engine::Ref<WordAssets>& assets);
    /// Keeps below the fish, and goes when the fish goes.
    void Follow(FishBase& fish);
    /// How far under its fish's middle the bubble rides.
    static constexpr float BelowFish = 0.4f;
    /// Where the bubble of a fish at `fish` rides: straight under it, never turning with it.
    static glm::vec3 PlaceUnder(glm::vec3 fish);
    /// Pops in as the fish becomes tappable, shrinks away when it no longer is.
    void Enter();
    void Exit();
    /// Lights up when the float is sent after the fish.
    void Activate();
    Engine::SceneObject* PointAt() const;

protected:
    void PostInstantiate() override;

private:
    std::optional<Layouts::Activities::Fishing::Physicals::Misc::Bubble::BubbleLayout> _layout;
    Engine::Weak<FishingActivity> _activity;
    Engine::Weak<Tech::Flow::Timer> _following;
    bool _shown = true;
};

} // namespace Client::Activities::Fishing
