#include "support/drive/Driver.h"

#include "activities/ActivityManager.h"
#include "activities/ActivitySequence.h"
#include "activities/digital/ReadyScreen.h"
#include "activities/digital/TopUI.h"
#include "activities/soundmatch/SoundMatchActivity.h"

#include "framework/scene/GameCanvas.h"

#include "engine/render/Camera.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"

#include <string>

namespace Drive {

namespace {

using namespace Client::Activities::DigitalActivities::SoundMatch;
using Card = SoundMatchActivity::Card;

SoundMatchActivity* Game() {
    if (!Client::Activities::ActivityManager::IsInitialised())
        return nullptr;
    auto sequence = Client::Activities::ActivityManager::Instance().Current.Lock();
    return sequence ? dynamic_cast<SoundMatchActivity*>(sequence->MainLoop.Get()) : nullptr;
}

std::optional<glm::vec2> OnScreen(const Card& card) {
    auto* game = Game();
    auto* camera = game && game->ActivityScene ? game->ActivityScene->ViewCamera() : nullptr;
    if (!camera || card.IsDeleted() || !card.HasSceneNode())
        return std::nullopt;
    glm::vec3 point = camera->WorldToScreenPoint(card.Position());
    return glm::vec2(point.x, point.y);
}

/// A card that can be turned up now: face down, still on the board and taking taps.
bool Closed(const Card& card) {
    return !card.IsDeleted() && card.Enabled() && !card.Showing() && !card.Turning();
}

/// The first closed card whose grapheme is (`same`) or is not the selected card's.
Card* ClosedCard(bool same) {
    auto* game = Game();
    auto* selected = game ? game->SelectedCard() : nullptr;
    if (!game || !selected)
        return nullptr;
    for (auto& card : game->Cards())
        if (card.Get() != selected && Closed(*card) && (card->Grapheme() == selected->Grapheme()) == same)
            return card.Get();
    return nullptr;
}

/// `sm-ready` (the ready screen's button), `sm-card-N` (the Nth card of the board, from 1),
/// `sm-pick` (the first card that can be turned), `sm-mate` (a card of the selected card's
/// grapheme), `sm-other` (a card of another grapheme) and `sm-selected` (the card turned up).
std::optional<glm::vec2> Target(std::string_view name) {
    if (!name.starts_with("sm-"))
        return std::nullopt;
    auto* game = Game();
    if (!game)
        return std::nullopt;
    if (name == "sm-ready") {
        auto* ready = game->ReadyPrompt();
        auto* camera = Tech::Vexel::GameCanvas::CanvasCamera();
        if (!ready || ready->IsDeleted() || !ready->IsInstatiated() || !camera)
            return std::nullopt;
        auto* button = ready->SceneNode().Find("Modal/Button");
        if (!button)
            return std::nullopt;
        glm::vec3 point = camera->WorldToScreenPoint(button->GetTransform().Position());
        return glm::vec2(point.x, point.y);
    }
    if (name.starts_with("sm-card-")) {
        const int index = std::stoi(std::string(name.substr(8)));
        if (index < 1 || index > static_cast<int>(game->Cards().size()))
            return std::nullopt;
        return OnScreen(*game->Cards()[static_cast<size_t>(index - 1)]);
    }
    if (name == "sm-pick") {
        for (auto& card : game->Cards())
            if (Closed(*card))
                return OnScreen(*card);
        return std::nullopt;
    }
    if (name == "sm-selected") {
        auto* selected = game->SelectedCard();
        return selected ? OnScreen(*selected) : std::nullopt;
    }
    if (name == "sm-mate" || name == "sm-other") {
        auto* card = ClosedCard(name == "sm-mate");
        return card ? OnScreen(*card) : std::nullopt;
    }
    return std::nullopt;
}

int Count(const SoundMatchActivity& game, bool (*pick)(const Card&)) {
    int count = 0;
    for (auto& card : game.Cards())
        if (pick(*card))
            ++count;
    return count;
}

} // namespace

/// Targets and conditions of sound match.
void RegisterSoundMatchTargets() {
    Commands::AddResolver(&Target);
    // `soundmatch ready`: the ready screen is up; `soundmatch words N`: N words are left to draw
    // from once filtered and filled up; `soundmatch cards N`: the board holds N cards;
    // `soundmatch up N`: N of them are face up; `soundmatch dealt`: the cards are dealt, turned
    // down and take taps; `soundmatch selected`: one card is turned up and waits for its mate;
    // `soundmatch idle`: no pair is being shown; `soundmatch cleared N`: N pairs are found;
    // `soundmatch results`: the found pair's word card stands in the middle; `soundmatch final N
    // LxS`: the final grid shows N words on L by S cells; `soundmatch completed`.
    Commands::RegisterCondition("soundmatch", [](Context&, const std::vector<std::string>& a) {
        if (a.empty())
            throw Failure("usage: wait-for soundmatch ready|words N|cards N|up N|dealt|selected|idle|"
                          "cleared N|results|final N LxS|completed");
        auto* game = Game();
        if (!game)
            return false;
        if (a[0] == "ready" && a.size() == 1)
            return game->ReadyPrompt() && !game->ReadyPrompt()->IsDeleted() &&
                   game->ReadyPrompt()->IsInstatiated();
        if (a[0] == "words" && a.size() == 2)
            return game->Dealt() && static_cast<int>(game->AllowedWords().size()) == std::stoi(a[1]);
        if (a[0] == "cards" && a.size() == 2)
            return static_cast<int>(game->Cards().size()) == std::stoi(a[1]);
        if (a[0] == "up" && a.size() == 2)
            return Count(*game, [](const Card& card) { return card.Showing() && !card.Turning(); }) ==
                   std::stoi(a[1]);
        if (a[0] == "dealt" && a.size() == 1)
            return game->Dealt() && game->AllowInteraction() && !game->ShowingFinalGrid();
        if (a[0] == "selected" && a.size() == 1)
            return game->SelectedCard() && !game->SelectedCard()->Turning();
        if (a[0] == "idle" && a.size() == 1)
            return game->AllowInteraction() && !game->SelectedCard();
        if (a[0] == "cleared" && a.size() == 2)
            return game->PairsCleared() == std::stoi(a[1]);
        if (a[0] == "results" && a.size() == 1)
            return game->Results() && game->Results()->Centred() && !game->Results()->Word().empty();
        if (a[0] == "final" && a.size() == 3) {
            const auto shape = game->Shape();
            return game->ShowingFinalGrid() && static_cast<int>(game->Cards().size()) == std::stoi(a[1]) &&
                   std::to_string(shape.Long) + "x" + std::to_string(shape.Short) == a[2];
        }
        if (a[0] == "completed" && a.size() == 1)
            return game->Completed;
        throw Failure("usage: wait-for soundmatch ready|words N|cards N|up N|dealt|selected|idle|cleared N|"
                      "results|final N LxS|completed");
    });
}

namespace {
[[maybe_unused]] const bool Registered = AddGameTargets("soundmatch", &RegisterSoundMatchTargets);
} // namespace

} // namespace Drive
