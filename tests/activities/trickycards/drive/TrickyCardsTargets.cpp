/*
 * Lets a driven run find points on screen and wait for states of the round. A target name resolves
 * to a screen point and a condition to true or false, and both look up the current activity afresh
 * on each call. When no such game is running, a target has no point and a condition with arguments
 * is false. The registering function is handed over by the constant at the end, during static
 * initialisation.
 */
#include "support/drive/Driver.h"

#include "activities/ActivityManager.h"
#include "activities/ActivitySequence.h"
#include "activities/digital/ReadyScreen.h"
#include "activities/digital/TopUI.h"
#include "activities/trickycards/FlippableCard.h"
#include "activities/trickycards/TrickyCardsActivity.h"
#include "activities/trickycards/TrickyCardsRound.h"

#include "engine/render/Camera.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/RectTransform.h"

#include <set>

namespace Drive {

namespace {

using namespace Client::Activities::DigitalActivities::TrickyCards;

// Current is locked first because the sequence may already be gone. The cast then gives null for
// another activity's main loop, so callers need a single null check.
TrickyCardsActivity* CurrentGame() {
    if (!Client::Activities::ActivityManager::IsInitialised())
        return nullptr;
    auto sequence = Client::Activities::ActivityManager::Instance().Current.Lock();
    return sequence ? dynamic_cast<TrickyCardsActivity*>(sequence->MainLoop.Get()) : nullptr;
}

std::optional<glm::vec2> WorldOnScreen(const TrickyCardsActivity& game, glm::vec3 point) {
    auto* camera = game.ActivityScene ? game.ActivityScene->ViewCamera() : nullptr;
    if (!camera)
        return std::nullopt;
    glm::vec3 screen = camera->WorldToScreenPoint(point);
    return glm::vec2(screen.x, screen.y);
}

/// `tc-ready` (the ready screen's button), `tc-right` (the card that hides the round's word),
/// `tc-wrong` (another card), `tc-card-N` (the Nth card of the grid, from 1).
std::optional<glm::vec2> Target(std::string_view name) {
    if (!name.starts_with("tc-"))
        return std::nullopt;
    auto* game = CurrentGame();
    if (!game)
        return std::nullopt;
    if (name == "tc-ready") {
        auto* ready = game->ReadyPrompt();
        if (!ready || ready->IsDeleted() || !ready->HasSceneNode())
            return std::nullopt;
        auto* button = ready->SceneNode().Find("Modal/Button");
        auto* rect = button ? button->GetComponent<Engine::UI::RectTransform>() : nullptr;
        // The button must be active in the hierarchy, not merely exist, before its centre is
        // given.
        return rect && button->ActiveInHierarchy() ? std::optional<glm::vec2>(ScreenCentre(*rect))
                                                   : std::nullopt;
    }
    if (name.starts_with("tc-card-")) {
        // The prefix is 8 characters long, so tc-card-3 leaves "3" and reads Cards[2]; 0 or a
        // number above the grid's size gives no point.
        const size_t index = std::stoul(std::string(name.substr(8)));
        if (index < 1 || index > game->Cards.size())
            return std::nullopt;
        return WorldOnScreen(*game, game->Cards[index - 1]->SceneNode().GetTransform().Position());
    }
    auto* round = game->CurrentRound();
    if (!round || (name != "tc-right" && name != "tc-wrong"))
        return std::nullopt;
    // Comparing two booleans serves both names: for tc-wrong the right side is false, so the first
    // card whose WordId differs from CorrectId matches. Cards without a scene node are passed
    // over.
    for (const auto& card : game->Cards)
        if (card->HasSceneNode() && (card->WordId == round->CorrectId()) == (name == "tc-right"))
            return WorldOnScreen(*game, card->SceneNode().GetTransform().Position());
    return std::nullopt;
}

} // namespace

/// Tricky cards: the targets above and `wait-for trickycards ...`.
void RegisterTrickyCardsTargets() {
    Commands::AddResolver(&Target);
    // `trickycards swaps N MS` (the round's swaps so far and the last one's length), `selectable
    // yes|no`, `score C T` (rounds right of the rounds), `completed yes|no`, `distinct` (no word is
    // dealt in two rounds); its phase and rounds are the round game's (`round`).
    Commands::RegisterCondition("trickycards", [](Context&, const std::vector<std::string>& a) {
        if (a.empty())
            throw Failure("usage: wait-for trickycards "
                          "swaps|selectable|score|completed|distinct ...");
        auto* game = CurrentGame();
        if (!game)
            return false;
        auto number = [&](size_t at) {
            if (a.size() <= at)
                throw Failure("trickycards " + a[0] + " needs a number");
            return std::stoi(a[at]);
        };
        auto yes = [&](size_t at) {
            if (a.size() <= at || (a[at] != "yes" && a[at] != "no"))
                throw Failure("trickycards " + a[0] + " needs yes or no");
            return a[at] == "yes";
        };
        if (a[0] == "swaps") {
            auto* round = game->CurrentRound();
            // Without a current round the numbers are not even read. With one, "swaps 4 1100"
            // holds only while exactly 4 swaps are done, so a further swap makes it false again.
            return round && round->SwapsDone() == number(1) && round->LastSwapMs() == number(2);
        }
        if (a[0] == "selectable") {
            bool any = false;
            for (const auto& card : game->Cards)
                any = any || card->Selectable;
            // One selectable card is enough for yes, while no needs all of them unselectable. An
            // empty grid satisfies neither.
            return !game->Cards.empty() && any == yes(1);
        }
        if (a[0] == "score")
            return game->TopBar() && game->TopBar()->RoundsCorrect() == number(1) &&
                   static_cast<int>(game->TopBar()->RoundItems().size()) == number(2);
        if (a[0] == "completed")
            return game->Completed == yes(1);
        if (a[0] == "distinct") {
            // A set keeps one copy of a repeated id: 15 cards with one word dealt twice leave 14
            // entries against a count of 15. Requiring dealt > 0 keeps a game with no cards dealt
            // from passing as distinct.
            std::set<std::string> seen;
            size_t dealt = 0;
            for (const auto& round : game->RoundData())
                for (const auto& card : round) {
                    seen.insert(card.Id.ToString());
                    ++dealt;
                }
            return dealt > 0 && seen.size() == dealt;
        }
        throw Failure("unknown trickycards condition \"" + a[0] + "\"");
    });
}

[[maybe_unused]] const bool Registered = AddGameTargets("trickycards", &RegisterTrickyCardsTargets);

} // namespace Drive
