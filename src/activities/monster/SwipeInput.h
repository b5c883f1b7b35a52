#pragma once

#include "activities/monster/Inputs.h"

#include <deque>

namespace Client::Activities::Monster {

class SwipeInput;

/// The mean of a drag's last frame velocities.
class VelocitySampler {
public:
    glm::vec3 SmoothedVelocity{0.0f};
    void AddPosition(glm::vec3 position, float frameSeconds);

private:
    std::deque<glm::vec3> _samples;
    std::optional<glm::vec3> _last;
};

/// A picture spell laid out before the child: grabbed, dragged within a small circle and flung.
class SwipeAnswer : public Tech::Vexel::CloneableWrapper<SwipeAnswer, Answer> {
public:
    explicit SwipeAnswer(MonsterActivity& activity);
    SwipeAnswer(const SwipeAnswer& other) = default;

    bool IsCorrect = false;
    int32_t Index = 0;

    /// Stands for one sound of the word.
    bool IsPhonicsSpell() const noexcept { return Phoneme.has_value(); }
    /// Says a sound or a word when picked up.
    bool IsVocalSpell() const noexcept { return Phoneme.has_value() || static_cast<bool>(CurriculumWord); }

    /// A spell of the word, or of one of its sounds when a phoneme is given.
    static Engine::Ref<SwipeAnswer> Spawn(MonsterActivity& activity, WordElement word,
                                          std::optional<PhonemeAnswer> phoneme, SwipeInput& input,
                                          LearningCategory answerCategory);
    void SetDefaultPosition(int32_t index, glm::vec3 position, glm::vec3 aim);
    /// Nearer the aim on the ground than its own place is.
    bool IsCloserToAim() const;
    void FollowMouse();
    void ReturnToStartBox();
    Engine::Ref<Tech::Flow::Coroutine> Launch(MonsterEncounter& encounter, bool isCorrect,
                                              std::function<void()> preLaunch, OnCollide onCollide);
    void Interact(Physicals::Actor& actor) override;
    glm::vec3 DefaultPosition() const noexcept { return _defaultPosition; }
    glm::vec3 Aim() const noexcept { return _aim; }

private:
    Tech::Flow::Routine Drag();

    VelocitySampler _sampler;
    glm::vec3 _defaultPosition{0.0f};
    glm::vec3 _aim{0.0f};
    float _distanceToAim = 0;
    Engine::Ref<Tech::Flow::Transient> _vocalised;
};

/// The spells of a stop laid out on the place's answer spots: the child grabs one, pulls it
/// towards the monster and lets go to fling it. One fling decides a word question; a word spelt
/// by its sounds is answered sound by sound, each right one landing on its slot of the sign.
class SwipeInput : public Tech::Vexel::CloneableWrapper<SwipeInput, IInput> {
public:
    explicit SwipeInput(MonsterActivity& activity);
    SwipeInput(const SwipeInput& other) = default;

    std::vector<Engine::Ref<SwipeAnswer>> SwipeAnswers;
    /// When not empty, only these may be grabbed.
    std::vector<Engine::Weak<SwipeAnswer>> SpecificGrabableAnswers;
    Engine::Event<> OnInputGrabbed;
    bool Grabable = true;

    Engine::Ref<Tech::Flow::Transient> Present(int32_t monsterStopPoint) override;
    Engine::Ref<Tech::Flow::Transient> Cleanup() override;
    bool RespawnEachRound() const override { return false; }
    void HandleInput() override;
    bool SpellInFlight() const;
    const Engine::Ref<SwipeAnswer>& Grabbed() const noexcept { return _grabbed; }
    /// The question's word and others drawn at random from the list, as many as there are spots
    /// and words, in a shuffled order.
    static std::vector<WordElement> ChooseWords(const WordElement& question, std::vector<WordElement> words,
                                                size_t spots);

    /// The sounds laid out again after a wrong one, by their spots.
    const std::vector<std::pair<int32_t, PhonemeAnswer>>& MissedAnswers() const noexcept { return _missed; }

private:
    bool IsPhonics() const;
    void PresentPhonics(MonsterActivity& activity, MonsterEncounter& encounter);
    void SpawnPhonic(MonsterActivity& activity, MonsterEncounter& encounter, int32_t slot,
                     PhonemeAnswer phoneme);
    void Press();
    void Release();
    void SpellHitMonster(Answer& answer, glm::vec3 point, glm::vec3 normal);
    void ExplodeAll();
    int32_t InFlight() const;
    Tech::Flow::Routine QuestionComplete(glm::vec3 point, glm::vec3 normal);
    Tech::Flow::Routine RightPhonic();
    Tech::Flow::Routine Refill(int32_t slot);

    std::vector<std::pair<int32_t, PhonemeAnswer>> _missed;

    std::vector<Engine::Ref<Tech::Flow::Transient>> _flying;
    Engine::Ref<SwipeAnswer> _grabbed;
    Engine::Ref<Tech::Flow::Barrier> _hitBarrier;
    std::shared_ptr<bool> _hitBarrierCounts;
};

} // namespace Client::Activities::Monster
