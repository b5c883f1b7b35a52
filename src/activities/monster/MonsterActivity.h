#pragma once

#include "activities/ActivityBeat.h"
#include "activities/common/ActivityMainLoopCustomArea.h"
#include "activities/monster/MonsterActivityAssetLoader.h"
#include "activities/monster/MonsterActivityData.h"
#include "activities/monster/MonsterAreas.h"

#include "engine/core/Event.h"
#include "engine/physics/Physics.h"

#include <optional>

#include <boost/describe/enum.hpp>

#include <vector>

namespace Engine {
class AnimatorController;
}
namespace Client::Physicals {
class Player;
}

namespace Client::Activities::Monster {

class AnswerParticle;
class LittleCreaturesContainer;
class CreatureBlob;
class MonsterActivity;
class MonsterEncounter;
class MonsterEnemy;
class SignHeader;
class StarAccumulation;

/// Hands out the run's words in the data's order, at most one a round.
class MonsterActivityLearningData : public TypedActivityBeat<MonsterActivity> {
public:
    using TypedActivityBeat::TypedActivityBeat;
    std::vector<WordElement> CurriculumWords;
    int32_t HandedOut = 0;
    /// The next word, until MaximumRound words or the list are used up.
    bool GetNextWord(WordElement& word);
};

/// Keeps the one word of the run being said, so two words are never heard at once.
class MonsterActivitySounds : public TypedActivityBeat<MonsterActivity> {
public:
    using TypedActivityBeat::TypedActivityBeat;
    /// Silences the word said so far and keeps the new one.
    void ReplaceCurrentlyVocalisedWord(Engine::Ref<Tech::Flow::Transient> transient);
    bool IsVocalisingWord() const;

private:
    Engine::Ref<Tech::Flow::Transient> _current;
};

/// The monster game: five little creatures stand before the child, and in each of up to five
/// rounds a monster jumps in and comes for them in up to three stops. At every stop the sign
/// asks the round's word and the child flings a spell at the monster: the right one beats it
/// (with a star when it was the first stop), a wrong one makes it dodge and come nearer, and
/// after the third wrong one it carries a creature off. The stars are the score; only the first
/// answer of each round goes to the learning model.
class MonsterActivity
    : public Common::ActivityMainLoopCustomArea<MonsterActivityAssetLoader, MonsterActivityData> {
public:
    enum class ActivityState : int32_t {
        NotStarted = 0,
        Started = 1,
        VictimsEntered = 2,
        MonsterEntered = 3,
        QuestionAsked = 4,
        CorrectAnswered = 5,
        IncorrectAnswered = 6,
        AnswerAnswered = 7,
        RoundEnded = 8,
        SignEntered = 9,
        CreatureKidnapped = 10
    };
    BOOST_DESCRIBE_NESTED_ENUM(ActivityState, NotStarted, Started, VictimsEntered, MonsterEntered,
                               QuestionAsked, CorrectAnswered, IncorrectAnswered, AnswerAnswered, RoundEnded,
                               SignEntered, CreatureKidnapped)

    explicit MonsterActivity(const ActivityBlueprint& blueprint);
    ~MonsterActivity() override;

    Engine::Ref<SignHeader> CurrentSignHeader;
    Engine::Ref<MonsterActivityLearningData> LearningItems;
    Engine::Ref<MonsterActivitySounds> Sounds;
    ActivityState MonsterActivityState = ActivityState::NotStarted;
    Engine::Ref<LittleCreaturesContainer> CreaturesContainer;
    Engine::Event<> RoundEnded;
    /// 1, 2 or 3 while a question is open; 4 after the wrong answer at the third stop.
    int32_t CurrentMonsterStopPoint = 0;
    Engine::Weak<MonsterEncounter> ActiveEncounter;
    Engine::Ref<StarAccumulation> Stars;
    bool DidSomeCheat = false;
    /// The round being played, from 1.
    int32_t RoundNumber = 0;

    const MonsterAreaDetail& AreaDetail() const;
    const MonsterActivityVariant& ActivityVariant() const { return AreaDetail().GameVariant(); }
    Physicals::Player* GetPlayer() const;
    MonsterActivityAssetLoader& Assets() noexcept { return *AssetLoader; }
    /// The stars shown, which are the score.
    int32_t StarCount() const;
    /// Plays one of the game's sound events in the place's variant.
    void PlayOneShot(Engine::EnumKey soundEvent);
    /// Shakes the activity camera.
    void ScreenShake(float amount, int count);
    static Tech::Vexel::Assets::AssetKey StudentSpellfightingAnimController();

    Engine::EnumKey BackgroundMusicFMODKey() const { return AreaDetail().Bgm; }
    Engine::Ref<EditorWorldData::RuntimeObjectCamera> GetStartCameraData() const override;
    std::vector<Engine::Ref<Tech::Flow::Transient>> GetTransientsToExcludeFromPhysicalsReset() const override;
    void Suspend() override;
    void Resume() override;
    void HandleInput() override;
    Tech::Flow::Routine Cleanup() override;
    /// Gives the child its own animator back once the celebration has used the game's.
    void PopPlayerController();
    /// The master of a spell's faint or bright glow.
    AnswerParticle* GlowMaster(bool max) const;

protected:
    Tech::Flow::Routine LoadAllContent() override;
    void CreatePhysicals() override;
    Tech::Flow::Routine RunActivityInternal() override;
    /// The spell hint under the finger, by its collider.
    Engine::Ref<Tech::Vexel::Physical> Pick(glm::vec2 screenPosition) const override;

private:
    void InitMonsterMasters();
    Tech::Flow::Routine PlayRound();
    void GiveBackTheWorld();

    std::vector<Engine::Ref<MonsterEnemy>> _monsterMasters;
    Engine::Ref<SignHeader> _signHeaderMaster;
    Engine::Ref<AnswerParticle> _glowMin;
    Engine::Ref<AnswerParticle> _glowMax;
    Engine::Ref<Engine::AnimatorController> _playerController;
    bool _pushedController = false;
    Engine::Ref<Tech::Flow::Coroutine> _push;
    bool _gaveBack = false;
    bool _roundDefeated = false;
};

} // namespace Client::Activities::Monster
