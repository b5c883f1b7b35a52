#include "support/drive/ActivityCommands.h"
#include "support/drive/Driver.h"

#include "activities/ActivityManager.h"
#include "activities/ActivitySequence.h"
#include "activities/whoisit/WhoIsItActivity.h"
#include "activities/whoisit/WhoIsItPhysicals.h"

#include "layouts/DigitalWordTwisterToSortItOut.h"

#include "engine/core/Enum.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIText.h"

namespace Drive {

namespace {

using namespace Client::Activities::Activities2D::WhoIsIt;

WhoIsItActivity* CurrentGame() {
    if (!Client::Activities::ActivityManager::IsInitialised())
        return nullptr;
    auto sequence = Client::Activities::ActivityManager::Instance().Current.Lock();
    return sequence ? dynamic_cast<WhoIsItActivity*>(sequence->MainLoop.Get()) : nullptr;
}

/// The child that stands `index`-th, the front row's first.
std::optional<glm::vec2> OptionAt(const WhoIsItActivity& game, size_t index) {
    if (index >= game.Options().size() || !game.Options()[index]->HasSceneNode())
        return std::nullopt;
    return CanvasObjectOnScreen(game.Options()[index]->SceneNode());
}

/// A child still in that the clue being given rules out, or (`fits`) one that fits it.
std::optional<size_t> StillIn(const WhoIsItActivity& game, bool fits) {
    const auto* board = game.Board();
    if (!board || board->ClueStep() < 0 || board->CluesDone())
        return std::nullopt;
    for (int32_t i = 0; i < board->Options(); ++i)
        if (board->Alive(i) && !board->Locked(i) && board->Satisfies(i, board->ClueStep()) == fits)
            return static_cast<size_t>(i);
    return std::nullopt;
}

std::optional<glm::vec2> Target(std::string_view name) {
    if (!name.starts_with("wi-"))
        return std::nullopt;
    auto* game = CurrentGame();
    if (!game || !game->ActivityScene || !game->ActivityScene->IsSceneReady())
        return std::nullopt;
    auto& layout = game->ActivityScene->SceneLayout();
    if (name == "wi-next")
        return CanvasObjectOnScreen(layout.NextButton->Owner());
    if (name == "wi-review-left")
        return CanvasObjectOnScreen(layout.LeftReviewButton->Owner());
    if (name == "wi-review-right")
        return CanvasObjectOnScreen(layout.RightReviewButton->Owner());
    if (name == "wi-review-finish")
        return CanvasObjectOnScreen(layout.FinishReviewButton->Owner());
    // `wi-ruled-out`: a child the clue rules out that is still in; `wi-fits`: one that fits.
    if (name == "wi-ruled-out" || name == "wi-fits") {
        auto index = StillIn(*game, name == "wi-fits");
        return index ? OptionAt(*game, *index) : std::nullopt;
    }
    // `wi-crossed`: the first child under a cross that may still come back.
    if (name == "wi-crossed") {
        for (size_t i = 0; i < game->Options().size(); ++i)
            if (game->Options()[i]->IsMarkedWrong() && !game->Options()[i]->IsLocked())
                return OptionAt(*game, i);
        return std::nullopt;
    }
    // `wi-answer`: the child that fits every clue.
    if (name == "wi-answer")
        return game->CorrectOption() >= 0 ? OptionAt(*game, static_cast<size_t>(game->CorrectOption()))
                                          : std::nullopt;
    // `wi-option-N`, `wi-clue-N`.
    auto numbered = [&](std::string_view prefix) -> std::optional<size_t> {
        if (!name.starts_with(prefix))
            return std::nullopt;
        return std::stoul(std::string(name.substr(prefix.size())));
    };
    if (auto index = numbered("wi-option-"))
        return OptionAt(*game, *index);
    if (auto index = numbered("wi-clue-"); index && *index < game->Clues().size()) {
        const auto& button = game->Clues()[*index].PromptButton;
        return button && button->HasSceneNode() ? CanvasObjectOnScreen(button->SceneNode()) : std::nullopt;
    }
    return std::nullopt;
}

} // namespace

/// Who is it: `tap wi-next`, `wi-ruled-out`, `wi-fits`, `wi-answer`, `wi-option-N`, `wi-clue-N`,
/// `wi-crossed`, `wi-review-left|right|finish`; `wi-rule-out` taps every child the clue
/// being given rules out, `wi-rule-out all` every child but the answer and `wi-rule-out wrong`
/// every child but one that is not the answer; `wait-for whoisit ...`.
void RegisterWhoIsItTargets() {
    Commands::AddResolver(&Target);
    Commands::Register("wi-rule-out", [](Context& c, const std::vector<std::string>& a) {
        auto* game = CurrentGame();
        if (!game || !game->Board())
            throw Failure("no who-is-it game is being played");
        const std::string mode = a.empty() ? "" : a[0];
        int32_t keep = -1;
        for (int32_t i = 0; mode == "wrong" && i < game->Board()->Options() && keep < 0; ++i)
            if (i != game->Board()->CorrectOption() && game->Board()->Alive(i))
                keep = i;
        for (int32_t i = 0; i < game->Board()->Options(); ++i) {
            const auto* board = game->Board();
            const bool out = mode == "all"     ? i != board->CorrectOption()
                             : mode == "wrong" ? i != keep
                                               : !board->Satisfies(i, board->ClueStep());
            if (!out || !board->Alive(i) || board->Locked(i))
                continue;
            auto at = OptionAt(*game, static_cast<size_t>(i));
            if (!at)
                throw Failure("child " + std::to_string(i) + " is not on the screen");
            c.Tap(*at);
            c.Frame();
        }
    });
    // `whoisit state NAME`, `clue N`, `left N`, `finish yes|no` (the button may be pressed),
    // `result right|wrong`, `review N`, `hint TEXT`, `options N`, `crossed N` (children under a
    // cross), `gone N` (faded for good), `clue-colour N right|wrong|plain` (the background of clue
    // button N), `clue-button N on|off` (whether it may be pressed), `review-judged` (the clue under
    // review shows whether the choice fits it), `empty`.
    Commands::RegisterCondition("whoisit", [](Context&, const std::vector<std::string>& a) {
        if (a.empty())
            throw Failure("usage: wait-for whoisit state|clue|left|finish|result|review|hint|options|crossed|"
                          "gone|clue-colour|clue-button|review-judged|empty ...");
        auto* game = CurrentGame();
        if (!game)
            return false;
        auto number = [&](size_t at) {
            if (a.size() <= at)
                throw Failure("whoisit " + a[0] + " needs a number");
            return std::stoi(a[at]);
        };
        if (a[0] == "empty")
            return game->Empty();
        if (a[0] == "state" && a.size() == 2)
            return Engine::EnumName(game->CurrentState()) == a[1];
        const auto* board = game->Board();
        if (!board)
            return false;
        auto& layout = game->ActivityScene->SceneLayout();
        if (a[0] == "clue")
            return board->ClueStep() == number(1);
        if (a[0] == "left")
            return board->OptionsLeft() == number(1);
        if (a[0] == "options")
            return board->Options() == number(1);
        if (a[0] == "finish" && a.size() == 2)
            return layout.NextButton->Interactable() == (a[1] == "yes") && board->OnLastClue();
        if (a[0] == "result" && a.size() == 2)
            return game->CurrentState() != WhoIsItActivity::GameState::Playing &&
                   (game->SelectedOption() == game->CorrectOption()) == (a[1] == "right");
        if (a[0] == "review")
            return game->CurrentState() == WhoIsItActivity::GameState::Review &&
                   game->ReviewStep() == number(1);
        if (a[0] == "hint" && a.size() >= 2) {
            std::string hint;
            for (size_t i = 1; i < a.size(); ++i)
                hint += (i > 1 ? " " : "") + a[i];
            return layout.ClueText->GetText() == hint;
        }
        if ((a[0] == "clue-colour" || a[0] == "clue-button") && a.size() == 3) {
            const auto index = static_cast<size_t>(number(1));
            if (index >= game->Clues().size())
                return false;
            const auto& clue = game->Clues()[index];
            if (a[0] == "clue-button")
                return clue.PromptButton->Interactable() == (a[2] == "on");
            const auto* shown = clue.PromptButton->BackgroundImage();
            const auto* wanted = a[2] == "right"   ? clue.CorrectSprite.Get()
                                 : a[2] == "wrong" ? clue.WrongSprite.Get()
                                                   : clue.DefaultSprite.Get();
            return shown && shown == wanted;
        }
        // The clue under review is green where the choice fits it and red where it does not; the
        // others are plain.
        if (a[0] == "review-judged") {
            if (game->CurrentState() != WhoIsItActivity::GameState::Review || game->ReviewStep() < 0)
                return false;
            for (const auto& clue : game->Clues()) {
                const auto* shown = clue.PromptButton->BackgroundImage();
                const bool fits = board->Satisfies(game->SelectedOption(), clue.Position);
                const auto* wanted = clue.Position != game->ReviewStep() ? clue.DefaultSprite.Get()
                                     : fits                              ? clue.CorrectSprite.Get()
                                                                         : clue.WrongSprite.Get();
                if (shown != wanted)
                    return false;
            }
            return true;
        }
        if (a[0] == "crossed" || a[0] == "gone") {
            int count = 0;
            for (const auto& option : game->Options())
                count += (a[0] == "crossed" ? option->IsMarkedWrong() : option->IsLocked()) ? 1 : 0;
            return count == number(1);
        }
        throw Failure("unknown whoisit condition \"" + a[0] + "\"");
    });
}

[[maybe_unused]] const bool Registered = AddGameTargets("whoisit", &RegisterWhoIsItTargets);

} // namespace Drive
