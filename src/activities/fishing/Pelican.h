#pragma once

#include "activities/LearningCategory.h"
#include "activities/WordAssets.h"

#include "learning/LearningElement.h"

#include "framework/scene/Physical.h"

namespace Client::Activities::Fishing {

class FishBase;
class FishingActivity;

/// What a pelican asks for: its word, the word's picture and sound, and how it asks.
struct PelicanData {
    GameWorld::Learning::Core::Elements::LearningElementRef Word;
    Engine::Ref<WordAssets> Assets;
    LearningCategory QuestionType = LearningCategory::Reading;
};

/// One pelican on the pier. It flies in, asks for its word (written on its sign, or said with
/// a speaker on the sign), repeats it now and then, swallows the right fish, spits out a wrong
/// one and flies away when fed.
class Pelican : public Tech::Vexel::CloneableWrapper<Pelican, Tech::Vexel::Physical> {
public:
    Pelican(FishingActivity& activity);
    Pelican(const Pelican& other) = default;

    std::optional<Tech::Vexel::Assets::AssetKey> MouldKey() const override;

    const PelicanData& Data() const noexcept { return _data; }
    void SetData(PelicanData data);
    /// Whether the fish carries this pelican's word.
    bool IsCorrect(const FishBase& fish) const;
    /// Says the word; what to wait for until it has been said. Unless mandatory, nothing is
    /// said (and an ended transient comes back) while the pelican spoke only just now.
    Engine::Ref<Tech::Flow::Transient> PlaySound(bool mandatory);
    /// Repeats the word every few seconds until suspended or the pelican is fed.
    void KeepAnnouncing();
    void SuspendAnnouncing();
    /// Deleted when the pelican has eaten the right fish.
    const Engine::Ref<Tech::Flow::Transient>& WaitUntilFishFed() const noexcept { return _fed; }
    void EatFish();
    glm::vec3 MouthPosition() const;

    /// Flies in from the left to where it stands now.
    Tech::Flow::Routine MoveFromLeftToRight();
    void PlayBeingPromoted();
    /// Happy gulp, or a shake of the head; how long it takes in milliseconds.
    int32_t PlayAccept();
    int32_t PlayReject();
    void FlyAwayThenDelete();

protected:
    void PostInstantiate() override;

private:
    Tech::Flow::Routine Announce();
    Tech::Flow::Routine FlyAway();

    Engine::Weak<FishingActivity> _activity;
    PelicanData _data;
    Engine::Ref<Tech::Flow::Transient> _fed;
    Engine::Ref<Tech::Flow::Coroutine> _announcing;
    float _lastSpokeAt = -1000.0f;
};

} // namespace Client::Activities::Fishing
