#pragma once

#include "activities/fishing/FishBase.h"

#include "layouts/FishingAndFireworks.h"

#include "engine/core/Enum.h"

namespace Client::Activities::Fishing {

class Bubble;
class Pelican;

/// Where a pulled fish flies: up to the surface above it, up again, over to a point above the
/// mouth and down into it.
struct FishProjectedPositions {
    float FlySpeed = 5.0f;
    glm::vec3 OriginalPosition{0.0f};
    glm::vec3 OriginalRotation{0.0f};
    glm::vec3 Position0{0.0f};
    glm::vec3 Position1{0.0f};
    glm::vec3 Position2{0.0f};
    float DurationFromOriginalToPosition0 = 0;
    float DurationCurving = 0;
};

/// The flights of a hooked fish: to the asking pelican, which eats it or spits it back, or to
/// the otter, who eats every special fish.
class FishPullImp : public FishBase {
public:
    /// Squared distance within which a fish has reached the mouth it flew to.
    static constexpr float ArrivalTolerance = 0.001f;

    explicit FishPullImp(FishingActivity& activity);
    FishPullImp(const FishPullImp& other) = default;

    static FishProjectedPositions GetFishProjectedPositions(glm::vec3 from, glm::vec3 rotationDegrees,
                                                            glm::vec3 mouthPosition);
    FishProjectedPositions GetFishProjectedPositions(glm::vec3 mouthPosition) const;
    void PullToPelican(glm::vec3 mouthPosition, PelicanManager& pelicanManager, FishingControl& fishRod,
                       std::function<void()> onPelicanResponseAnimated,
                       std::function<void(bool)> onComplete) override;
    void PullToOtter(glm::vec3 mouthPosition, FishingOtter& otter, FishingControl& fishRod) override;
    void Burst(PelicanManager& pelicanManager, std::function<void()> callback) override;
    bool Succeeded() const noexcept { return _succeeded; }

protected:
    /// The fish leaves the water: a splash and its sound; the bubbles stop.
    void LeaveTheWater(const Engine::Weak<Tech::Vexel::Physical>& bubbles);

private:
    void ArriveAtPelican(FishProjectedPositions positions, Engine::Weak<PelicanManager> pelicanManager,
                         Engine::Weak<FishingControl> fishRod, Engine::Weak<Pelican> target,
                         std::function<void()> onPelicanResponseAnimated,
                         std::function<void(bool)> onComplete);
    void Reject(FishProjectedPositions positions, glm::vec3 rodAnchor, std::function<void(bool)> onComplete);
    bool _succeeded = false;
};

/// A fish that carries a word in its picture bubble.
class FishLearningObject : public FishPullImp {
public:
    explicit FishLearningObject(FishingActivity& activity);
    FishLearningObject(const FishLearningObject& other) = default;

    Bubble* GetBubble() const;
    void Set(LearningCategory answerType, GameWorld::Learning::Core::Elements::LearningElementRef answer,
             Engine::Ref<WordAssets> assets) override;
    void SetTapable(bool tapable) override;
    void PlayBubbleActivate() override;

protected:
    void PostInstantiate() override;

private:
    Engine::Ref<Bubble> _bubble;
};

/// An ordinary fish of one of the hole's kinds.
class GenericFish : public Tech::Vexel::CloneableWrapper<GenericFish, FishLearningObject> {
public:
    GenericFish(FishingActivity& activity, Engine::EnumKey kind);
    GenericFish(const GenericFish& other) = default;
    std::optional<Tech::Vexel::Assets::AssetKey> MouldKey() const override;
    Engine::EnumKey Kind() const noexcept { return _kind; }
    void BindLayoutObjects() override;

private:
    Engine::EnumKey _kind;
};

/// A special fish: it carries no word and goes to the otter. The kinds differ only in their
/// model, whose layout gives the line's anchor and the body joint.
template <class Derived, class Layout>
class SpecialFish : public Tech::Vexel::CloneableWrapper<Derived, FishPullImp> {
public:
    using Tech::Vexel::CloneableWrapper<Derived, FishPullImp>::CloneableWrapper;
    bool IsSpecialFish() const override { return true; }
    void BindLayoutObjects() override {
        _layout.emplace(this->SceneNode());
        this->LineAnchor = _layout->LineAnchor.Get();
        this->SkinBodyJnt = _layout->SkinBodyJnt.Get();
    }
    void Set(LearningCategory, GameWorld::Learning::Core::Elements::LearningElementRef,
             Engine::Ref<WordAssets>) override {}

private:
    std::optional<Layout> _layout;
};

/// The gold fish.
class GoalFish
    : public SpecialFish<GoalFish,
                         Layouts::Activities::Fishing::Physicals::FishSpecial::GoldFish::GoldFishLayout> {
public:
    using SpecialFish::SpecialFish;
    std::optional<Tech::Vexel::Assets::AssetKey> MouldKey() const override;
};

/// The eel.
class EelFish
    : public SpecialFish<EelFish,
                         Layouts::Activities::Fishing::Physicals::FishSpecial::EelFish::EelFishLayout> {
public:
    using SpecialFish::SpecialFish;
    std::optional<Tech::Vexel::Assets::AssetKey> MouldKey() const override;
};

} // namespace Client::Activities::Fishing
