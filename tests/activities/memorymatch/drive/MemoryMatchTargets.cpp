#include "support/drive/Driver.h"
#include "support/world/WorldCommands.h"

#include "activities/ActivityManager.h"
#include "activities/ActivitySequence.h"
#include "activities/memorymatch/Card.h"
#include "activities/memorymatch/MemoryMatchActivity.h"
#include "activities/memorymatch/MemoryMatchButtons.h"

#include "framework/scene/GameCanvas.h"

#include "engine/render/Camera.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Graphic.h"

#include <algorithm>
#include <vector>

namespace Drive {

namespace {

using Client::Activities::Activities2D::MemoryMatch::MemoryMatchActivity;
using Card = Client::Activities::Activities2D::MemoryMatch::Physicals::Card;

MemoryMatchActivity* CurrentGame() {
    if (!Client::Activities::ActivityManager::IsInitialised())
        return nullptr;
    auto sequence = Client::Activities::ActivityManager::Instance().Current.Lock();
    return sequence ? dynamic_cast<MemoryMatchActivity*>(sequence->MainLoop.Get()) : nullptr;
}

/// Face-down cards on the board, row after row.
std::vector<Engine::Ref<Card>> FaceDown(const MemoryMatchActivity& game) {
    std::vector<Engine::Ref<Card>> cards;
    if (game.Grid())
        for (auto& card : game.Grid()->CardsByRow())
            if (card->CurrentState == Card::CardState::FaceDown)
                cards.push_back(card);
    return cards;
}

std::optional<glm::vec2> CardOnScreen(const MemoryMatchActivity& game, const Card& card) {
    auto* camera = game.ActivityScene ? game.ActivityScene->ViewCamera() : nullptr;
    if (!camera || !card.HasSceneNode())
        return std::nullopt;
    glm::vec3 screen = camera->WorldToScreenPoint(card.Position());
    return glm::vec2(screen.x, screen.y);
}

/// Beside the board, on no card and no button: halfway from the right-most column of cards (its
/// edge half a column's step past its middle) to the right edge of the picture, at mid-height;
/// the picture's middle once the board is empty.
std::optional<glm::vec2> BesideTheBoard(const MemoryMatchActivity& game) {
    const Engine::Rect view = Tech::Vexel::GameCanvas::PixelViewingArea();
    if (view.width <= 0 || view.height <= 0)
        return std::nullopt;
    const float middle = view.y + view.height * 0.5f;
    std::vector<float> columns;
    if (game.Grid())
        for (auto& card : game.Grid()->CardsByRow())
            if (auto point = CardOnScreen(game, *card))
                columns.push_back(point->x);
    if (columns.empty())
        return glm::vec2(view.x + view.width * 0.5f, middle);
    std::sort(columns.begin(), columns.end());
    const float right = columns.back();
    float step = 0;
    for (size_t i = columns.size() - 1; i > 0 && step == 0; --i)
        if (right - columns[i - 1] > 1.0f)
            step = right - columns[i - 1];
    const float edge = right + (step > 0 ? step : view.width * 0.2f) * 0.5f;
    return glm::vec2((edge + view.x + view.width) * 0.5f, middle);
}

std::optional<glm::vec2> Target(std::string_view name) {
    if (name != "mm-card" && name != "mm-partner" && name != "mm-stranger" && name != "mm-play" &&
        name != "mm-beside")
        return std::nullopt;
    auto* game = CurrentGame();
    if (!game)
        return std::nullopt;
    if (name == "mm-beside")
        return BesideTheBoard(*game);
    if (name == "mm-play") {
        auto* page = game->SettingsPage();
        if (!page || page->IsDeleted() || !page->IsInstatiated())
            return std::nullopt;
        auto& button = page->ContinueButton().Owner();
        auto* camera = Tech::Vexel::GameCanvas::CanvasCamera();
        if (!camera || !button.ActiveInHierarchy())
            return std::nullopt;
        glm::vec3 point = camera->WorldToScreenPoint(button.GetTransform().Position());
        return glm::vec2(point.x, point.y);
    }
    auto cards = FaceDown(*game);
    if (name == "mm-card")
        return cards.empty() ? std::nullopt : CardOnScreen(*game, *cards.front());
    auto first = game->_firstSelectedCard;
    for (auto& card : cards) {
        const bool partner = first && card->PairID == first->PairID && card->Guid != first->Guid;
        if ((name == "mm-partner") == partner && card != first)
            return CardOnScreen(*game, *card);
    }
    return std::nullopt;
}

} // namespace

/// Tap targets and conditions of memory match: `tap mm-card` (a face-down card), `tap
/// mm-partner` (the face-down partner of the card turned first), `tap mm-stranger` (a face-down
/// card that is not its partner), `tap mm-play`, `tap mm-beside` (beside the board, where the
/// teacher's tap only says go on, at any window size); `wait-for memorymatch ...`.
void RegisterMemoryMatchTargets() {
    Commands::AddResolver(&Target);
    // `memorymatch settings`: the start page waits for a choice; `memorymatch board N`: N cards
    // lie on the board, dealt and previewed, and take taps; `memorymatch result C T`: the run
    // ended with C right of T; `memorymatch mode MODE`, `memorymatch wrong N`.
    Commands::RegisterCondition("memorymatch", [](Context&, const std::vector<std::string>& a) {
        if (a.empty())
            throw Failure("usage: wait-for memorymatch settings|board N|result C T|mode MODE|wrong N");
        auto* game = CurrentGame();
        if (!game)
            return false;
        if (a[0] == "settings")
            return game->IsChoosingSettings();
        if (a[0] == "board" && a.size() == 2)
            return game->Grid() && game->Grid()->RemainingCards() == std::stoi(a[1]) && game->AllowInput() &&
                   !game->IsPreviewing() && !game->_cardInteractionInProgress;
        // `memorymatch cards N`: N cards lie on the board, whatever is going on.
        if (a[0] == "cards" && a.size() == 2)
            return game->Grid() && game->Grid()->RemainingCards() == std::stoi(a[1]);
        if (a[0] == "result" && a.size() == 3)
            return game->Result && game->Result->CorrectAnswers == std::stoi(a[1]) &&
                   game->Result->TotalQuestions == std::stoi(a[2]);
        if (a[0] == "mode" && a.size() == 2)
            return Engine::EnumName(game->GameMode()) == a[1];
        if (a[0] == "wrong" && a.size() == 2)
            return game->WrongPairs() == std::stoi(a[1]);
        // `memorymatch turn-free`: no turn is being played, so a press starts one.
        if (a[0] == "turn-free")
            return game->AllowInput() && !game->_cardInteractionInProgress && game->InFocus();
        // `memorymatch face-up N`: N cards show their fronts and none is turning.
        if (a[0] == "face-up" && a.size() == 2) {
            int up = 0;
            if (game->Grid())
                game->Grid()->ApplyToAll([&](Card& card) {
                    up += card.CurrentState == Card::CardState::FaceUp && card.LocalScale().x > 0.5f ? 1 : 0;
                });
            return up == std::stoi(a[1]);
        }
        // `memorymatch teacher-buttons on|off`.
        if (a[0] == "teacher-buttons" && a.size() == 2) {
            auto* button = game->RestartButton();
            const bool on = button && button->IsActive() && game->ShuffleButton()->IsActive() &&
                            game->PreviewToggle()->IsActive();
            return on == (a[1] == "on");
        }
        throw Failure("usage: wait-for memorymatch settings|board N|result C T|mode MODE|wrong N|turn-free|"
                      "face-up N|teacher-buttons on|off");
    });
}

[[maybe_unused]] const bool Registered = AddGameTargets("memorymatch", &RegisterMemoryMatchTargets);

} // namespace Drive
