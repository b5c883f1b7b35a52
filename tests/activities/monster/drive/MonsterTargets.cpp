#include "support/drive/ActivityCommands.h"
#include "support/drive/Driver.h"
#include "support/world/WorldCommands.h"

#include "activities/ActivityManager.h"
#include "activities/ActivitySequence.h"
#include "activities/monster/LittleCreatures.h"
#include "activities/monster/MonsterActivity.h"
#include "activities/monster/MonsterEncounter.h"
#include "activities/monster/MonsterEnemy.h"
#include "activities/monster/MonsterTutorial.h"
#include "activities/monster/MonsterWowMoment.h"
#include "activities/monster/PhonicsHeader.h"
#include "activities/monster/SignHeader.h"
#include "activities/monster/StarAccumulation.h"
#include "activities/monster/SwipeInput.h"
#include "activities/monster/VoiceInput.h"

#include "world/data/RuntimeObjects.h"

#include "engine/animation/Animator.h"
#include "engine/core/Enum.h"
#include "engine/platform/Screen.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "engine/sound/AudioClip.h"

namespace Drive {

namespace {

namespace M = Client::Activities::Monster;

M::MonsterActivity* CurrentMonster() {
    if (!Client::Activities::ActivityManager::IsInitialised())
        return nullptr;
    auto sequence = Client::Activities::ActivityManager::Instance().Current.Lock();
    return sequence ? dynamic_cast<M::MonsterActivity*>(sequence->MainLoop.Get()) : nullptr;
}

M::MonsterWowMoment* CurrentWow() {
    if (!Client::Activities::ActivityManager::IsInitialised())
        return nullptr;
    auto sequence = Client::Activities::ActivityManager::Instance().Current.Lock();
    return sequence ? dynamic_cast<M::MonsterWowMoment*>(sequence->WowMoment.Get()) : nullptr;
}

M::MonsterTutorial* CurrentTutorial() {
    if (!Client::Activities::ActivityManager::IsInitialised())
        return nullptr;
    auto sequence = Client::Activities::ActivityManager::Instance().Current.Lock();
    return sequence ? dynamic_cast<M::MonsterTutorial*>(sequence->Tutorial.Get()) : nullptr;
}

M::SwipeInput* CurrentInput(M::MonsterActivity& game) {
    auto encounter = game.ActiveEncounter.Lock();
    return encounter ? dynamic_cast<M::SwipeInput*>(encounter->Input.Get()) : nullptr;
}

/// A laid-out spell of the round's word (right) or of another (wrong) that takes the finger now.
M::SwipeAnswer* Spell(M::MonsterActivity& game, std::string_view which) {
    auto* input = CurrentInput(game);
    auto encounter = game.ActiveEncounter.Lock();
    if (!input || !encounter || !input->Grabable || input->SpellInFlight() || input->Grabbed())
        return nullptr;
    for (const auto& answer : input->SwipeAnswers)
        if (answer && !answer->IsExploding() && answer->HasSceneNode() &&
            encounter->Question->IsCorrect(*answer) == (which == "right"))
            return answer.Get();
    return nullptr;
}

std::optional<glm::vec2> SpellPoint(const M::SwipeAnswer& spell) {
    auto point = OnScreen(spell.Position());
    const float w = static_cast<float>(Engine::Screen::Width());
    const float h = static_cast<float>(Engine::Screen::Height());
    if (point && point->x > 0 && point->x < w && point->y > 0 && point->y < h)
        return point;
    return std::nullopt;
}

M::VoiceInput* CurrentVoice(M::MonsterActivity& game) {
    auto encounter = game.ActiveEncounter.Lock();
    return encounter ? dynamic_cast<M::VoiceInput*>(encounter->Input.Get()) : nullptr;
}

/// The data of a run asked and answered in the given ways, of the words chosen; a word spelt
/// by its sounds needs its phonics, so words without are left out of a spelling run.
DataMaker MonsterData(Client::Activities::LearningCategory question,
                      Client::Activities::LearningCategory answer) {
    return [question, answer](const Engine::Ref<Client::Activities::ActivityData>& chosen) {
        auto words = Engine::Cast<M::MonsterActivityData>(chosen);
        if (!words)
            return Engine::Ref<Client::Activities::ActivityData>();
        auto list = words->Words();
        if (answer == Client::Activities::LearningCategory::Phonic)
            std::erase_if(list, [](const Client::Activities::WordElement& w) {
                return !w || !w.Target().Phonics() || w.Target().Phonics()->empty();
            });
        if (list.empty())
            return Engine::Ref<Client::Activities::ActivityData>();
        return Engine::Ref<Client::Activities::ActivityData>(
            Engine::New<M::MonsterActivityData>(std::move(list), question, answer));
    };
}

std::optional<glm::vec2> MonsterTarget(std::string_view name) {
    if (name != "right-spell" && name != "wrong-spell" && name != "monster-sign" &&
        name != "monster-did-well" && name != "monster-try-again")
        return std::nullopt;
    auto* game = CurrentMonster();
    if (!game)
        return std::nullopt;
    if (name == "monster-did-well" || name == "monster-try-again") {
        auto* voice = CurrentVoice(*game);
        auto* prompt = voice ? voice->MicrophonePrompt.Get() : nullptr;
        auto* button =
            prompt && prompt->HasSceneNode()
                ? prompt->SceneNode().Find(name == "monster-did-well" ? "SpeechRecordQuestion/DidWell"
                                                                      : "SpeechRecordQuestion/TryAgain")
                : nullptr;
        return button ? CanvasObjectOnScreen(*button) : std::nullopt;
    }
    if (name == "monster-sign") {
        auto* sign = game->CurrentSignHeader.Get();
        return sign && sign->HasSceneNode() ? OnScreen(sign->Position()) : std::nullopt;
    }
    auto* spell = Spell(*game, name == "right-spell" ? "right" : "wrong");
    return spell ? SpellPoint(*spell) : std::nullopt;
}

} // namespace

/// The recording of the round's word (right) or of another word of the run (wrong), as the
/// game loaded it.
std::shared_ptr<Engine::Sound::Pcm> WordRecording(M::MonsterActivity& game, bool right) {
    auto encounter = game.ActiveEncounter.Lock();
    if (!encounter)
        throw Failure("no monster asks a word now");
    for (const auto& word : game.LearningItems->CurriculumWords) {
        if ((word == encounter->CurriculumWord) != right)
            continue;
        auto assets = game.Assets().Get(word->ElementID().ToString());
        if (assets && assets->AudioClip)
            return assets->AudioClip->Data();
    }
    throw Failure(std::string("the run has no recording of ") + (right ? "its word" : "another word"));
}

/// Targets, a fling and conditions of the monster game: `tap right-spell` (picks a spell up and
/// lets it go where it lies), `monster-fling right|wrong|back` (grabs such a spell and flings it
/// at the monster, or pulls it away from the monster), `wait-for monster STATE [ROUND]`.
void RegisterMonsterTargets() {
    Commands::AddResolver([](std::string_view name) { return MonsterTarget(name); });
    using Category = Client::Activities::LearningCategory;
    // `activity Battle AREA data:monster-...`: runs the launchers never give.
    RegisterDataMaker("monster-listen-repeat", MonsterData(Category::Speech, Category::Speech));
    RegisterDataMaker("monster-read-speak", MonsterData(Category::Reading, Category::Speech));
    RegisterDataMaker("monster-spell", MonsterData(Category::Speech, Category::Phonic));
    RegisterDataMaker("monster-read-words", MonsterData(Category::Speech, Category::Reading));
    // `monster-creature-face N STATE [METRES]`: the Nth creature (from 1) plays one of its states
    // (Idle, Scared, LookAround, Bounce...) and a camera of the script's own looks it in the face
    // from that far (0.8 m by default), so a shot shows the face the state gives it.
    Commands::Register("monster-creature-face", [](Context&, const std::vector<std::string>& a) {
        if (a.size() < 2 || a.size() > 3)
            throw Failure("usage: monster-creature-face N STATE [METRES]");
        auto* game = CurrentMonster();
        if (!game || !game->CreaturesContainer)
            throw Failure("no creatures stand before the child");
        const auto& creatures = game->CreaturesContainer->Creatures;
        const int n = ScriptInteger(a[0]);
        if (n < 1 || n > static_cast<int>(creatures.size()) || !creatures[n - 1] ||
            !creatures[n - 1]->HasSceneNode())
            throw Failure("there is no creature " + a[0]);
        auto& creature = *creatures[n - 1];
        auto* animator = creature.SceneNode().GetComponent<Engine::Animator>();
        if (!animator || !animator->HasState(0, a[1]))
            throw Failure("the creature has no state " + a[1]);
        animator->Play(a[1], 0, 0);
        const float metres = a.size() == 3 ? std::stof(a[2]) : 0.8f;
        const glm::vec3 face = creature.Position() + glm::vec3(0, 0.22f, 0);
        const glm::vec3 front = creature.SceneNode().GetTransform().Forward();
        const glm::vec3 eye = face + front * metres + glm::vec3(0, 0.12f, 0);
        if (!ShowFrom(eye, Engine::Transform::LookRotation(face - eye), 40))
            throw Failure("there is no game camera to look through");
    });
    // `monster-say right|wrong`: the next recordings hear the round's word, or another word of
    // the run, as `say` makes them hear a file.
    Commands::Register("monster-say", [](Context&, const std::vector<std::string>& a) {
        if (a.size() != 1 || (a[0] != "right" && a[0] != "wrong"))
            throw Failure("usage: monster-say right|wrong");
        auto* game = CurrentMonster();
        if (!game)
            throw Failure("no monster game is running");
        SayIntoMicrophone(WordRecording(*game, a[0] == "right"));
    });
    // `wait-for monster-voice recording|asking`: the stop's microphone records, or asks the
    // grown-up whether the child did well.
    Commands::RegisterCondition("monster-voice", [](Context&, const std::vector<std::string>& a) {
        if (a.size() != 1)
            throw Failure("usage: wait-for monster-voice recording|asking");
        auto* game = CurrentMonster();
        auto* voice = game ? CurrentVoice(*game) : nullptr;
        auto* prompt = voice ? voice->MicrophonePrompt.Get() : nullptr;
        if (!prompt)
            return false;
        if (a[0] == "recording")
            return prompt->IsRecording();
        if (a[0] == "asking")
            return prompt->OverridePromptRunning();
        throw Failure("no monster voice state " + a[0]);
    });
    // `monster-cheated yes|no`: the grown-up claimed a word said well during the run.
    Commands::RegisterCondition("monster-cheated", [](Context&, const std::vector<std::string>& a) {
        if (a.size() != 1 || (a[0] != "yes" && a[0] != "no"))
            throw Failure("usage: wait-for monster-cheated yes|no");
        auto* game = CurrentMonster();
        return game && game->DidSomeCheat == (a[0] == "yes");
    });
    Commands::Register("monster-fling", [](Context& c, const std::vector<std::string>& a) {
        if (a.size() != 1 || (a[0] != "right" && a[0] != "wrong" && a[0] != "back"))
            throw Failure("usage: monster-fling right|wrong|back");
        auto* game = CurrentMonster();
        auto* spell = game ? Spell(*game, a[0] == "wrong" ? "wrong" : "right") : nullptr;
        auto from = spell ? SpellPoint(*spell) : std::nullopt;
        if (!from)
            throw Failure("no " + a[0] + " spell takes the finger now");
        // Towards the monster's halfway stop, the way a spell is flung; or the other way.
        glm::vec3 direction = spell->Aim() - spell->DefaultPosition();
        direction.y = 0;
        direction = glm::normalize(direction) * (a[0] == "back" ? -1.2f : 1.6f);
        auto to = OnScreen(spell->Position() + direction);
        if (!to)
            throw Failure("the monster is not in view");
        c.Drag(*from, *to, 0.25);
    });
    // `monster-spell-word`: flings the round's right sounds one after another, each once it lies
    // ready, until the word is spelt.
    Commands::Register("monster-spell-word", [](Context& c, const std::vector<std::string>& a) {
        if (!a.empty())
            throw Failure("usage: monster-spell-word");
        const auto* fling = Commands::Find("monster-fling");
        auto* started = CurrentMonster();
        auto round = started ? started->ActiveEncounter.Lock() : nullptr;
        if (!round)
            throw Failure("no monster asks a word now");
        // Only this round's word: the next monster's is left alone.
        auto spelt = [weak = Engine::Weak<M::MonsterEncounter>(round.Get())] {
            auto* game = CurrentMonster();
            auto encounter = game ? game->ActiveEncounter.Lock() : nullptr;
            return !encounter || encounter.Get() != weak.Get() || encounter->Question->Complete;
        };
        for (int sound = 0; sound < 16 && !spelt(); ++sound) {
            c.WaitUntil(
                [&] {
                    auto* game = CurrentMonster();
                    auto* spell = game ? Spell(*game, "right") : nullptr;
                    return spelt() || (spell && SpellPoint(*spell));
                },
                20, "a right sound to fling");
            if (spelt())
                return;
            (*fling)(c, {"right"});
            c.WaitUntil(
                [] {
                    auto* game = CurrentMonster();
                    auto* input = game ? CurrentInput(*game) : nullptr;
                    return !input || !input->SpellInFlight();
                },
                20, "the sound to land");
        }
    });
    // `wait-for monster STATE [ROUND]`: the game is in that state (QuestionAsked...), in the
    // given round when one is named (the first is 1); "Completed" once it has ended.
    Commands::RegisterCondition("monster", [](Context&, const std::vector<std::string>& a) {
        if (a.empty() || a.size() > 2)
            throw Failure("usage: wait-for monster STATE [ROUND]");
        auto* game = CurrentMonster();
        if (!game)
            return false;
        if (a[0] == "Completed")
            return game->Completed;
        if (a.size() == 2 && std::to_string(game->RoundNumber) != a[1])
            return false;
        return Engine::EnumName(game->MonsterActivityState) == a[0];
    });
    // `wait-for monster-can-fling right|wrong`: such a spell lies ready for the finger.
    Commands::RegisterCondition("monster-can-fling", [](Context&, const std::vector<std::string>& a) {
        if (a.size() != 1)
            throw Failure("usage: wait-for monster-can-fling right|wrong");
        auto* game = CurrentMonster();
        auto* spell = game ? Spell(*game, a[0]) : nullptr;
        return spell && SpellPoint(*spell);
    });
    // `monster-spells N`: spells laid out; `monster-stars N`; `monster-creatures N`;
    // `monster-stop N`: where the monster stands; `letters N`, `blanks N`: the sign's row of a word
    // spelt by its sounds; `monster-result C T`: the run's result (what the run gave the learning
    // record is the driver's `answers registered RIGHT WRONG`).
    Commands::RegisterCondition("monster-count", [](Context&, const std::vector<std::string>& a) {
        if (a.size() != 2)
            throw Failure("usage: wait-for monster-count spells|stars|creatures|stop|letters|blanks N");
        auto* game = CurrentMonster();
        if (!game)
            return false;
        const int n = std::stoi(a[1]);
        if (a[0] == "spells") {
            auto* input = CurrentInput(*game);
            return input && static_cast<int>(input->SwipeAnswers.size()) == n;
        }
        if (a[0] == "stars")
            return game->StarCount() == n;
        if (a[0] == "creatures")
            return game->CreaturesContainer &&
                   static_cast<int>(game->CreaturesContainer->Creatures.size()) == n;
        if (a[0] == "stop")
            return game->CurrentMonsterStopPoint == n;
        if (a[0] == "letters" || a[0] == "blanks") {
            auto* sign = game->CurrentSignHeader.Get();
            auto* row = sign ? sign->PhonicsHeader.Get() : nullptr;
            if (!row)
                return false;
            const bool letters = a[0] == "letters";
            return std::ranges::count_if(row->Content(), [letters](const M::PhonicsHeader::Element& e) {
                       return std::holds_alternative<Engine::Ref<M::PhonicsItem>>(e) == letters;
                   }) == n;
        }
        throw Failure("no monster count " + a[0]);
    });
    Commands::RegisterCondition("monster-result", [](Context&, const std::vector<std::string>& a) {
        if (a.size() != 2)
            throw Failure("usage: wait-for monster-result CORRECT TOTAL");
        auto* game = CurrentMonster();
        return game && game->Result && game->Result->CorrectAnswers == std::stoi(a[0]) &&
               game->Result->TotalQuestions == std::stoi(a[1]);
    });
    // `wait-for monster-wow super|plain`: the celebration plays, with the super cheer or not.
    Commands::RegisterCondition("monster-wow", [](Context&, const std::vector<std::string>& a) {
        if (a.size() != 1 || (a[0] != "super" && a[0] != "plain"))
            throw Failure("usage: wait-for monster-wow super|plain");
        auto* wow = CurrentWow();
        return wow && wow->Began() && wow->PlayedSuperWow() == (a[0] == "super");
    });
}

void RegisterMonsterLessons() {
    // `wait-for monster-monkey intro|listen-repeat|understand-speak|spelling|offer|help`: the run's monkey
    // is on screen with that lesson (intro: the listening run's).
    Commands::RegisterCondition("monster-monkey", [](Context&, const std::vector<std::string>& a) {
        if (a.size() != 1)
            throw Failure(
                "usage: wait-for monster-monkey intro|listen-repeat|understand-speak|spelling|offer|help");
        auto* tutorial = CurrentTutorial();
        auto* lesson = tutorial && tutorial->IsSequenceRunning() ? tutorial->SequenceCurrent.Get() : nullptr;
        if (!lesson || !lesson->IsBegan)
            return false;
        if (a[0] == "intro")
            return dynamic_cast<M::MonkeyIntroducesMonsterListenUnderstandWord*>(lesson) != nullptr;
        if (a[0] == "listen-repeat")
            return dynamic_cast<M::MonkeyIntroducesMonsterListenRepeatWord*>(lesson) != nullptr;
        if (a[0] == "understand-speak")
            return dynamic_cast<M::MonkeyIntroducesMonsterUnderstandSpeakWord*>(lesson) != nullptr;
        if (a[0] == "spelling")
            return dynamic_cast<M::MonkeyIntroducesMonsterSpellingPhonetic*>(lesson) != nullptr;
        if (a[0] == "offer")
            return dynamic_cast<M::MonkeyOffersMonsterTutorial*>(lesson) != nullptr;
        if (a[0] == "help")
            return dynamic_cast<M::MonkeyEncouragesTrying*>(lesson) != nullptr;
        throw Failure("no monster lesson " + a[0]);
    });
    Commands::RegisterCondition("monster-monkey-gone", [](Context&, const std::vector<std::string>&) {
        auto* tutorial = CurrentTutorial();
        auto* lesson = tutorial && tutorial->IsSequenceRunning() ? tutorial->SequenceCurrent.Get() : nullptr;
        return !lesson || !lesson->IsBegan;
    });
    // `wait-for monster-monkey-said N...`: the monkey's lines of this run so far, in order.
    Commands::RegisterCondition("monster-monkey-said", [](Context&, const std::vector<std::string>& a) {
        auto* tutorial = CurrentTutorial();
        if (!tutorial)
            return false;
        std::vector<int32_t> wanted;
        for (const auto& id : a)
            wanted.push_back(std::stoi(id));
        return tutorial->LinesSaid == wanted;
    });
    // `wait-for monster-grabbable N`: as many of the laid-out spells take the finger.
    Commands::RegisterCondition("monster-grabbable", [](Context&, const std::vector<std::string>& a) {
        if (a.size() != 1)
            throw Failure("usage: wait-for monster-grabbable N");
        auto* game = CurrentMonster();
        auto* input = game ? CurrentInput(*game) : nullptr;
        if (!input)
            return false;
        int n = 0;
        for (const auto& answer : input->SwipeAnswers)
            n += input->SpecificGrabableAnswers.empty() ||
                         std::ranges::any_of(input->SpecificGrabableAnswers,
                                             [&](const auto& w) { return w.Get() == answer.Get(); })
                     ? 1
                     : 0;
        return n == std::stoi(a[0]);
    });
}

[[maybe_unused]] const bool LessonsRegistered = AddGameTargets("monster-lessons", &RegisterMonsterLessons);
[[maybe_unused]] const bool Registered = AddGameTargets("monster", &RegisterMonsterTargets);

} // namespace Drive
