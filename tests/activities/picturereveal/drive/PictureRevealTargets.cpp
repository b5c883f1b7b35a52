#include "support/drive/ActivityCommands.h"
#include "support/drive/Driver.h"

#include "activities/ActivityManager.h"
#include "activities/ActivitySequence.h"
#include "activities/digital/ReadyScreen.h"
#include "activities/digital/TopUI.h"
#include "activities/picturereveal/ButtonAnswerSelection.h"
#include "activities/picturereveal/EraserPhysical.h"
#include "activities/picturereveal/LetterGridAnswerSelection.h"
#include "activities/picturereveal/PictureRevealActivity.h"

#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/RectTransform.h"

#include <algorithm>
#include <set>
#include <string_view>

namespace Drive {

namespace {

using namespace Client::Activities::Activities2D::PictureReveal;

PictureRevealActivity* CurrentGame() { return RunningMainLoop<PictureRevealActivity>(); }

std::optional<glm::vec2> OnScreen(Engine::SceneObject& object) { return CanvasObjectOnScreen(object); }

std::optional<glm::vec2> Target(std::string_view name) {
    if (!name.starts_with("pr-"))
        return std::nullopt;
    auto* game = CurrentGame();
    if (!game)
        return std::nullopt;
    // The button of the score popup that closes the game.
    if (name == "pr-close") {
        auto* popup = Engine::SceneManager::FindObject("DebriefPopup(Clone)");
        auto* button = popup ? popup->Find("Modal/Button") : nullptr;
        return button ? OnScreen(*button) : std::nullopt;
    }
    if (name == "pr-ready") {
        auto* ready = game->ReadyPrompt();
        if (!ready || ready->IsDeleted() || !ready->HasSceneNode())
            return std::nullopt;
        auto* button = ready->SceneNode().Find("Modal/Button");
        return button ? OnScreen(*button) : std::nullopt;
    }
    // `pr-right`, `pr-wrong`: the button of the round's word, one of another word.
    auto* buttons = dynamic_cast<ButtonAnswerSelection*>(game->AnswerSelection());
    if (!buttons || (name != "pr-right" && name != "pr-wrong"))
        return std::nullopt;
    for (const auto& button : buttons->Buttons())
        if (!button->IsDeleted() && button->HasSceneNode() &&
            (button->Data == game->CorrectWord()) == (name == "pr-right"))
            return OnScreen(button->SceneNode());
    return std::nullopt;
}

/// The free tile of a letter, in list order, and the first empty answer socket. A wrong tile is
/// one that the rest of the word (`rest`, from the wanted letter on) can spare: a letter of the
/// word taken for a wrong drop would leave a later socket without its tile.
std::pair<Engine::Ref<DraggableLetter>, Engine::Ref<LetterSocket>>
NextMove(LetterGridAnswerSelection& grid, char wanted, bool right, std::string_view rest) {
    Engine::Ref<LetterSocket> socket;
    for (const auto& s : grid.AnswerSockets())
        if (!s->ContainsLetter()) {
            socket = s;
            break;
        }
    auto free = [&](char of) {
        return std::count_if(grid.Letters().begin(), grid.Letters().end(), [&](const auto& letter) {
            return !letter->UsedInAnswer() && letter->Letter == of;
        });
    };
    for (const auto& letter : grid.Letters()) {
        if (letter->UsedInAnswer() || (letter->Letter == wanted) != right)
            continue;
        if (right || free(letter->Letter) > std::count(rest.begin(), rest.end(), letter->Letter))
            return {letter, socket};
    }
    return {nullptr, socket};
}

} // namespace

/// Picture reveal: `tap pr-ready`, `tap pr-right`, `tap pr-wrong`, `tap pr-close` (the score popup);
/// `pr-spell drag|keys [N]` puts the next N letters of the round's word (all of them without N) into its
/// sockets by dragging the tiles or by typing; `pr-spell wrong` drags a letter that is not the next one;
/// `wait-for picturereveal ...`.
void RegisterPictureRevealTargets() {
    Commands::AddResolver(&Target);
    Commands::Register("pr-spell", [](Context& c, const std::vector<std::string>& a) {
        if (a.empty() || (a[0] != "drag" && a[0] != "keys" && a[0] != "wrong"))
            throw Failure("usage: pr-spell drag|keys|wrong [N]");
        auto* game = CurrentGame();
        auto* grid = game ? dynamic_cast<LetterGridAnswerSelection*>(game->AnswerSelection()) : nullptr;
        if (!grid || !game->CorrectWord())
            throw Failure("no picture reveal is being spelt");
        const std::string word = game->CorrectWord()->Name;
        size_t placed = 0;
        for (const auto& s : grid->AnswerSockets())
            placed += s->ContainsLetter() ? 1 : 0;
        size_t count = a.size() > 1 ? std::stoul(a[1]) : word.size() - placed;
        for (size_t i = 0; i < count && placed + i < word.size(); ++i) {
            const char wanted = word[placed + i];
            if (a[0] == "keys") {
                auto key =
                    static_cast<Engine::KeyCode>(static_cast<int32_t>(Engine::KeyCode::A) + (wanted - 'a'));
                Engine::Input::QueueKey(key, true);
                Engine::Input::QueueKey(key, false);
                c.Frame();
                c.Frame();
                continue;
            }
            auto [letter, socket] =
                NextMove(*grid, wanted, a[0] == "drag", std::string_view(word).substr(placed + i));
            if (!letter || !socket)
                throw Failure(std::string("no free tile of '") + wanted + "' or no empty socket");
            auto from = OnScreen(letter->SceneNode());
            auto to = OnScreen(socket->SceneNode());
            if (!from || !to)
                throw Failure("the tile or the socket is not on the screen");
            c.Drag(*from, *to, 0.3);
            c.Frame();
        }
    });
    // `picturereveal reuse yes|no`, `leg-ms N`, `buttons N`, `letters N`, `sockets N`, `answered
    // yes|no`, `score C T`, `completed yes|no`, `distinct N` (the words shown so far in N rounds:
    // no word shown twice); its phase and rounds are the round game's (`round`).
    Commands::RegisterCondition("picturereveal", [](Context&, const std::vector<std::string>& a) {
        if (a.empty())
            throw Failure("usage: wait-for picturereveal reuse|leg-ms|buttons|letters|"
                          "sockets|answered|score|completed ...");
        auto* game = CurrentGame();
        if (!game)
            return false;
        auto number = [&](size_t at) {
            if (a.size() <= at)
                throw Failure("picturereveal " + a[0] + " needs a number");
            return std::stoi(a[at]);
        };
        auto yes = [&](size_t at) {
            if (a.size() <= at || (a[at] != "yes" && a[at] != "no"))
                throw Failure("picturereveal " + a[0] + " needs yes or no");
            return a[at] == "yes";
        };
        if (a[0] == "reuse")
            return game->ReuseWords() == yes(1);
        if (a[0] == "leg-ms")
            return game->Eraser() && game->Eraser()->CurrentLegMs() == number(1);
        if (a[0] == "answered")
            return game->HaveSelectedAnswer() == yes(1);
        if (a[0] == "completed")
            return game->Completed == yes(1);
        if (a[0] == "score")
            return game->TopBar() && game->TopBar()->RoundsCorrect() == number(1) &&
                   game->Rounds() == number(2);
        if (a[0] == "buttons") {
            auto* buttons = dynamic_cast<ButtonAnswerSelection*>(game->AnswerSelection());
            return buttons && static_cast<int>(buttons->Buttons().size()) == number(1);
        }
        // `picturereveal labelled`: every button shows its word.
        if (a[0] == "labelled") {
            auto* buttons = dynamic_cast<ButtonAnswerSelection*>(game->AnswerSelection());
            if (!buttons || buttons->Buttons().empty())
                return false;
            for (const auto& button : buttons->Buttons())
                if (!button->Data || button->Text() != button->Data->Name)
                    return false;
            return true;
        }
        if (a[0] == "letters" || a[0] == "sockets") {
            auto* grid = dynamic_cast<LetterGridAnswerSelection*>(game->AnswerSelection());
            const size_t count = !grid               ? 0
                                 : a[0] == "letters" ? grid->Letters().size()
                                                     : grid->AnswerSockets().size();
            return grid && static_cast<int>(count) == number(1);
        }
        if (a[0] == "distinct") {
            int shown = 0;
            for (const auto& word : game->Words()) {
                if (word->Used && word->UsedAsAnswer)
                    return false;
                shown += word->Used || word->UsedAsAnswer ? 1 : 0;
            }
            return shown == number(1);
        }
        throw Failure("unknown picturereveal condition \"" + a[0] + "\"");
    });
}

[[maybe_unused]] const bool Registered = AddGameTargets("picturereveal", &RegisterPictureRevealTargets);

} // namespace Drive
