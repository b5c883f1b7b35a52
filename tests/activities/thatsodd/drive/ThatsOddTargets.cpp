/*
 * Lets a drive script play a round of the picture game: press the ready button, drag a picture to
 * the answer socket and wait on the result. The resolver, the drag command and the condition each
 * look up the running game afresh through CurrentGame. Positions in the scene are projected
 * through the game's own camera, while the ready button is found by its rectangle.
 */
#include "support/drive/Driver.h"

#include "activities/ActivityManager.h"
#include "activities/ActivitySequence.h"
#include "activities/digital/ReadyScreen.h"
#include "activities/digital/TopUI.h"
#include "activities/thatsodd/ThatsOddActivity.h"
#include "activities/thatsodd/ThatsOddPhysicals.h"

#include "layouts/DigitalWordTwisterToSortItOut.h"

#include "engine/render/Camera.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/RectTransform.h"

namespace Drive {

namespace {

using namespace Client::Activities::DigitalActivities::ThatsOdd;

// Null unless the manager exists and its current sequence has this game as its main loop.
ThatsOddActivity* CurrentGame() {
    if (!Client::Activities::ActivityManager::IsInitialised())
        return nullptr;
    auto sequence = Client::Activities::ActivityManager::Instance().Current.Lock();
    return sequence ? dynamic_cast<ThatsOddActivity*>(sequence->MainLoop.Get()) : nullptr;
}

// Gives no point while the game has no scene or the scene no camera; the depth of the projected
// point is dropped.
std::optional<glm::vec2> WorldOnScreen(const ThatsOddActivity& game, glm::vec3 point) {
    auto* camera = game.ActivityScene ? game.ActivityScene->ViewCamera() : nullptr;
    if (!camera)
        return std::nullopt;
    const glm::vec3 screen = camera->WorldToScreenPoint(point);
    return glm::vec2(screen.x, screen.y);
}

std::optional<glm::vec2> Target(std::string_view name) {
    if (name != "to-ready")
        return std::nullopt;
    auto* game = CurrentGame();
    auto* ready = game ? game->ReadyPrompt() : nullptr;
    // The prompt may already be deleted or not yet built, so both are ruled out before its scene
    // node is searched.
    if (!ready || ready->IsDeleted() || !ready->HasSceneNode())
        return std::nullopt;
    auto* button = ready->SceneNode().Find("Modal/Button");
    auto* rect = button ? button->GetComponent<Engine::UI::RectTransform>() : nullptr;
    return rect && button->ActiveInHierarchy() ? std::optional<glm::vec2>(ScreenCentre(*rect)) : std::nullopt;
}

} // namespace

/// That's odd: `tap to-ready`; `to-drop odd|wrong [UNITS]` drags the odd picture, or another,
/// onto the socket, or that many world units to its right; `wait-for thatsodd answered yes|no|
/// ringed N|pictures N`; its phase and rounds are the round game's (`round`).
void RegisterThatsOddTargets() {
    Commands::AddResolver(&Target);
    Commands::Register("to-drop", [](Context& c, const std::vector<std::string>& a) {
        if (a.empty() || a.size() > 2 || (a[0] != "odd" && a[0] != "wrong"))
            throw Failure("usage: to-drop odd|wrong [UNITS]");
        auto* game = CurrentGame();
        auto* round = game ? game->CurrentRound() : nullptr;
        auto* layout = game ? game->SceneLayout() : nullptr;
        if (!round || !layout || !layout->AnswerSocketRect)
            throw Failure("no round of that's odd is being played");
        Physicals::DraggableAnswer* picked = nullptr;
        // Deleted answers and those that cannot be dragged now are passed over. The loop does not
        // stop at a match, so of several wrong pictures the last one is taken.
        for (const auto& answer : round->Answers())
            if (!answer->IsDeleted() && answer->Draggable() && answer->Correct == (a[0] == "odd"))
                picked = answer.Get();
        if (!picked)
            throw Failure("no " + a[0] + " picture can be picked up");
        const float offset = a.size() > 1 ? std::stof(a[1]) : 0.0f;
        glm::vec3 socket = layout->AnswerSocketRect->Owner().GetTransform().Position();
        // The shift is made in world units before projecting, so its meaning does not hang on the
        // screen's size. With the socket at x 1, `to-drop odd 2` lets go at x 3, and a negative
        // number lands to the left.
        socket.x += offset;
        auto from = WorldOnScreen(*game, picked->SceneNode().GetTransform().Position());
        auto to = WorldOnScreen(*game, socket);
        if (!from || !to)
            throw Failure("the picture or the socket is not on the screen");
        c.Drag(*from, *to, 0.3);
        c.Frame();
    });
    Commands::RegisterCondition("thatsodd", [](Context&, const std::vector<std::string>& a) {
        if (a.empty())
            throw Failure("usage: wait-for thatsodd answered|ringed|pictures ...");
        auto* game = CurrentGame();
        if (!game)
            return false;
        // Checks that the argument is there before reading it, so a missing number fails with a
        // message naming the condition.
        auto number = [&](size_t at) {
            if (a.size() <= at)
                throw Failure("thatsodd " + a[0] + " needs a number");
            return std::stoi(a[at]);
        };
        // `yes` asks for an answered round and any other word for an unanswered one; without a
        // current round neither holds.
        if (a[0] == "answered" && a.size() == 2)
            return game->CurrentRound() && game->CurrentRound()->Answered() == (a[1] == "yes");
        if (a[0] == "pictures")
            return game->CurrentRound() &&
                   static_cast<int>(game->CurrentRound()->Answers().size()) == number(1);
        if (a[0] == "ringed") {
            int ringed = 0;
            // Counts over the rounds in Results, not the one in play. A ring counts once over 0.99
            // full, so with rings at 1, 1 and 0.5 the number is 2 until the third closes.
            for (const auto& result : game->Results())
                for (const auto& answer : result->Answers())
                    ringed += answer->Correct && answer->CircleFill() > 0.99f ? 1 : 0;
            return ringed == number(1);
        }
        throw Failure("unknown thatsodd condition \"" + a[0] + "\"");
    });
}

// Being const at namespace scope, the name stays local to this source file and cannot clash with
// another Registered.
[[maybe_unused]] const bool Registered = AddGameTargets("thatsodd", &RegisterThatsOddTargets);

} // namespace Drive
