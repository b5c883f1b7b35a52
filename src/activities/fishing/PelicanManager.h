#pragma once

#include "activities/ActivityBeat.h"

#include "learning/LearningElement.h"

#include <glm/vec3.hpp>

#include <functional>
#include <vector>

namespace Client::Activities::Fishing {

class FishingActivity;
class Pelican;

/// The pelicans of one game on a ring of spots: spot 0 is where the asking pelican stands,
/// spot 1 where the next one waits, and the last spot where a new pelican lands after the
/// first round. Each pelican takes the next word of the list.
class PelicanManager : public ActivityBeat {
public:
    /// Milliseconds waited before each pelican is spawned.
    static constexpr int32_t PelicanSpawningTime = 1000;
    /// Milliseconds cut from the reject reaction before the caller is told.
    static constexpr int32_t AnimationLengthSubtractor = 1000;

    explicit PelicanManager(FishingActivity& activity);

    /// Asserts that there is a word for every round.
    void SetLearningData(std::vector<GameWorld::Learning::Core::Elements::LearningElementRef> words);
    const std::vector<GameWorld::Learning::Core::Elements::LearningElementRef>&
    CurriculumWords() const noexcept {
        return _words;
    }

    Engine::Ref<Pelican> CurrentPelican() const;
    Engine::Ref<Pelican> NextPelican() const;
    Engine::Ref<Pelican> PreviousPelican() const;
    int32_t CurrentPelicanIndex() const noexcept { return _currentPelicanIndex; }
    /// The ring's slots; an empty slot holds none.
    const std::vector<Engine::Ref<Pelican>>& Pelicans() const noexcept { return _pelicans; }
    /// The next word of the list, starting over when it is used up.
    GameWorld::Learning::Core::Elements::LearningElementRef NextWord();

    /// Fills every empty slot, one pelican a second: on its own spot in the first round, on
    /// the last spot afterwards.
    Tech::Flow::Routine SpawnPelicans(bool isFirstRound);
    void PromoteNextPelican();
    void FlyPelicanAway(Engine::Ref<Pelican> pelican);
    void MarkAsFishAte() { _hasAteFish = true; }
    /// The asking pelican's reaction to a fish in its mouth: it eats the right one (which
    /// ends the round) or spits a wrong one out and then calls back.
    void UpdatePelicanAnimation(std::function<void()> onPelicanRejectAnimated);

    /// While on, tapping a pelican says its word again.
    bool TapPlaySound() const noexcept { return _tapPlaysSound; }
    void SetTapPlaySound(bool on) { _tapPlaysSound = on; }
    /// The pelican the frame's tap picked, if it picked one of this ring's.
    Pelican* TappedPelican() const;
    /// A tap on a pelican, while tapping replays words, says its word again.
    void HandleInput() override;

private:
    Tech::Flow::Routine React(std::function<void()> onPelicanRejectAnimated);
    void SetPelicanPosition(Pelican& pelican, bool isFirstRound, size_t index);
    void SetPelicanData(Pelican& pelican);
    void PlayFlappingSound();
    glm::vec3 SpotPosition(size_t spot) const;

    Engine::Weak<FishingActivity> _activity;
    Engine::Ref<Pelican> _pelicanMaster;
    std::vector<Engine::Ref<Pelican>> _pelicans;
    std::vector<GameWorld::Learning::Core::Elements::LearningElementRef> _words;
    int32_t _currentPelicanIndex = 0;
    int32_t _currentLearningDataIndex = 0;
    bool _hasAteFish = false;
    bool _tapPlaysSound = false;
};

} // namespace Client::Activities::Fishing
