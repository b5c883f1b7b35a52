#include "animations/World/Physicals/Actors/Player/StudentMushroomAnimController.h"

#include "support/drive/Driver.h"
#include "support/world/WorldCommands.h"

#include "activities/ActivityManager.h"
#include "activities/ActivitySequence.h"
#include "activities/TutorialHand.h"
#include "activities/UITutorial.h"
#include "activities/common/ActivityFlags.h"
#include "activities/mushroom/Abilities.h"
#include "activities/mushroom/GardenBed.h"
#include "activities/mushroom/Mushroom.h"
#include "activities/mushroom/MushroomActivity.h"
#include "activities/mushroom/MushroomActivitySettings.h"
#include "activities/mushroom/MushroomCollectorHud.h"
#include "activities/mushroom/MushroomCollectors.h"
#include "activities/mushroom/MushroomGameState.h"
#include "activities/mushroom/MushroomSigns.h"
#include "activities/mushroom/MushroomTutorials.h"
#include "activities/mushroom/PresentOptions.h"

#include "engine/ui/WorldText.h"

#include "world/actors/ActorController.h"
#include "world/actors/KidCustomizer.h"
#include "world/player/Player.h"

#include "framework/scene/GameCanvas.h"

#include "engine/core/Enum.h"
#include "engine/render/Camera.h"

namespace Drive {

namespace {

namespace M = Client::Activities::MushroomCollector;

M::MushroomActivity* CurrentMushroom() {
    if (!Client::Activities::ActivityManager::IsInitialised())
        return nullptr;
    auto sequence = Client::Activities::ActivityManager::Instance().Current.Lock();
    return sequence ? dynamic_cast<M::MushroomActivity*>(sequence->MainLoop.Get()) : nullptr;
}

M::MushroomActivity& RunningMushroom() {
    auto* game = CurrentMushroom();
    if (!game)
        throw Failure("no mushroom race is running");
    return *game;
}

glm::vec3 PlayerPosition() {
    auto* player = Client::Physicals::Player::Current();
    if (!player || !player->HasSceneNode())
        throw Failure("the child is not in the race");
    return player->Position();
}

/// The live mushroom nearest the child that can still be picked; only power-ups when asked.
Engine::Ref<M::Mushroom> NearestMushroom(bool powerUpsOnly = false) {
    const glm::vec3 at = PlayerPosition();
    Engine::Ref<M::Mushroom> best;
    float nearest = 0;
    auto* game = CurrentMushroom();
    if (!game)
        return {};
    for (auto& mushroom : game->Mushrooms) {
        if (!mushroom || !mushroom->CanCollect || !mushroom->HasSceneNode() ||
            (powerUpsOnly && !mushroom->IsSpecial()))
            continue;
        const float d = glm::length(mushroom->Position() - at);
        if (!best || d < nearest) {
            best = mushroom;
            nearest = d;
        }
    }
    return best;
}

bool HoldsAbility(const std::string& kind, const Client::Physicals::Actor& actor) {
    auto* game = CurrentMushroom();
    if (!game)
        return false;
    auto& race = *game;
    return (kind == "Boost" && M::Ability::Held<M::BoostByMushroom>(race, actor)) ||
           (kind == "Magnet" && M::Ability::Held<M::Magnet>(race, actor)) ||
           (kind == "Ice" && M::Ability::Held<M::FrozenIce>(race, actor)) ||
           (kind == "Bomb" && M::Ability::Held<M::TimeBomb>(race, actor));
}

int32_t PlayerCount(M::MushroomActivity& game) {
    if (!game.Hud)
        return 0;
    auto* player = Client::Physicals::Player::Current();
    auto* row = player ? game.Hud->ScoreOf(*player) : nullptr;
    return row ? row->MushroomCount() : 0;
}

} // namespace

/// Tap targets and conditions of the mushroom race: `tap right-bed`, `tap wrong-bed`,
/// `tap nearest-mushroom`, `pick-mushrooms SECONDS`, `wait-for mushroom STATE [ROUND]`.
void RegisterMushroomTargets() {
    // `wait-for mushroom STATE [ROUND]`: the race is in that round state (QuestionDisplayed,
    // AnswerChoicesAppeared, GardenBedsRevealed, RoundEnded...), in the round named (the first
    // is 1); "Completed" once its six rounds are over.
    Commands::RegisterCondition("mushroom", [](Context&, const std::vector<std::string>& a) {
        if (a.empty() || a.size() > 2)
            throw Failure("usage: wait-for mushroom STATE [ROUND]");
        auto* game = CurrentMushroom();
        if (!game)
            return false;
        if (a[0] == "Completed")
            return game->Completed;
        if (a.size() == 2 && std::to_string(game->RoundNumber + 1) != a[1])
            return false;
        return Engine::EnumName(game->MushroomActivityState) == a[0];
    });
    // `mushroom-sprouted MIN MAX`: this round's right bed sprouted that many things, and no
    // other bed sprouted any.
    Commands::RegisterCondition("mushroom-sprouted", [](Context&, const std::vector<std::string>& a) {
        if (a.size() != 2)
            throw Failure("usage: mushroom-sprouted MIN MAX");
        auto& game = RunningMushroom();
        const auto& beds = game.GardenBeds;
        const int32_t right = game.Presenter() ? game.Presenter()->CorrectGardenBedIndex : -1;
        if (right < 0 || right >= static_cast<int32_t>(beds.size()))
            return false;
        for (auto& mushroom : game.Mushrooms)
            if (mushroom->IsSucked == false &&
                glm::length(mushroom->SpawnPosition() - beds[right]->Position()) > 1.3f)
                return false;
        const int n = beds[right]->Sprouted;
        return n >= std::stoi(a[0]) && n <= std::stoi(a[1]);
    });
    // `mushroom-options I J K`: the beds of this round offer the words at those places of the
    // game's list.
    Commands::RegisterCondition("mushroom-options", [](Context&, const std::vector<std::string>& a) {
        if (a.size() != 3)
            throw Failure("usage: mushroom-options I J K");
        const auto& options = RunningMushroom().RoundOptions;
        for (size_t i = 0; i < 3; ++i)
            if (options[i] != static_cast<size_t>(std::stoul(a[i])))
                return false;
        return true;
    });
    // `mushroom-question-reads`: the squirrel holds a written question: its sign shows a word in
    // black letters, as a reading race asks.
    Commands::RegisterCondition("mushroom-question-reads", [](Context&, const std::vector<std::string>&) {
        auto* presenter = RunningMushroom().Presenter().Get();
        auto sign = presenter ? presenter->TeacherSign() : Engine::Ref<M::TeachersSign>();
        if (!sign || !sign->HasSceneNode() ||
            sign->Category() != Client::Activities::LearningCategory::Reading)
            return false;
        auto* text = sign->SceneNode().GetComponentInChildren<Engine::UI::WorldText>();
        return text && text->Owner().ActiveInHierarchy() && !text->GetText().empty() &&
               text->GetColor() == M::MultiContentSign::DefaultTextColour;
    });
    // `mushroom-words N`: the game was given that many words.
    Commands::RegisterCondition("mushroom-words", [](Context&, const std::vector<std::string>& a) {
        if (a.size() != 1)
            throw Failure("usage: mushroom-words N");
        auto& game = RunningMushroom();
        return game.ActivityData && game.ActivityData->Words().size() == std::stoul(a[0]);
    });
    // `mushroom-stuns`: everybody who stood elsewhere than at the right bed when it was revealed
    // lies knocked down, and nobody at the right bed does.
    Commands::RegisterCondition("mushroom-stuns", [](Context&, const std::vector<std::string>&) {
        auto& game = RunningMushroom();
        const int32_t right = game.Presenter() ? game.Presenter()->CorrectGardenBedIndex : -1;
        const auto& beds = game.GardenBeds;
        if (!game.GameState())
            return false;
        for (auto& student : game.GameState()->Students()) {
            const bool atRight = game.GardenBedNextTo(student->Position()) == right;
            const bool down = game.GameState()->GetUserState(*student).KnockDownTime > 0;
            // One that was knocked down on the bed's edge may have slid a finger's width onto it.
            const bool onEdge = right >= 0 && right < static_cast<int32_t>(beds.size()) &&
                                std::abs(glm::distance(beds[right]->Position(), student->Position()) -
                                         M::MushroomActivitySettings::PrimaryMushroomRadius) < 0.05f;
            if (atRight == down && !onEdge)
                return false;
        }
        return true;
    });
    // `mushroom-tutorial NAME`: the race's tutorial runs that sequence now (Introduction, Offer,
    // ListenCarefully, SpecialMushroom), or none.
    Commands::RegisterCondition("mushroom-tutorial", [](Context&, const std::vector<std::string>& a) {
        if (a.size() != 1)
            throw Failure("usage: mushroom-tutorial Introduction|Offer|ListenCarefully|SpecialMushroom|none");
        auto& game = RunningMushroom();
        auto run = game.ActivitySequence.Lock();
        auto* tutorial = run ? run->Tutorial.Get() : nullptr;
        if (!tutorial || !tutorial->IsSequenceRunning())
            return a[0] == "none";
        namespace T = M::Tutorials;
        if (a[0] == "Introduction")
            return tutorial->RunningSequence<T::MonkeyIntroducesMushroomListenUnderstandWord>();
        if (a[0] == "Offer")
            return tutorial->RunningSequence<T::MonkeyOffersMushroomTutorial>();
        if (a[0] == "ListenCarefully")
            return tutorial->RunningSequence<T::MonkeySaysListenCarefully>();
        if (a[0] == "SpecialMushroom")
            return tutorial->RunningSequence<T::MonkeyIntroducesSpecialMushroom>();
        return false;
    });
    // `hand-tapping`: the tutorial's hand shows a tap.
    Commands::RegisterCondition("hand-tapping", [](Context&, const std::vector<std::string>&) {
        auto& game = RunningMushroom();
        auto run = game.ActivitySequence.Lock();
        auto* tutorial = run ? run->Tutorial.Get() : nullptr;
        auto* hand = tutorial ? tutorial->Hand.Get() : nullptr;
        return hand && hand->HandTimer() && !hand->HandTimer()->IsDeleted() &&
               hand->CurrentGesture() == Client::Activities::GestureType::Tapping;
    });
    // `mushroom-flag ID VALUE`: the account's in-game flag holds that value.
    Commands::RegisterCondition("mushroom-flag", [](Context&, const std::vector<std::string>& a) {
        if (a.size() != 2)
            throw Failure("usage: mushroom-flag ID VALUE");
        return Client::Activities::Common::ActivityFlags::Get(
                   static_cast<Tech::Fernwick::InGameFlags>(std::stoi(a[0]))) == std::stoi(a[1]);
    });
    // `mushroom-zoomed`: the camera is close in on the right bed while the child picks there.
    Commands::RegisterCondition("mushroom-zoomed", [](Context&, const std::vector<std::string>&) {
        auto& game = RunningMushroom();
        return game.Presenter() && game.Presenter()->IsZoomedIn();
    });
    // `mushroom-specials-on`, `mushroom-specials-off`: whether power-ups may grow; outside a race
    // nothing holds them off, the switch going with the race.
    Commands::RegisterCondition("mushroom-specials-on", [](Context&, const std::vector<std::string>&) {
        auto* game = CurrentMushroom();
        return !game || !game->AbortSpecialMushroom;
    });
    Commands::RegisterCondition("mushroom-specials-off", [](Context&, const std::vector<std::string>&) {
        auto* game = CurrentMushroom();
        return game && game->AbortSpecialMushroom;
    });
    // `mushroom-correct N`: the rounds the child answered right so far.
    Commands::RegisterCondition("mushroom-correct", [](Context&, const std::vector<std::string>& a) {
        if (a.size() != 1)
            throw Failure("usage: mushroom-correct N");
        return RunningMushroom().AnswerCounts().Right == std::stoi(a[0]);
    });
    // `mushroom-results N`: the rounds registered with the learning record so far.
    Commands::RegisterCondition("mushroom-results", [](Context&, const std::vector<std::string>& a) {
        if (a.size() != 1)
            throw Failure("usage: mushroom-results N");
        const auto counts = RunningMushroom().AnswerCounts();
        return counts.RegisteredRight + counts.RegisteredWrong == std::stoi(a[0]);
    });
    // `mushroom-score MIN`: the child's board shows at least that many.
    Commands::RegisterCondition("mushroom-score", [](Context&, const std::vector<std::string>& a) {
        if (a.size() != 1)
            throw Failure("usage: mushroom-score MIN");
        return PlayerCount(RunningMushroom()) >= std::stoi(a[0]);
    });
    // `player-stunned`: the child lies knocked down.
    Commands::RegisterCondition("player-stunned", [](Context&, const std::vector<std::string>&) {
        auto* player = Client::Physicals::Player::Current();
        auto* game = CurrentMushroom();
        auto* state = game ? game->GameState() : nullptr;
        return player && state && state->HasUserState(*player) &&
               state->GetUserState(*player).KnockDownTime > 0;
    });
    // `player-free`: the child may walk: neither frozen nor held.
    Commands::RegisterCondition("player-free", [](Context&, const std::vector<std::string>&) {
        auto* player = Client::Physicals::Player::Current();
        auto* controller = player ? player->GetActorController() : nullptr;
        return controller && !controller->IsStatic() && !controller->DenialOfMoving &&
               controller->OnNavMesh() && controller->IsPlayingDefaultAnimation() && !controller->IsMoving();
    });
    // `mushroom-power KIND`: every power-up of the next reveals is of this kind, once the
    // child has been right twice in a row.
    Commands::Register("mushroom-power", [](Context&, const std::vector<std::string>& a) {
        if (a.size() != 1)
            throw Failure("usage: mushroom-power Boost|Magnet|Ice|Bomb|none");
        if (a[0] == "none") {
            M::GardenBed::OverrideSpecialMushroom().reset();
            return;
        }
        auto kind = Engine::TryParseEnum<M::MushroomKind>(a[0]);
        if (!kind)
            throw Failure("no power-up named " + a[0]);
        M::GardenBed::OverrideSpecialMushroom() = kind;
    });
    // `mushroom-bots-leave yes|no`: the classmates leave the things in the beds alone, or pick
    // them again, as a tutorial step has them do.
    Commands::Register("mushroom-bots-leave", [](Context&, const std::vector<std::string>& a) {
        if (a.size() != 1 || (a[0] != "yes" && a[0] != "no"))
            throw Failure("usage: mushroom-bots-leave yes|no");
        M::Tutorials::MushroomBaseTutorial::BotsIgnoreMushrooms(&RunningMushroom(), a[0] == "yes");
    });
    // `pick-mushrooms SECONDS`: taps the nearest thing to pick, again and again, until none is
    // left or the time is up.
    Commands::Register("pick-mushrooms", [](Context& c, const std::vector<std::string>& a) {
        if (a.size() != 1)
            throw Failure("usage: pick-mushrooms SECONDS");
        const int frames = static_cast<int>(std::stod(a[0]) * 60);
        for (int i = 0; i < frames && CurrentMushroom(); ++i) {
            if (CurrentMushroom()->Mushrooms.empty() &&
                CurrentMushroom()->MushroomActivityState !=
                    M::MushroomActivity::ActivityState::GardenBedsRevealed)
                return;
            if (i % 20 == 0)
                if (auto target = NearestMushroom())
                    if (auto point = OnScreen(target->Position() + glm::vec3(0, 0.25f, 0)))
                        c.Tap(*point);
            c.Frame();
        }
    });
    // `wait-for mushroom-shaking`: the race's camera shakes the view, on the world's camera stack.
    Commands::RegisterCondition("mushroom-shaking", [](Context&, const std::vector<std::string>&) {
        return RunningMushroom().ScreenIsShaking();
    });
    // `wait-for mushroom-bots-dressed`: every classmate of the race stands in hair, a top, a
    // bottom and shoes of its look.
    Commands::RegisterCondition("mushroom-bots-dressed", [](Context&, const std::vector<std::string>&) {
        auto& game = RunningMushroom();
        if (game.Collectors->Collectors.empty())
            return false;
        for (auto& bot : game.Collectors->Collectors) {
            auto* dresser = bot->Customizer();
            if (!dresser || !bot->HasSceneNode() || !bot->SceneNode().ActiveInHierarchy())
                return false;
            bool dressed = std::ranges::all_of(std::array{0, 2, 3, 4}, // hair, top, bottom, shoes
                                               [&](int slot) { return dresser->Worn(slot) != nullptr; });
            if (!dressed)
                return false;
        }
        return true;
    });
    // `look-at-bot N [METRES]`: the camera looks closely at the race's classmate N (from 0).
    Commands::Register("look-at-bot", [](Context&, const std::vector<std::string>& a) {
        if (a.empty() || a.size() > 2)
            throw Failure("usage: look-at-bot N [METRES]");
        auto& bots = RunningMushroom().Collectors->Collectors;
        auto index = static_cast<size_t>(std::stoul(a[0]));
        if (index >= bots.size())
            throw Failure("the race has " + std::to_string(bots.size()) + " classmates");
        float distance = a.size() > 1 ? std::stof(a[1]) : 3.0f;
        glm::vec3 target = bots[index]->Position() + glm::vec3(0, 0.5f, 0);
        glm::vec3 eye = target + glm::vec3(distance * 0.55f, distance * 0.6f, -distance * 0.8f);
        if (!ShowFrom(eye, glm::quatLookAtLH(glm::normalize(target - eye), glm::vec3(0, 1, 0)), 40))
            throw Failure("there is no game camera");
    });
    // `wait-for power-working KIND`: the child's power shows: a boost speeds the child up, a
    // magnet pulls something in, ice holds a classmate, a bomb throws one into the air.
    Commands::RegisterCondition("power-working", [](Context&, const std::vector<std::string>& a) {
        if (a.size() != 1)
            throw Failure("usage: power-working Boost|Magnet|Ice|Bomb");
        auto& game = RunningMushroom();
        auto* player = Client::Physicals::Player::Current();
        auto* controller = player ? player->GetActorController() : nullptr;
        if (a[0] == "Boost")
            return controller &&
                   controller->SpeedMultiplier() > M::MushroomActivitySettings::RunSpeed + 0.01f;
        if (a[0] == "Magnet")
            return std::ranges::any_of(game.Mushrooms, [](auto& m) { return m && m->IsSucked; });
        for (auto& bot : game.Collectors->Collectors) {
            auto* botController = bot->GetActorController();
            if (!botController)
                continue;
            if (a[0] == "Ice" && botController->IsStatic())
                return true;
            if (a[0] == "Bomb" &&
                botController->IsPlayingAnimation(
                    Client::Animations::World::Physicals::Actors::Player::StudentMushroomAnimController::
                        StudentMushroomAnimControllerAnimations::Updraft))
                return true;
        }
        return false;
    });
    // `pick-power-up KIND SECONDS`: taps the nearest power-up, again and again, until the child
    // holds the power of that kind; fails when the time is up. The classmates leave the things
    // to pick alone meanwhile, as in the monkey's lessons, so that a bed's one power-up is not
    // a race the child may lose.
    Commands::Register("pick-power-up", [](Context& c, const std::vector<std::string>& a) {
        if (a.size() != 2)
            throw Failure("usage: pick-power-up Boost|Magnet|Ice|Bomb SECONDS");
        const int frames = static_cast<int>(std::stod(a[1]) * 60);
        M::Tutorials::MushroomBaseTutorial::BotsIgnoreMushrooms(&RunningMushroom(), true);
        for (int i = 0; i < frames; ++i) {
            auto* player = Client::Physicals::Player::Current();
            if (player && HoldsAbility(a[0], *player)) {
                M::Tutorials::MushroomBaseTutorial::BotsIgnoreMushrooms(CurrentMushroom(), false);
                return;
            }
            auto target = NearestMushroom(true);
            if (target && i % 20 == 0)
                if (auto point = OnScreen(target->Position() + glm::vec3(0, 0.25f, 0)))
                    c.Tap(*point);
            c.Frame();
        }
        M::Tutorials::MushroomBaseTutorial::BotsIgnoreMushrooms(CurrentMushroom(), false);
        throw Failure("the child did not get the " + a[0] + " power-up in time");
    });
    // "right-bed", "wrong-bed": the ground of the bed that shows this round's word, or of
    // another; "nearest-mushroom": the nearest thing the child may pick.
    Commands::AddResolver([](std::string_view name) -> std::optional<glm::vec2> {
        if (name != "right-bed" && name != "wrong-bed" && name != "nearest-mushroom" && name != "right-sign")
            return std::nullopt;
        auto* game = CurrentMushroom();
        if (!game || !game->Presenter())
            return std::nullopt;
        if (name == "nearest-mushroom") {
            auto target = NearestMushroom();
            return target ? OnScreen(target->Position() + glm::vec3(0, 0.25f, 0)) : std::nullopt;
        }
        const auto& beds = game->GardenBeds;
        const int32_t right = game->Presenter()->CorrectGardenBedIndex;
        for (size_t i = 0; i < beds.size(); ++i) {
            const bool isRight = static_cast<int32_t>(i) == right;
            if ((name == "wrong-bed") == isRight)
                continue;
            if (name == "right-sign" && beds[i]->GetSignpost())
                return OnScreen(beds[i]->GetSignpost()->Position() + glm::vec3(0, 1.5f, 0));
            return OnScreen(beds[i]->Position());
        }
        return std::nullopt;
    });
}

[[maybe_unused]] const bool Registered = AddGameTargets("mushroom", &RegisterMushroomTargets);

} // namespace Drive
