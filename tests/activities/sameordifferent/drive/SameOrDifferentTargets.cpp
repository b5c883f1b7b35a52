/*
 * Lets drive scripts tap and wait on a running same-or-different game. A static constant hands the
 * registration function to AddGameTargets; that function adds a resolver, which turns names
 * starting with "sd-" into screen points, and a condition, which reads the game's state. Both look
 * the game up afresh at each call and keep nothing between calls. With no such game running the
 * resolver gives no point and the condition is not met.
 */
#include "support/drive/ActivityCommands.h"
#include "support/drive/Driver.h"

#include "activities/ActivityManager.h"
#include "activities/ActivitySequence.h"
#include "activities/digital/ReadyScreen.h"
#include "activities/digital/TopUI.h"
#include "activities/sameordifferent/SameOrDifferentActivity.h"

#include "layouts/DigitalSliceMatchToMatrixMatch.h"

#include "app/widgets/TeacherDashboardButton.h"

#include "engine/scene/SceneManager.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/RectTransform.h"

namespace Drive {

namespace {

using namespace Client::Activities::Activities2D::SameOrDifferent;

SameOrDifferentActivity* CurrentGame() {
    if (!Client::Activities::ActivityManager::IsInitialised())
        return nullptr;
    // The lock gives null when no sequence is current, and the cast gives null when another game's
    // loop is running. The result is a bare pointer that keeps nothing alive, so callers use it
    // within the one call.
    auto sequence = Client::Activities::ActivityManager::Instance().Current.Lock();
    return sequence ? dynamic_cast<SameOrDifferentActivity*>(sequence->MainLoop.Get()) : nullptr;
}

Client::UiExtensions::TeacherDashboardButton* Button(SameOrDifferentActivity& game, bool same) {
    auto& layout = game.ActivityScene->SceneLayout();
    return same ? layout.SameButtonTeacherDashboardButton.Get()
                : layout.DifferentButtonTeacherDashboardButton.Get();
}

std::optional<glm::vec2> Target(std::string_view name) {
    if (!name.starts_with("sd-"))
        return std::nullopt;
    auto* game = CurrentGame();
    if (!game || !game->ActivityScene || !game->ActivityScene->IsSceneReady())
        return std::nullopt;
    if (name == "sd-ready") {
        auto* ready = game->ReadyPrompt();
        // There is no point to tap until the prompt has its scene node, nor after it is deleted.
        if (!ready || ready->IsDeleted() || !ready->HasSceneNode())
            return std::nullopt;
        auto* button = ready->SceneNode().Find("Modal/Button");
        return button ? CanvasObjectOnScreen(*button) : std::nullopt;
    }
    // The answer that is right for the pair shown, or the other one.
    if (name == "sd-right" || name == "sd-wrong") {
        // For a pair that differs, IsTheSame() is false: "sd-right" gives false == true, so the
        // Different button, and "sd-wrong" gives false == false, so the Same button.
        const bool same = game->IsTheSame() == (name == "sd-right");
        auto* button = Button(*game, same);
        return button ? CanvasObjectOnScreen(button->Owner()) : std::nullopt;
    }
    return std::nullopt;
}

} // namespace

/// Same or different: `tap sd-ready`, `sd-right`, `sd-wrong`; `wait-for sameordifferent ...`.
void RegisterSameOrDifferentTargets() {
    Commands::AddResolver(&Target);
    // `sameordifferent ticked N`, `completed yes|no`, `shrunk right|wrong` (that answer's button
    // has shrunk away), `buttons on|off`; its phase and rounds are the round game's (`round`).
    Commands::RegisterCondition("sameordifferent", [](Context&, const std::vector<std::string>& a) {
        if (a.empty())
            throw Failure("usage: wait-for sameordifferent ticked|completed|shrunk|buttons ...");
        auto* game = CurrentGame();
        if (!game)
            return false;
        // a[0] is the condition's own word, so its number is at 1. A missing number throws instead
        // of giving false, which would look like a state not yet reached.
        auto number = [&](size_t at) {
            if (a.size() <= at)
                throw Failure("sameordifferent " + a[0] + " needs a number");
            return std::stoi(a[at]);
        };
        if (a[0] == "ticked")
            return game->TopBar() && game->TopBar()->RoundCount() == number(1);
        if (a[0] == "completed" && a.size() == 2)
            return game->Completed == (a[1] == "yes");
        if (a[0] == "shrunk" && a.size() == 2) {
            // The same choice as for "sd-right", with any word but "right" taken as wrong. The
            // scale is compared with a small bound, so it need not reach exactly zero.
            auto* button = Button(*game, game->IsTheSame() == (a[1] == "right"));
            return button && button->Owner().GetTransform().LocalScale().x < 0.01f;
        }
        if (a[0] == "buttons" && a.size() == 2) {
            auto* same = Button(*game, true);
            auto* different = Button(*game, false);
            const bool on = a[1] == "on";
            // Both buttons must agree: with one on and the other off, neither "on" nor "off"
            // holds.
            return same && different && same->Interactable() == on && different->Interactable() == on;
        }
        throw Failure("unknown sameordifferent condition \"" + a[0] + "\"");
    });
}

[[maybe_unused]] const bool Registered = AddGameTargets("sameordifferent", &RegisterSameOrDifferentTargets);

} // namespace Drive
