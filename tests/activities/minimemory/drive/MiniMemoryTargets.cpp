#include "support/drive/ActivityCommands.h"
#include "support/drive/Driver.h"

#include "activities/digital/ReadyScreen.h"
#include "activities/digital/TopUI.h"
#include "activities/minimemory/MiniMemoryCard.h"
#include "activities/minimemory/MiniMemoryMainLoop.h"

#include "layouts/DigitalSliceMatchToMatrixMatch.h"

#include "app/widgets/TeacherDashboardButton.h"

#include "engine/core/Enum.h"
#include "engine/render/Camera.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"

#include <cmath>
#include <set>

namespace Drive {

namespace {

using namespace Client::Activities::DigitalActivities::MiniMemory;
using Physicals::MiniMemoryCard;

MiniMemoryMainLoop* CurrentGame() { return RunningMainLoop<MiniMemoryMainLoop>(); }

std::optional<glm::vec2> CardOnScreen(const MiniMemoryMainLoop& game, const MiniMemoryCard& card) {
    auto* camera = game.ActivityScene ? game.ActivityScene->ViewCamera() : nullptr;
    if (!camera || !card.HasSceneNode())
        return std::nullopt;
    glm::vec3 screen = camera->WorldToScreenPoint(card.SceneNode().GetTransform().Position());
    return glm::vec2(screen.x, screen.y);
}

bool FaceUp(const MiniMemoryCard& card) {
    const float degrees = card.FacingDegrees();
    return degrees < 1.0f || degrees > 359.0f;
}

/// `mm-ready` (the ready screen's button), `mm-ready-button` (the table's "I'm ready!"),
/// `mm-word-bar`, `mm-right` (the card that hides the round's word), `mm-wrong` (the first other
/// card, face down when one is), `mm-card-N` (the Nth card dealt, from 1).
std::optional<glm::vec2> Target(std::string_view name) {
    if (!name.starts_with("mm-"))
        return std::nullopt;
    auto* game = CurrentGame();
    if (!game)
        return std::nullopt;
    if (name == "mm-ready") {
        auto* ready = game->ReadyPrompt();
        if (!ready || ready->IsDeleted() || !ready->HasSceneNode())
            return std::nullopt;
        auto* button = ready->SceneNode().Find("Modal/Button");
        return button ? CanvasObjectOnScreen(*button) : std::nullopt;
    }
    auto* layout = game->SceneLayout();
    if (!layout)
        return std::nullopt;
    if (name == "mm-ready-button")
        return layout->ReadyButtonSceneNode ? CanvasObjectOnScreen(*layout->ReadyButtonSceneNode.Get())
                                            : std::nullopt;
    if (name == "mm-word-bar")
        return layout->WordBarButton ? CanvasObjectOnScreen(layout->WordBarButton->Owner()) : std::nullopt;
    const auto& cards = game->Cards();
    if (name.starts_with("mm-card-")) {
        const size_t index = std::stoul(std::string(name.substr(8)));
        if (index < 1 || index > cards.size())
            return std::nullopt;
        return CardOnScreen(*game, *cards[index - 1]);
    }
    if (name == "mm-right")
        return game->CorrectCard() ? CardOnScreen(*game, *game->CorrectCard()) : std::nullopt;
    if (name == "mm-wrong") {
        const MiniMemoryCard* pick = nullptr;
        for (const auto& card : cards)
            if (card.Get() != game->CorrectCard() && (!pick || (FaceUp(*pick) && !FaceUp(*card))))
                pick = card.Get();
        return pick ? CardOnScreen(*game, *pick) : std::nullopt;
    }
    return std::nullopt;
}

} // namespace

/// Mini memory: the targets above and `wait-for minimemory ...`.
void RegisterMiniMemoryTargets() {
    Commands::AddResolver(&Target);
    // `minimemory revealed yes|no` (every card of the round was shown and said, so a tap says its
    // word again), `cards N` (dealt this round), `distinct` (no
    // word on two cards of the round), `face-up N` (cards showing their face), `spoken N` (times
    // the round's word was said for the search), `ticked N` (rounds ticked on the top bar),
    // `listening yes|no` (whether the cards take taps), `completed yes|no`.
    Commands::RegisterCondition("minimemory", [](Context&, const std::vector<std::string>& a) {
        if (a.empty())
            throw Failure("usage: wait-for minimemory "
                          "revealed|cards|distinct|face-up|spoken|ticked|listening|completed ...");
        auto* game = CurrentGame();
        if (!game)
            return false;
        auto number = [&](size_t at) {
            if (a.size() <= at)
                throw Failure("minimemory " + a[0] + " needs a number");
            return std::stoi(a[at]);
        };
        auto yes = [&](size_t at) {
            if (a.size() <= at || (a[at] != "yes" && a[at] != "no"))
                throw Failure("minimemory " + a[0] + " needs yes or no");
            return a[at] == "yes";
        };
        const auto& cards = game->Cards();
        if (a[0] == "revealed")
            return game->DoneRevealingCards() == yes(1);
        if (a[0] == "cards")
            return static_cast<int>(cards.size()) == number(1);
        if (a[0] == "distinct") {
            std::set<std::string> seen;
            for (const auto& card : cards)
                if (card->AssociatedLearningData)
                    seen.insert(card->AssociatedLearningData.Element()->ElementID().ToString());
            return !cards.empty() && seen.size() == cards.size();
        }
        if (a[0] == "face-up") {
            int up = 0;
            for (const auto& card : cards)
                up += FaceUp(*card) ? 1 : 0;
            return up == number(1);
        }
        if (a[0] == "spoken")
            return game->ChosenWordSpoken() == number(1);
        if (a[0] == "ticked")
            return game->TopBar() && game->TopBar()->RoundCount() == number(1);
        if (a[0] == "listening") {
            bool any = false;
            for (const auto& card : cards)
                any = any || card->ListenForCollisions();
            return !cards.empty() && any == yes(1);
        }
        if (a[0] == "completed")
            return game->Completed == yes(1);
        throw Failure("unknown minimemory condition \"" + a[0] + "\"");
    });
}

[[maybe_unused]] const bool Registered = AddGameTargets("minimemory", &RegisterMiniMemoryTargets);

} // namespace Drive
