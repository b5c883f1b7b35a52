#pragma once

#include "activities/LearningCategory.h"
#include "activities/WordAssets.h"

#include "learning/LearningElement.h"

#include "framework/animation/MotionPhysical.h"

#include "engine/core/Event.h"

namespace Client::EditorWorldData {
class RuntimeObject;
}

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
class Pelican : public Tech::Vexel::CloneableWrapper<Pelican, Tech::Vexel::MotionPhysical> {
public:
    /// A share of the current state's length.
    static constexpr float AnimationCrossfade = 0.1f;

    explicit Pelican(FishingActivity& activity);
    Pelican(const Pelican& other) = default;

    std::optional<Tech::Vexel::Assets::AssetKey> MouldKey() const override;

    /// Raised as it takes off, half a second into its flight.
    Engine::Event<> WillDelete;

    const PelicanData& Data() const noexcept { return _data; }
    void SetData(PelicanData data);
    LearningCategory QuestionType() const noexcept { return _data.QuestionType; }
    /// The placed object's position and scale, facing the camera's way.
    void SetRuntimeObject(const EditorWorldData::RuntimeObject& data);
    /// Whether the fish is special or carries this pelican's word.
    bool IsCorrect(const FishBase& fish) const;
    /// Says the word; what to wait for until it has been said. Unless mandatory, nothing is
    /// said (and an ended transient comes back) while the pelican spoke only just now. Pelicans
    /// that show a picture never speak.
    Engine::Ref<Tech::Flow::Transient> PlaySound(bool mandatory);
    /// Repeats the word every few seconds until it is fed.
    void KeepAnnouncing();
    void SuspendAnnouncing();
    void ContinueAnnouncing();
    /// Deleted when the pelican has eaten the right fish.
    const Engine::Ref<Tech::Flow::Transient>& WaitUntilFishFed() const noexcept { return _fed; }
    void EatFish();
    glm::vec3 GetMouthPosition() const;

    /// Flies in from the left to where it stands now.
    Tech::Flow::Routine MoveFromLeftToRight();
    void AnimateBeingPromoted();
    /// Plays the state and gives its length in milliseconds (0 without a clip of that name).
    int32_t Animate(std::string_view state);
    void FlyAwayThenDelete();

protected:
    void PostInstantiate() override;

private:
    Engine::Weak<FishingActivity> _activity;
    PelicanData _data;
    Engine::Ref<Tech::Flow::Transient> _fed;
    Engine::Ref<Tech::Flow::Timer> _spokenWordTimer;
    double _lastSpokeAt = -1000.0;
};

} // namespace Client::Activities::Fishing
