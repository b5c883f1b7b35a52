#pragma once

#include "activities/ActivityBeat.h"
#include "activities/LearningCategory.h"
#include "activities/WordListActivityData.h"

#include "world/actors/Interactable.h"

#include "framework/scene/Physical.h"

#include "engine/core/Event.h"

#include <optional>
#include <vector>

namespace Orvane::Curriculum::Data::Objects {
class CurriculumPhonic;
}

namespace Client::Activities::Monster {

class MonsterActivity;
class MonsterEncounter;
class SpellHint;

using PhonicRef = Engine::Ref<Orvane::Curriculum::Data::Objects::CurriculumPhonic>;

/// One sound of a word as a spell stands for it.
struct PhonemeAnswer {
    PhonicRef Phonic;
    /// The same phonic document.
    bool operator==(const PhonemeAnswer& other) const;
};

class Answer;

/// The question of one encounter: its word and, for a word spelt by its sounds, the phonics
/// answered so far in order.
class Question : public TypedActivityBeat<MonsterActivity> {
public:
    Question(MonsterActivity& activity, WordElement word, std::optional<std::vector<PhonicRef>> phonics);

    WordElement CurriculumWord;
    std::optional<std::vector<PhonicRef>> Phonics;
    int32_t Progress = 0;
    bool Complete = false;
    bool MistakesWereMade = false;

    /// Whether the spell answers the question at the progress given (the question's own when
    /// none is): the very same word element, or the next phonic of the word.
    bool IsCorrect(const Answer& answer, std::optional<int32_t> progress = std::nullopt) const;
    bool IsNextPhoneme(const PhonemeAnswer& phoneme, int32_t progress) const;
    /// Registers a spell that struck: a wrong one marks the mistake, a right one moves on.
    bool Answer(const Monster::Answer& answer);
    int32_t PhonicsCount() const { return Phonics ? static_cast<int32_t>(Phonics->size()) : 0; }
};

/// The glow of a spell, faint (Min) or bright (Max); both show by how much a spell glows.
class AnswerParticle : public Tech::Vexel::CloneableWrapper<AnswerParticle, Tech::Vexel::Physical> {
public:
    AnswerParticle(MonsterActivity& activity, bool max);
    AnswerParticle(const AnswerParticle& other) = default;
    std::optional<Tech::Vexel::Assets::AssetKey> MouldKey() const override;

    bool IsMax() const noexcept { return _max; }
    float Emission() const noexcept { return _emission; }
    void SetEmission(float value);
    /// Pairs the renderers of the same name of the two glows, so one of each pair shows.
    static void Pair(AnswerParticle& min, AnswerParticle& max);

protected:
    void PostInstantiate() override;

private:
    struct LerpRenderer {
        Engine::Weak<Engine::SceneObject> Object;
        glm::vec3 MinScale{1.0f};
        glm::vec3 MaxScale{1.0f};
        bool Tiebreaker = false;
    };
    Engine::Weak<MonsterActivity> _activity;
    bool _max = false;
    float _emission = 0;
    std::vector<std::pair<Engine::Weak<Engine::SceneObject>, float>> _rates;
    std::vector<LerpRenderer> _lerp;
};

/// A spell: a floating hint of its word with a glow, which flies to the monster along a curve
/// and tells where it struck.
class Answer : public Physicals::Interactable {
public:
    explicit Answer(MonsterActivity& activity);
    Answer(const Answer& other) = default;
    std::optional<Tech::Vexel::Assets::AssetKey> MouldKey() const override { return std::nullopt; }
    bool CanInteract() const override { return true; }
    bool IsCloseEnough(const Physicals::Actor&) const override { return true; }
    bool FaceToInteract() const override { return false; }

    using OnCollide = std::function<void(Answer&, glm::vec3 point, glm::vec3 normal)>;

    Engine::Weak<MonsterEncounter> Target;
    WordElement CurriculumWord;
    std::optional<PhonemeAnswer> Phoneme;
    Engine::Weak<Tech::Flow::Transient> Owner;
    Engine::Event<> Exploded;
    Engine::Ref<SpellHint> Hint;

    /// Flies at the monster (or where the end position says), starting in the given velocity's
    /// direction when it is fast; the collision handler hears where it struck.
    Engine::Ref<Tech::Flow::Coroutine> ShootAnswer(OnCollide onCollide,
                                                   std::optional<glm::vec3> startVelocity = {},
                                                   std::function<glm::vec3()> endPosition = {});
    void Explode();
    bool IsExploding() const noexcept { return _exploding; }
    void Interact(Physicals::Actor& actor) override;
    float Emission() const;
    void SetEmission(float value);
    void SetText(std::string text);
    const std::string& Text() const noexcept { return _text; }
    std::string ToString() const override;

protected:
    void PostInstantiate() override;
    /// Replaces the routine moving the spell.
    void SetMover(Engine::Ref<Tech::Flow::Coroutine> mover);
    Engine::Ref<Tech::Flow::Coroutine> _mover;
    Engine::Weak<MonsterActivity> _activity;

private:
    Tech::Flow::Routine Fly(OnCollide onCollide, glm::vec3 velocity, std::function<glm::vec3()> end);
    Tech::Flow::Routine ExplodeRoutine();

    bool _exploding = false;
    std::string _text;
    Engine::Ref<AnswerParticle> _min;
    Engine::Ref<AnswerParticle> _max;
};

/// How an answer went.
enum class InputResultType : int32_t { Correct = 0, Incorrect = 1 };

/// The way the child answers at a stop, which an encounter drives: it presents the question,
/// raises OnResult once per question and cleans up.
class IInput : public Tech::Vexel::Physical {
public:
    explicit IInput(MonsterActivity& activity);
    IInput(const IInput& other) = default;
    std::optional<Tech::Vexel::Assets::AssetKey> MouldKey() const override { return std::nullopt; }

    Engine::Event<InputResultType> OnResult;

    virtual Engine::Ref<Tech::Flow::Transient> Present(int32_t monsterStopPoint);
    virtual Engine::Ref<Tech::Flow::Transient> Cleanup() = 0;
    virtual void LostFocus() {}
    virtual void GainFocus() {}
    virtual void HandleInput() {}
    virtual bool RespawnEachRound() const { return true; }
    void RegisterInputResult(InputResultType result) { OnResult.Raise(result); }
    int32_t MonsterStopPoint() const noexcept { return _monsterStopPoint; }

    void PlayerCastsSpell();
    void PlayerThrowsSpell(bool isCorrect);
    void PlayerReactsYay();
    void PlayerReactsNay();
    void PlayerBackToIdle();

protected:
    Engine::Weak<MonsterActivity> _activity;
    int32_t _monsterStopPoint = 0;
};

/// Picks the input of an answer category: the voice input for speech, the swipe input for
/// every other category; one master of each kind per run.
struct Inputs {
    static Engine::Ref<IInput> FirstOrNewInputMasterForLearning(MonsterActivity& activity,
                                                                LearningCategory answerCategory);
};

} // namespace Client::Activities::Monster
