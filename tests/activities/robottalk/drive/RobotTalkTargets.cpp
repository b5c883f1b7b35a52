#include "support/drive/ActivityCommands.h"
#include "support/drive/Driver.h"
#include "support/world/WorldCommands.h"

#include "activities/ActivityManager.h"
#include "activities/ActivitySequence.h"
#include "activities/UITutorial.h"
#include "activities/common/MicrophonePrompt.h"
#include "activities/robottalk/RobotTalkActivity.h"
#include "activities/robottalk/RobotTalkHud.h"
#include "activities/robottalk/RobotTalkTutorial.h"
#include "app/services/ScrollingUVsService.h"
#include "world/actors/ActorController.h"
#include "world/areas/AreaManager.h"
#include "world/npcs/Animals.h"
#include "world/npcs/NPC.h"
#include "world/npcs/NPCManager.h"
#include "world/npcs/RobotDisplay.h"
#include "world/npcs/RobotWorldCanvas.h"
#include "world/player/Player.h"
#include "world/students/Student.h"

#include "framework/scene/GameCanvas.h"

#include "layouts/WorldPhysicals.h"

#include "engine/scene/SceneManager.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"

#include "engine/core/Enum.h"
#include "engine/sound/Microphone.h"
#include "engine/sound/Pcm.h"

#include <functional>
#include <typeindex>

namespace Drive {

namespace {

using Client::Activities::RobotTalk::RobotTalkActivity;

RobotTalkActivity* CurrentRobotTalk() { return RunningMainLoop<RobotTalkActivity>(); }

/// The recording of a sentence of the run in the narrator's voice, a voice the classmates do
/// not have: the current one, or the first one made of other words.
std::string SentenceFile(const RobotTalkActivity& game, bool current) {
    const auto* now = game.CurrentLearningData();
    if (!now)
        throw Failure("the robot game has no sentence yet");
    const auto* chosen = current ? now : nullptr;
    if (!current)
        for (const auto& item : game.LearningItems())
            if (item.Sentence != now->Sentence) {
                chosen = &item;
                break;
            }
    if (!chosen)
        throw Failure("the robot game has no other sentence to say");
    return "Curriculum/sentences/en-GB/" + chosen->LearningElement.Target().ID.ToString() + ".ogg";
}

} // namespace

void RegisterRobotTalkTargets() {
    // `wait-for robottalk STATE [ROUND]`: the robot game is at that step (Bot1Speaks,
    // PlayerSpeaks...), in the given scored round when one is named (the first is 1);
    // "Completed" once its rounds are over.
    Commands::RegisterCondition("robottalk", [](Context&, const std::vector<std::string>& a) {
        if (a.empty() || a.size() > 2)
            throw Failure("usage: wait-for robottalk STATE [ROUND]");
        auto* game = CurrentRobotTalk();
        if (!game)
            return false;
        if (a[0] == "Completed")
            return game->Completed;
        if (a.size() == 2 && std::to_string(game->RightCount() + game->WrongCount() + 1) != a[1])
            return false;
        return Engine::EnumName(game->FlowState) == a[0];
    });
    // `robottalk-hearts N`: hearts on the board; `robottalk-classmates N`: classmates beside
    // the child.
    Commands::RegisterCondition("robottalk-hearts", [](Context&, const std::vector<std::string>& a) {
        if (a.size() != 1)
            throw Failure("usage: robottalk-hearts N");
        auto* game = CurrentRobotTalk();
        return game && game->HUD() && game->HUD()->HeartCount() == std::stoi(a[0]);
    });
    // `wait-for robottalk-judging`: the child's recording has ended and is being judged.
    Commands::RegisterCondition("robottalk-judging", [](Context&, const std::vector<std::string>& a) {
        if (!a.empty())
            throw Failure("usage: wait-for robottalk-judging");
        auto* game = CurrentRobotTalk();
        return game && game->HUD() && game->HUD()->Microphone() && game->HUD()->Microphone()->IsJudging();
    });
    // `wait-for robottalk-mic first|second|child`: the microphone is in that speaker's hand.
    Commands::RegisterCondition("robottalk-mic", [](Context&, const std::vector<std::string>& a) {
        if (a.size() != 1 || (a[0] != "first" && a[0] != "second" && a[0] != "child"))
            throw Failure("usage: robottalk-mic first|second|child");
        auto* game = CurrentRobotTalk();
        auto* microphone = game ? game->MicrophoneProp() : nullptr;
        if (!microphone || microphone->IsDeleted() || !microphone->HasSceneNode())
            return false;
        Client::Physicals::Actor* holder = nullptr;
        if (a[0] == "child")
            holder = Client::Physicals::Player::Current();
        else if (const size_t index = a[0] == "first" ? 0 : 1; index < game->Bots.size())
            holder = game->Bots[index].Get();
        if (!holder || holder->IsDeleted() || !holder->HasSceneNode())
            return false;
        auto* parent = microphone->SceneNode().Parent();
        return parent && parent == &holder->PropBone().Owner() && microphone->SceneNode().ActiveInHierarchy();
    });
    // `robottalk-bubble inactive|ready|running`: the bubble over the robot's head is in that
    // state, shown unless inactive, its wave moving only while running.
    Commands::RegisterCondition("robottalk-bubble", [](Context&, const std::vector<std::string>& a) {
        using State = Client::Activities::RobotTalk::RobotSpeechBar::SpeechBarState;
        if (a.size() != 1 || (a[0] != "inactive" && a[0] != "ready" && a[0] != "running"))
            throw Failure("usage: robottalk-bubble inactive|ready|running");
        auto* game = CurrentRobotTalk();
        auto* bar = game ? game->SpeechBar() : nullptr;
        auto* shown = bar ? bar->Shown() : nullptr;
        if (!shown)
            return false;
        const State wanted = a[0] == "running" ? State::Running
                             : a[0] == "ready" ? State::Ready
                                               : State::Inactive;
        const bool moving = bar->Scrolling() && bar->Scrolling()->Running();
        return bar->CurrentSpeechBarState() == wanted &&
               shown->ActiveInHierarchy() == (wanted != State::Inactive) &&
               moving == (wanted == State::Running);
    });
    Commands::RegisterCondition("robottalk-classmates", [](Context&, const std::vector<std::string>& a) {
        if (a.size() != 1)
            throw Failure("usage: robottalk-classmates N");
        auto* game = CurrentRobotTalk();
        if (!game)
            return false;
        int count = 0;
        for (const auto& bot : game->Bots)
            count += bot && !bot->IsDeleted() && bot->HasSceneNode() && bot->SceneNode().ActiveSelf() ? 1 : 0;
        return count == std::stoi(a[0]);
    });
    // `robottalk-cheat yes|no`: the finished run's result says whether a grown-up helped.
    Commands::RegisterCondition("robottalk-cheat", [](Context&, const std::vector<std::string>& a) {
        if (a.size() != 1 || (a[0] != "yes" && a[0] != "no"))
            throw Failure("usage: robottalk-cheat yes|no");
        auto* game = CurrentRobotTalk();
        return game && game->Result && game->Result->DidSomeCheat == (a[0] == "yes");
    });
    // `robottalk-gone`: no robot game runs, the child wears its own animations again and the
    // robot's screen shows its face, with no speech bubble over its head.
    Commands::RegisterCondition("robottalk-gone", [](Context&, const std::vector<std::string>& a) {
        if (!a.empty())
            throw Failure("usage: robottalk-gone");
        if (CurrentRobotTalk())
            return false;
        auto* player = Client::Physicals::Player::Current();
        auto* controller = player ? player->GetActorController() : nullptr;
        if (!controller || controller->AnimatorControllerDepth() > 1)
            return false;
        auto* npcs = Client::Physicals::NPCManager::Of(Client::Areas::AreaManager::Instance()
                                                           ? Client::Areas::AreaManager::Instance()->Current()
                                                           : nullptr);
        Client::Physicals::NPC* npc = nullptr;
        if (!npcs || !npcs->TryGet(Client::Stories::ActorNames::Robot, npc) || !npc)
            return true;
        auto* robot = dynamic_cast<Client::Physicals::Robot*>(npc->Actor.Get());
        auto* canvas = robot && robot->WorldCanvas ? robot->WorldCanvas->GetLayout() : nullptr;
        if (auto* bubble = canvas ? canvas->SpeechBubbleSceneNode.Get() : nullptr;
            bubble && bubble->ActiveSelf())
            return false;
        auto* face = robot && robot->Display ? robot->Display->RoboFace() : nullptr;
        return !face || face->ActiveSelf();
    });
    // `robottalk-menu on|off`: whether the game's menu button takes presses now.
    Commands::RegisterCondition("robottalk-menu", [](Context&, const std::vector<std::string>& a) {
        if (a.size() != 1 || (a[0] != "on" && a[0] != "off"))
            throw Failure("usage: robottalk-menu on|off");
        // The overlay's in-game button, wherever the canvas holds it.
        Engine::SceneObject* object = nullptr;
        std::function<void(Engine::SceneObject&)> walk = [&](Engine::SceneObject& node) {
            if (object || node.IsDestroyed())
                return;
            if (node.Name() == "InGameDisplay")
                object = node.Find("Button");
            for (const auto& child : node.Children())
                walk(*child);
        };
        if (auto* canvas = Tech::Vexel::GameCanvas::Canvas())
            walk(canvas->Owner());
        auto* button = object ? object->GetComponent<Engine::UI::Selectable>() : nullptr;
        if (!button)
            return false;
        return button->IsInteractable() == (a[0] == "on");
    });
    // `robottalk-monkey teach|offer|ask`: that monkey lesson of the run is on screen.
    Commands::RegisterCondition("robottalk-monkey", [](Context&, const std::vector<std::string>& a) {
        if (a.size() != 1)
            throw Failure("usage: robottalk-monkey teach|offer|ask");
        auto* lesson = RunningTutorialSequence();
        if (!lesson || !lesson->IsBegan)
            return false;
        const Client::Activities::TutorialSequence& running = *lesson;
        const std::type_index type(typeid(running));
        namespace T = Client::Activities::RobotTalk::Tutorials;
        if (a[0] == "teach")
            return type == typeid(T::MonkeyTeachesHowToPlay);
        if (a[0] == "offer")
            return type == typeid(T::MonkeyOffersTutorial);
        if (a[0] == "ask")
            return type == typeid(Client::Activities::Tutorial::MonkeyOverridePrompt);
        throw Failure("no robot game lesson " + a[0]);
    });
    // `robottalk-say right|other|silence|unopenable`: the next recordings hear the sentence of
    // the round, another sentence of the run, read in the narrator's voice, or nothing; or the
    // microphone is listed but cannot be opened.
    Commands::Register("robottalk-say", [](Context& c, const std::vector<std::string>& a) {
        if (a.size() != 1 ||
            (a[0] != "right" && a[0] != "other" && a[0] != "silence" && a[0] != "unopenable"))
            throw Failure("usage: robottalk-say right|other|silence|unopenable");
        if (a[0] == "unopenable") {
            Engine::Sound::Microphone::SetDevices({"unopenable"}, [](const std::string&) { return nullptr; });
            return;
        }
        if (a[0] == "silence") {
            // Three seconds of nothing at all.
            auto quiet = std::make_shared<Engine::Sound::Pcm>();
            quiet->SampleRate = 16000;
            quiet->Samples.assign(3 * 16000, 0.0f);
            SayIntoMicrophone(std::move(quiet));
            return;
        }
        auto* game = CurrentRobotTalk();
        if (!game)
            throw Failure("no robot game is running");
        const auto* say = Commands::Find("say");
        if (!say)
            throw Failure("the driver has no say command");
        (*say)(c, {SentenceFile(*game, a[0] == "right")});
    });
}

[[maybe_unused]] const bool Registered = AddGameTargets("robottalk", &RegisterRobotTalkTargets);

} // namespace Drive
