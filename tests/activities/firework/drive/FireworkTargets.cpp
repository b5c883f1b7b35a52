#include "support/drive/ActivityCommands.h"
#include "support/drive/Driver.h"
#include "support/world/WorldCommands.h"

#include "activities/ActivityManager.h"
#include "activities/ActivitySequence.h"
#include "activities/TutorialSequence.h"
#include "activities/firework/FireworkActivity.h"
#include "activities/firework/FireworkGame.h"
#include "activities/firework/FireworkTutorial.h"
#include "activities/firework/FireworkWowMoment.h"
#include "activities/firework/Rocket.h"
#include "world/actors/ActorController.h"
#include "world/areas/AreaManager.h"
#include "world/npcs/NPC.h"
#include "world/npcs/NPCManager.h"
#include "world/player/Player.h"
#include "world/stories/Actors.h"

#include "engine/scene/SceneObject.h"

#include "engine/core/Enum.h"
#include "engine/platform/Screen.h"

#include <algorithm>
#include <typeindex>

namespace Drive {

namespace {

using Client::Activities::Firework::FireworkActivity;
using Client::Activities::Firework::Rocket;

FireworkActivity* CurrentFirework() { return RunningMainLoop<FireworkActivity>(); }

bool Standing(const Engine::Ref<Rocket>& rocket) {
    return rocket && !rocket->IsDeleted() && rocket->HasSceneNode() && !rocket->IsLaunched;
}

/// The rocket a name means: `right-rocket` carries the word of the next blank not yet chosen,
/// `wrong-rocket` a word no open blank wants, `rocket:WORD` that word.
Rocket* FireworkRocket(std::string_view name) {
    auto* game = CurrentFirework();
    if (!game || !game->Game() || !game->Game()->Rockets || !game->Game()->SentenceData)
        return nullptr;
    const auto& manager = *game->Game()->Rockets;
    const auto answers = game->Game()->SentenceData->MakeCorrectAnswers();
    auto chosen = [&](const Rocket& rocket) {
        return std::ranges::any_of(manager.SelectedRockets,
                                   [&](const auto& r) { return r.Get() == &rocket; });
    };
    if (name == "right-rocket") {
        const size_t next = manager.SelectedRockets.size();
        if (next >= answers.size())
            return nullptr;
        for (const auto& rocket : manager.Rockets())
            if (Standing(rocket) && !chosen(*rocket) && rocket->Text() == answers[next])
                return rocket.Get();
        return nullptr;
    }
    if (name == "wrong-rocket") {
        for (const auto& rocket : manager.Rockets())
            if (Standing(rocket) && !chosen(*rocket) &&
                std::ranges::find(answers, rocket->Text()) == answers.end())
                return rocket.Get();
        return nullptr;
    }
    if (name.starts_with("rocket:")) {
        const auto word = name.substr(7);
        for (const auto& rocket : manager.Rockets())
            if (Standing(rocket) && rocket->Text() == word)
                return rocket.Get();
    }
    return nullptr;
}

std::optional<glm::vec2> FireworkTarget(std::string_view name) {
    if (name != "right-rocket" && name != "wrong-rocket" && !name.starts_with("rocket:"))
        return std::nullopt;
    auto* rocket = FireworkRocket(name);
    if (!rocket)
        return std::nullopt;
    // While the monkey shows a rocket, only that one takes a tap; between its shows, none.
    const auto& manager = *CurrentFirework()->Game()->Rockets;
    if (manager.TutorialTapNoRockets)
        return std::nullopt;
    if (auto* only = manager.TutorialTapThisRocketOnly.Get(); only && only != rocket)
        return std::nullopt;
    auto point = OnScreen(rocket->PointAt());
    const float w = static_cast<float>(Engine::Screen::Width());
    const float h = static_cast<float>(Engine::Screen::Height());
    if (point && point->x > 0 && point->x < w && point->y > 0 && point->y < h)
        return point;
    return std::nullopt;
}

} // namespace

/// The fireworks' taps and conditions: `tap right-rocket`, `tap wrong-rocket`, `tap rocket:WORD`.
void RegisterFireworkTargets() {
    Commands::AddResolver([](std::string_view name) { return FireworkTarget(name); });
    // `wait-for firework STATE [ROUND]`: the fireworks are at that state (SentenceInTheSkySet,
    // WrongAnswerRetry...), in that round when one is named (the first is 1); "Completed" once
    // the run has ended.
    Commands::RegisterCondition("firework", [](Context&, const std::vector<std::string>& a) {
        if (a.empty() || a.size() > 2)
            throw Failure("usage: wait-for firework STATE [ROUND]");
        auto* game = CurrentFirework();
        if (!game)
            return false;
        if (a[0] == "Completed")
            return game->Completed;
        if (a.size() == 2 && (!game->Game() || std::to_string(game->Game()->CurrentRound) != a[1]))
            return false;
        return Engine::EnumName(game->FireworkActivityState) == a[0];
    });
    // `wait-for firework-can-tap TARGET`: such a rocket stands on the screen and takes a tap.
    Commands::RegisterCondition("firework-can-tap", [](Context&, const std::vector<std::string>& a) {
        if (a.size() != 1)
            throw Failure("usage: wait-for firework-can-tap right-rocket|wrong-rocket|rocket:WORD");
        auto* game = CurrentFirework();
        // A held game (the monkey talking) reads no tap.
        return game && game->Game() && game->ActivitySequence.Get() && !game->ActivitySequence->IsSuspended &&
               game->Game()->State ==
                   Client::Activities::Firework::FireworkGame::GameState::WaitingForClozes &&
               FireworkTarget(a[0]).has_value();
    });
    // `wait-for firework-hand`: the monkey's hand shows a rocket, which alone takes a tap.
    Commands::RegisterCondition("firework-hand", [](Context&, const std::vector<std::string>& a) {
        if (!a.empty())
            throw Failure("usage: wait-for firework-hand");
        auto* game = CurrentFirework();
        return game && game->Game() && game->Game()->Rockets &&
               game->Game()->Rockets->TutorialTapThisRocketOnly.Get() != nullptr;
    });
    // `wait-for firework-lit N`: that many chosen rockets burn.
    Commands::RegisterCondition("firework-lit", [](Context&, const std::vector<std::string>& a) {
        if (a.size() != 1)
            throw Failure("usage: wait-for firework-lit N");
        auto* game = CurrentFirework();
        if (!game || !game->Game() || !game->Game()->Rockets)
            return false;
        int lit = 0;
        for (const auto& rocket : game->Game()->Rockets->SelectedRockets)
            lit += rocket && rocket->LightedUp() ? 1 : 0;
        return lit == std::stoi(a[0]);
    });
    // `wait-for firework-won N`: rockets on the board; after the finish, the run's result.
    Commands::RegisterCondition("firework-won", [](Context&, const std::vector<std::string>& a) {
        if (a.size() != 1)
            throw Failure("usage: wait-for firework-won N");
        auto* game = CurrentFirework();
        if (!game)
            return false;
        if (game->Completed)
            return game->Result && game->Result->CorrectAnswers == std::stoi(a[0]) &&
                   game->Result->TotalQuestions == 4;
        return game->Game() && game->Game()->Hud && game->Game()->Hud->RocketCount() == std::stoi(a[0]);
    });
    // `wait-for firework-show N`: the closing show has launched N rockets.
    Commands::RegisterCondition("firework-show", [](Context&, const std::vector<std::string>& a) {
        if (a.size() != 1)
            throw Failure("usage: wait-for firework-show N");
        if (!Client::Activities::ActivityManager::IsInitialised())
            return false;
        auto sequence = Client::Activities::ActivityManager::Instance().Current.Lock();
        auto* show =
            sequence
                ? dynamic_cast<Client::Activities::Firework::FireworkWowMoment*>(sequence->WowMoment.Get())
                : nullptr;
        return show && show->RocketsLaunched() == std::stoi(a[0]);
    });
    // `wait-for firework-gone`: no fireworks run, the child wears its own animations and walks
    // again, and the world's bat is back on its perch.
    Commands::RegisterCondition("firework-gone", [](Context&, const std::vector<std::string>& a) {
        if (!a.empty())
            throw Failure("usage: wait-for firework-gone");
        if (CurrentFirework())
            return false;
        auto* player = Client::Physicals::Player::Current();
        auto* controller = player ? player->GetActorController() : nullptr;
        if (!controller || controller->AnimatorControllerDepth() > 1 || controller->IsStatic())
            return false;
        auto* manager = Client::Areas::AreaManager::Instance();
        auto* npcs = Client::Physicals::NPCManager::Of(manager ? manager->Current() : nullptr);
        Client::Physicals::NPC* npc = nullptr;
        if (!npcs || !npcs->TryGet(Client::Stories::ActorNames::Bat, npc) || !npc || !npc->Actor)
            return true;
        return !npc->Actor->HasSceneNode() || npc->Actor->SceneNode().ActiveSelf();
    });
    // `wait-for firework-monkey intro|offer|encourage`: that monkey lesson is on screen.
    Commands::RegisterCondition("firework-monkey", [](Context&, const std::vector<std::string>& a) {
        if (a.size() != 1)
            throw Failure("usage: wait-for firework-monkey intro|offer|encourage");
        auto* lesson = RunningTutorialSequence();
        if (!lesson || !lesson->IsBegan)
            return false;
        const Client::Activities::TutorialSequence& running = *lesson;
        const std::type_index type(typeid(running));
        namespace T = Client::Activities::Firework::Tutorials;
        if (a[0] == "intro")
            return type == typeid(T::MonkeyIntroducesFireworks);
        if (a[0] == "offer")
            return type == typeid(T::MonkeyOffersFireworksTutorial);
        if (a[0] == "encourage")
            return type == typeid(T::MonkeyEncouragesFireworks);
        throw Failure("no fireworks lesson " + a[0]);
    });
    // `wait-for firework-blanks N`: the round's open blanks.
    Commands::RegisterCondition("firework-blanks", [](Context&, const std::vector<std::string>& a) {
        if (a.size() != 1)
            throw Failure("usage: wait-for firework-blanks N");
        auto* game = CurrentFirework();
        return game && game->Game() && game->Game()->SentenceData &&
               game->Game()->SentenceData->ClozeIndexes().size() == static_cast<size_t>(std::stoi(a[0]));
    });
}

[[maybe_unused]] const bool Registered = AddGameTargets("firework", &RegisterFireworkTargets);

} // namespace Drive
