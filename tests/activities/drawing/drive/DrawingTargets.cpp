#include "support/drive/ActivityCommands.h"
#include "support/drive/Driver.h"
#include "support/world/WorldCommands.h"

#include "activities/ActivityManager.h"
#include "activities/ActivitySequence.h"
#include "activities/TutorialHand.h"
#include "activities/drawing/DrawingActivity.h"
#include "activities/drawing/DrawingActivityWowSequence.h"
#include "activities/drawing/DrawingHUD.h"
#include "activities/drawing/DrawingStudentBot.h"
#include "activities/drawing/DrawingTutorial.h"
#include "activities/drawing/Easel.h"
#include "world/actors/ActorController.h"
#include "world/npcs/Animals.h"
#include "world/npcs/StorkArtClassBehaviour.h"
#include "world/player/Player.h"
#include "world/props/ArtChest.h"

#include "layouts/FindItAndArtClass.h"

#include "engine/core/Enum.h"
#include "engine/platform/Screen.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/RectTransform.h"

#include <typeindex>

namespace Drive {

namespace {

using Client::Activities::Drawing::DrawingActivity;
using Client::Activities::Drawing::Easel;

DrawingActivity* CurrentDrawing() { return RunningMainLoop<DrawingActivity>(); }

Client::Activities::Drawing::DrawingActivityWowSequence* CurrentWow() {
    if (!Client::Activities::ActivityManager::IsInitialised())
        return nullptr;
    auto sequence = Client::Activities::ActivityManager::Instance().Current.Lock();
    return sequence ? dynamic_cast<Client::Activities::Drawing::DrawingActivityWowSequence*>(
                          sequence->WowMoment.Get())
                    : nullptr;
}

Easel* CurrentEasel() {
    auto* game = CurrentDrawing();
    auto* painter = game ? game->CurrentPainter() : nullptr;
    return painter ? painter->GetEasel() : nullptr;
}

std::optional<glm::vec2> Inside(std::optional<glm::vec2> point) {
    const float w = static_cast<float>(Engine::Screen::Width());
    const float h = static_cast<float>(Engine::Screen::Height());
    if (point && point->x > 0 && point->x < w && point->y > 0 && point->y < h)
        return point;
    return std::nullopt;
}

/// The answer buttons take a tap once the child's bubble shows and the easel's canvas listens.
Engine::UI::Button* AnswerButton(bool tick) {
    auto* easel = CurrentEasel();
    auto* layout = easel ? easel->GetLayout() : nullptr;
    if (!layout || !layout->PlayerThoughtBubbleParent.Get() ||
        !layout->PlayerThoughtBubbleParent->ActiveInHierarchy())
        return nullptr;
    auto* raycaster = layout->UICanvasGraphicRaycaster.Get();
    if (!raycaster || !raycaster->IsActiveAndEnabled())
        return nullptr;
    auto* button = tick ? layout->CorrectButton.Get() : layout->IncorrectButton.Get();
    return button && button->IsInteractable() ? button : nullptr;
}

/// `drawing-easel`: the current painting while it can be tapped; `drawing-tick`,
/// `drawing-cross`: the child's answers; `drawing-right`, `drawing-wrong`: the answer that is
/// right or wrong for the painting; `drawing-painter`: the current painter, to hear the title
/// again.
std::optional<glm::vec2> DrawingTarget(std::string_view name) {
    auto* game = CurrentDrawing();
    if (!game || !name.starts_with("drawing-"))
        return std::nullopt;
    auto* painter = game->CurrentPainter();
    auto* easel = CurrentEasel();
    if (name == "drawing-easel") {
        if (!easel || !easel->CanInteract() || !easel->Canvas() || !easel->Canvas()->HasSceneNode())
            return std::nullopt;
        return Inside(OnScreen(easel->Canvas()->Position()));
    }
    if (name == "drawing-painter") {
        if (!painter || !painter->Bot || !painter->Bot->HasSceneNode())
            return std::nullopt;
        return Inside(OnScreen(painter->Bot->Position() + glm::vec3(0, 0.6f, 0)));
    }
    bool tick = false;
    if (name == "drawing-tick")
        tick = true;
    else if (name == "drawing-cross")
        tick = false;
    else if (name == "drawing-right" && painter)
        tick = painter->PictureMatchesDescription;
    else if (name == "drawing-wrong" && painter)
        tick = !painter->PictureMatchesDescription;
    else
        return std::nullopt;
    auto* button = AnswerButton(tick);
    if (!button)
        return std::nullopt;
    return Inside(OnScreen(button->Owner().GetTransform().Position()));
}

} // namespace

void RegisterDrawingTargets() {
    Commands::AddResolver([](std::string_view name) { return DrawingTarget(name); });
    // `wait-for drawing STATE [ROUND]`: the art class is at that state (BotAnnounced,
    // StellaReacted...), in that round when one is named (the first is 1); "Completed" once the
    // run has ended.
    Commands::RegisterCondition("drawing", [](Context&, const std::vector<std::string>& a) {
        if (a.empty() || a.size() > 2)
            throw Failure("usage: wait-for drawing STATE [ROUND]");
        auto* game = CurrentDrawing();
        if (!game)
            return false;
        if (a[0] == "Completed")
            return game->Completed;
        if (a.size() == 2 && std::to_string(game->RoundsStarted) != a[1])
            return false;
        return Engine::EnumName(game->GameState) == a[0];
    });
    // `wait-for drawing-can-tap TARGET`: that easel or answer takes a tap now.
    Commands::RegisterCondition("drawing-can-tap", [](Context&, const std::vector<std::string>& a) {
        if (a.size() != 1)
            throw Failure("usage: wait-for drawing-can-tap drawing-easel|drawing-right|drawing-wrong|...");
        auto* game = CurrentDrawing();
        return game && game->ActivitySequence.Get() && !game->ActivitySequence->IsSuspended &&
               DrawingTarget(a[0]).has_value();
    });
    // `wait-for drawing-stork-ready`: the stork stands at the current painting, looking at it.
    Commands::RegisterCondition("drawing-stork-ready", [](Context&, const std::vector<std::string>& a) {
        if (!a.empty())
            throw Failure("usage: wait-for drawing-stork-ready");
        auto* game = CurrentDrawing();
        auto* easel = CurrentEasel();
        auto* stork = game ? game->Stork() : nullptr;
        return easel && stork && stork->ArtClassBehaviour && easel->HasSceneNode() &&
               stork->ArtClassBehaviour->Easel() == &easel->SceneNode();
    });
    // `wait-for drawing-stars N`: gold stars on the row; after the finish, the run's result out of
    // the six paintings.
    Commands::RegisterCondition("drawing-stars", [](Context&, const std::vector<std::string>& a) {
        if (a.size() != 1)
            throw Failure("usage: wait-for drawing-stars N");
        auto* game = CurrentDrawing();
        if (!game)
            return false;
        if (game->Completed)
            return game->Result && game->Result->CorrectAnswers == std::stoi(a[0]) &&
                   game->Result->TotalQuestions == game->NumStudents();
        return game->Hud && game->Hud->StarCount == std::stoi(a[0]);
    });
    // `wait-for drawing-painting N`: that many painters stand at their easels painting.
    Commands::RegisterCondition("drawing-painting", [](Context&, const std::vector<std::string>& a) {
        if (a.size() != 1)
            throw Failure("usage: wait-for drawing-painting N");
        auto* game = CurrentDrawing();
        if (!game)
            return false;
        int painting = 0;
        for (const auto& painter : game->Painters)
            painting += painter && painter->Bot && painter->Bot->PaintLogic().IsPainting() ? 1 : 0;
        return painting == std::stoi(a[0]);
    });
    // `wait-for drawing-sitting N`: that many painters have sat down after their painting.
    Commands::RegisterCondition("drawing-sitting", [](Context&, const std::vector<std::string>& a) {
        if (a.size() != 1)
            throw Failure("usage: wait-for drawing-sitting N");
        auto* game = CurrentDrawing();
        if (!game)
            return false;
        int sitting = 0;
        for (const auto& painter : game->Painters)
            sitting += painter && painter->Bot && painter->Bot->SittingAnimation ? 1 : 0;
        return sitting == std::stoi(a[0]);
    });
    // `wait-for drawing-title-shown N`: the sign of the current easel shows N characters; "all"
    // once the whole title is written.
    Commands::RegisterCondition("drawing-title-shown", [](Context&, const std::vector<std::string>& a) {
        if (a.size() != 1)
            throw Failure("usage: wait-for drawing-title-shown N|all");
        auto* easel = CurrentEasel();
        if (!easel)
            return false;
        if (a[0] == "all")
            return easel->TitleLength() > 0 && easel->VisibleCharacters() >= easel->TitleLength();
        return easel->VisibleCharacters() == std::stoi(a[0]);
    });
    // `wait-for drawing-no-waits-ran-out`: every wait of the class on a character, a bubble or a
    // sound ended by what it waited for, none by its time-out.
    Commands::RegisterCondition("drawing-no-waits-ran-out", [](Context&, const std::vector<std::string>& a) {
        if (!a.empty())
            throw Failure("usage: wait-for drawing-no-waits-ran-out");
        auto* game = CurrentDrawing();
        if (!game)
            return true;
        if (game->TimedOutWaits > 0) {
            std::string names;
            for (const auto& name : game->TimedOutWaitNames)
                names += (names.empty() ? "" : "; ") + name;
            throw Failure(std::to_string(game->TimedOutWaits) + " waits of the art class ran out: " + names);
        }
        return true;
    });
    // `wait-for drawing-wow stars N|frenzy|covered`: the celebration has flown N stars out to the
    // classmates, shows its paint frenzy, or the child's paint covers the camera.
    Commands::RegisterCondition("drawing-wow", [](Context&, const std::vector<std::string>& a) {
        if (a.empty() || (a[0] == "stars" && a.size() != 2) || (a[0] != "stars" && a.size() != 1) ||
            (a[0] != "stars" && a[0] != "frenzy" && a[0] != "covered"))
            throw Failure("usage: wait-for drawing-wow stars N|frenzy|covered");
        auto* wow = CurrentWow();
        if (!wow)
            return false;
        if (a[0] == "stars")
            return wow->StarsFlown() == std::stoi(a[1]);
        if (a[0] == "frenzy") {
            if (wow->FrenziesSpawned() > 1)
                throw Failure("the paint frenzy was spawned " + std::to_string(wow->FrenziesSpawned()) +
                              " times");
            return wow->IsFrenzyShowing();
        }
        return wow->PaintFullyCovered();
    });
    // `wait-for drawing-held yes|no`: the stork and the art chest of the garden are held with the
    // class (while its menu is open), or go on.
    Commands::RegisterCondition("drawing-held", [](Context&, const std::vector<std::string>& a) {
        if (a.size() != 1 || (a[0] != "yes" && a[0] != "no"))
            throw Failure("usage: wait-for drawing-held yes|no");
        auto* game = CurrentDrawing();
        auto* stork = game ? game->Stork() : nullptr;
        auto* chest = Client::Activities::Drawing::ArtChest::Instance().Get();
        if (!stork || !chest)
            return false;
        const bool held = stork->IsSuspended && !chest->Running();
        const bool going = !stork->IsSuspended && chest->Running();
        return a[0] == "yes" ? held : going;
    });
    // `wait-for drawing-monkey intro|offer|tracks`: that monkey lesson is on screen (the tracker
    // once it comes to encourage the child).
    Commands::RegisterCondition("drawing-monkey", [](Context&, const std::vector<std::string>& a) {
        if (a.size() != 1)
            throw Failure("usage: wait-for drawing-monkey intro|offer|tracks");
        auto* lesson = RunningTutorialSequence();
        if (!lesson || !lesson->IsBegan)
            return false;
        const Client::Activities::TutorialSequence& running = *lesson;
        const std::type_index type(typeid(running));
        namespace T = Client::Activities::Drawing::Tutorials;
        if (a[0] == "intro")
            return type == typeid(T::MonkeyIntroducesDrawing);
        if (a[0] == "offer")
            return type == typeid(T::MonkeyOffersDrawingTutorial);
        if (a[0] == "tracks")
            return type == typeid(T::MonkeyTracksDrawing);
        throw Failure("no art class lesson " + a[0]);
    });
    // `wait-for drawing-reminders N`: the running lesson has reminded the child N times to tap
    // the painter to hear the title again.
    Commands::RegisterCondition("drawing-reminders", [](Context&, const std::vector<std::string>& a) {
        if (a.size() != 1)
            throw Failure("usage: wait-for drawing-reminders N");
        auto* reminder =
            dynamic_cast<Client::Activities::Drawing::Tutorials::TapToListen*>(RunningTutorialSequence());
        return reminder && reminder->Reminders() == std::stoi(a[0]);
    });
    // `wait-for drawing-hand`: the monkey's hand taps at the painting to show where to go.
    Commands::RegisterCondition("drawing-hand", [](Context&, const std::vector<std::string>& a) {
        if (!a.empty())
            throw Failure("usage: wait-for drawing-hand");
        auto* lesson = RunningTutorialSequence();
        auto* spots = lesson ? lesson->Spots() : nullptr;
        return spots && spots->Hand && spots->Hand->HandTimer() && !spots->Hand->HandTimer()->IsDeleted() &&
               spots->Hand->CurrentGesture() == Client::Activities::GestureType::Tapping;
    });
    // `wait-for drawing-gone`: no art class runs, the child wears its own animations, stands at
    // rest and walks.
    Commands::RegisterCondition("drawing-gone", [](Context&, const std::vector<std::string>& a) {
        if (!a.empty())
            throw Failure("usage: wait-for drawing-gone");
        if (CurrentDrawing())
            return false;
        auto* player = Client::Physicals::Player::Current();
        auto* controller = player ? player->GetActorController() : nullptr;
        return controller && controller->AnimatorControllerDepth() <= 1 && !controller->IsStatic() &&
               !controller->DenialOfMoving && controller->IsPlayingDefaultAnimation();
    });
}

[[maybe_unused]] const bool Registered = AddGameTargets("drawing", &RegisterDrawingTargets);

} // namespace Drive
