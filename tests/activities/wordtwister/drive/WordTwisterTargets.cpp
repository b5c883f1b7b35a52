#include "support/drive/Driver.h"

#include "activities/ActivityManager.h"
#include "activities/ActivitySequence.h"
#include "activities/digital/ReadyScreen.h"
#include "activities/digital/TopUI.h"
#include "activities/wordtwister/WordTwisterActivity.h"

#include "engine/scene/SceneObject.h"
#include "engine/ui/RectTransform.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace Drive {

namespace {

using namespace Client::Activities::DigitalActivities::WordTwister;

WordTwisterActivity* Game() {
    if (!Client::Activities::ActivityManager::IsInitialised())
        return nullptr;
    auto sequence = Client::Activities::ActivityManager::Instance().Current.Lock();
    return sequence ? dynamic_cast<WordTwisterActivity*>(sequence->MainLoop.Get()) : nullptr;
}

Puzzle* Current() {
    auto* game = Game();
    auto* beat = game ? game->Puzzles() : nullptr;
    auto* puzzle = beat ? beat->Current() : nullptr;
    return puzzle && !puzzle->IsDeleted() && puzzle->IsInstatiated() ? puzzle : nullptr;
}

std::optional<glm::vec2> OnScreen(const Tech::Vexel::Physical& physical) {
    if (physical.IsDeleted() || !physical.HasSceneNode())
        return std::nullopt;
    auto* rect = physical.SceneNode().GetComponent<Engine::UI::RectTransform>();
    return rect ? std::optional<glm::vec2>(ScreenCentre(*rect)) : std::nullopt;
}

/// The shown turn of a piece, in whole quarter turns, once its spin has ended; none while it
/// is still between two.
std::optional<int> ShownQuarters(const PuzzlePiece& piece) {
    const float quarters = piece.ShownRotation() / 90.0f;
    const float nearest = std::round(quarters);
    if (std::abs(quarters - nearest) > 0.01f)
        return std::nullopt;
    return ((static_cast<int>(nearest) % 4) + 4) % 4;
}

/// `wt-ready` (the ready screen's button), `wt-piece-N` (the Nth piece of the picture, from 1)
/// and `wt-piece` (the first piece not upright).
std::optional<glm::vec2> Target(std::string_view name) {
    if (!name.starts_with("wt-"))
        return std::nullopt;
    auto* game = Game();
    if (!game)
        return std::nullopt;
    if (name == "wt-ready") {
        auto* ready = game->ReadyPrompt();
        if (!ready || ready->IsDeleted() || !ready->IsInstatiated())
            return std::nullopt;
        auto* button = ready->SceneNode().Find("Modal/Button");
        auto* rect = button ? button->GetComponent<Engine::UI::RectTransform>() : nullptr;
        return rect ? std::optional<glm::vec2>(ScreenCentre(*rect)) : std::nullopt;
    }
    auto* puzzle = Current();
    if (!puzzle)
        return std::nullopt;
    if (name.starts_with("wt-piece-")) {
        const int index = std::stoi(std::string(name.substr(9)));
        if (index < 1 || index > static_cast<int>(puzzle->Pieces().size()))
            return std::nullopt;
        return OnScreen(*puzzle->Pieces()[static_cast<size_t>(index - 1)]);
    }
    if (name == "wt-piece")
        for (auto& piece : puzzle->Pieces())
            if (piece->RotationAmount != 0)
                return OnScreen(*piece);
    return std::nullopt;
}

/// `twist-upright`: turns every piece of the picture upright by taps, one tap at a time, each
/// waited for until the piece stands still at its next quarter. A piece that started a quarter
/// turn away must take three taps and one a half turn away two; the picture must not count as
/// solved before its last piece is upright, and must once it is.
void TwistUpright(Context& c, const std::vector<std::string>&) {
    auto* puzzle = Current();
    if (!puzzle)
        throw Failure("twist-upright: no picture is being played");
    Engine::Weak<Puzzle> held(puzzle);
    const auto& pieces = puzzle->Pieces();
    for (size_t i = 0; i < pieces.size(); ++i) {
        auto piece = pieces[i];
        const int start = piece->RotationAmount;
        int taps = 0;
        while (piece->RotationAmount != 0) {
            if (held.Get() && held->Solved())
                throw Failure("twist-upright: the picture counted as solved with piece " +
                              std::to_string(i + 1) + " still turned");
            const int before = piece->RotationAmount;
            auto at = OnScreen(*piece);
            if (!at)
                throw Failure("twist-upright: piece " + std::to_string(i + 1) + " is not on the screen");
            c.Tap(*at);
            ++taps;
            c.WaitUntil(
                [&] {
                    auto shown = ShownQuarters(*piece);
                    return piece->RotationAmount == (before + 1) % 4 && shown &&
                           *shown == piece->RotationAmount;
                },
                2, "the piece to turn a quarter");
            if (taps > 4)
                throw Failure("twist-upright: piece " + std::to_string(i + 1) + " never comes upright");
        }
        const int expected = start == 0 ? 0 : 4 - start;
        if (taps != expected)
            throw Failure("twist-upright: piece " + std::to_string(i + 1) + " started " +
                          std::to_string(start) + " quarters away and took " + std::to_string(taps) +
                          " taps, not " + std::to_string(expected));
    }
    c.WaitUntil([&] { return !held.Get() || held->IsDeleted() || held->Solved(); }, 2,
                "the picture to be solved");
}

} // namespace

/// Targets, conditions and commands of word twister.
void RegisterWordTwisterTargets() {
    Commands::AddResolver(&Target);
    Commands::Register("twist-upright", &TwistUpright);
    // `wordtwister ready`: the ready screen is up; `wordtwister rounds N`: the run has N words
    // and the top bar N markers; `wordtwister round N`: N markers are ticked; `wordtwister
    // puzzle`: a picture takes taps; `wordtwister piece N R`: its Nth piece is R quarters
    // away from upright; `wordtwister solved`: every piece is upright and the word is said;
    // `wordtwister review N`: N words of the review are shown, with `wordtwister word N TEXT`
    // the Nth's text; `wordtwister reviewed`: the review has faded out; `wordtwister completed`.
    Commands::RegisterCondition("wordtwister", [](Context&, const std::vector<std::string>& a) {
        const char* usage =
            "usage: wait-for wordtwister ready|rounds N|round N|puzzle|piece N R|solved|review N|"
            "word N TEXT|reviewed|completed";
        if (a.empty())
            throw Failure(usage);
        auto* game = Game();
        if (!game)
            return false;
        auto* top = game->TopBar();
        if (a[0] == "ready" && a.size() == 1)
            return game->ReadyPrompt() && !game->ReadyPrompt()->IsDeleted() &&
                   game->ReadyPrompt()->IsInstatiated();
        if (a[0] == "rounds" && a.size() == 2)
            return static_cast<int>(game->Rounds().size()) == std::stoi(a[1]) && top &&
                   static_cast<int>(top->RoundItems().size()) == std::stoi(a[1]);
        if (a[0] == "round" && a.size() == 2)
            return top && top->RoundCount() == std::stoi(a[1]);
        if (a[0] == "puzzle" && a.size() == 1) {
            auto* puzzle = Current();
            return puzzle && !puzzle->Solved() && puzzle->Pieces().size() == 4;
        }
        if (a[0] == "piece" && a.size() == 3) {
            auto* puzzle = Current();
            const int index = std::stoi(a[1]);
            if (!puzzle || index < 1 || index > static_cast<int>(puzzle->Pieces().size()))
                return false;
            return puzzle->Pieces()[static_cast<size_t>(index - 1)]->RotationAmount == std::stoi(a[2]);
        }
        if (a[0] == "solved" && a.size() == 1) {
            auto* puzzle = Current();
            return puzzle && puzzle->Solved();
        }
        if (a[0] == "review" && a.size() == 2) {
            auto* review = game->Review();
            if (!review || !game->Reviewing())
                return false;
            int shown = 0;
            for (auto& item : review->Items())
                shown += item->Revealed() ? 1 : 0;
            return shown == std::stoi(a[1]);
        }
        if (a[0] == "word" && a.size() == 3) {
            auto* review = game->Review();
            const int index = std::stoi(a[1]);
            if (!review || index < 1 || index > static_cast<int>(review->Items().size()))
                return false;
            return review->Items()[static_cast<size_t>(index - 1)]->Text() == a[2];
        }
        if (a[0] == "reviewed" && a.size() == 1) {
            auto* review = game->Review();
            if (!game->Reviewing() || !review || !review->IsDeleted())
                return false;
            // Every word of the review faded out and went with it.
            return std::all_of(review->Items().begin(), review->Items().end(),
                               [](const auto& item) { return item->IsDeleted(); });
        }
        if (a[0] == "completed" && a.size() == 1)
            return game->Completed;
        throw Failure(usage);
    });
}

namespace {
[[maybe_unused]] const bool Registered = AddGameTargets("wordtwister", &RegisterWordTwisterTargets);
} // namespace

} // namespace Drive
