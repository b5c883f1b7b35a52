/*
 * Lets drive scripts tap and query a running race to find game. Target turns an `rf-` name into a
 * screen position, and the `racetofind` condition compares the game's present state with the
 * script's words. Both look the game up afresh through CurrentGame on each call, so they keep no
 * pointer between calls. A static initialiser at the end hands the registering function to
 * AddGameTargets.
 */
#include "support/drive/ActivityCommands.h"
#include "support/drive/Driver.h"

#include "activities/ActivityManager.h"
#include "activities/ActivitySequence.h"
#include "activities/racetofind/RaceToFindActivity.h"

#include "engine/core/Enum.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/RectTransform.h"

namespace Drive {

namespace {

using namespace Client::Activities::Activities2D::RaceToFind;

// Null when no manager is initialised, no sequence is alive or the main loop is another game, so
// callers must test it. The pointer is borrowed and gives no ownership.
RaceToFindActivity* CurrentGame() {
    if (!Client::Activities::ActivityManager::IsInitialised())
        return nullptr;
    auto sequence = Client::Activities::ActivityManager::Instance().Current.Lock();
    return sequence ? dynamic_cast<RaceToFindActivity*>(sequence->MainLoop.Get()) : nullptr;
}

std::optional<glm::vec2> OnScreen(Engine::SceneObject* object) {
    return object ? CanvasObjectOnScreen(*object) : std::nullopt;
}

/// The tile of player N showing the word asked for, or (`wrong`) one showing another word.
std::optional<glm::vec2> TileFor(RaceToFindActivity& game, size_t player, bool right) {
    // Also catches player 0: `rf-right-0` becomes 0 - 1, which wraps to the largest size_t and
    // fails this bound.
    if (player >= game.PlayerSpaces().size())
        return std::nullopt;
    // The first match in list order wins. Tiles without a word are skipped, otherwise an empty one
    // would count as wrong.
    for (const auto& tile : game.PlayerSpaces()[player]->Tiles())
        if (tile->Data && (tile->Data == game.CurrentCorrect()) == right && tile->HasSceneNode())
            return OnScreen(tile->SceneNode().Find("Background"));
    return std::nullopt;
}

std::optional<glm::vec2> Target(std::string_view name) {
    if (!name.starts_with("rf-"))
        return std::nullopt;
    auto* game = CurrentGame();
    if (!game)
        return std::nullopt;
    // These names resolve only while the prompt exists. Once it is gone they fall through to the
    // nullopt at the end.
    if (auto* ready = game->PlayersPrompt(); ready && !ready->IsDeleted() && ready->HasSceneNode()) {
        if (name == "rf-one")
            return OnScreen(ready->SceneNode().Find("Modal/ContentParent/1Player/Button"));
        if (name == "rf-two")
            return OnScreen(ready->SceneNode().Find("Modal/ContentParent/2Players/Button"));
        if (name == "rf-ready")
            return OnScreen(ready->SceneNode().Find("Modal/Button"));
    }
    if (name == "rf-results-button") {
        auto* results = game->ResultsPanel();
        return results && !results->IsDeleted() && results->HasSceneNode()
                   ? OnScreen(results->SceneNode().Find("ProgressButton"))
                   : std::nullopt;
    }
    // `rf-right-N`, `rf-wrong-N`: a tile of player N (from 1).
    for (const bool right : {true, false}) {
        // The prefix is cut off and the rest read as a number, less one for the index:
        // `rf-wrong-2` asks for a wrong tile in PlayerSpaces()[1].
        const std::string_view prefix = right ? "rf-right-" : "rf-wrong-";
        if (name.starts_with(prefix))
            return TileFor(*game, std::stoul(std::string(name.substr(prefix.size()))) - 1, right);
    }
    return std::nullopt;
}

} // namespace

/// Race to find: `tap rf-one`, `rf-two`, `rf-ready`, `rf-right-N`, `rf-wrong-N` (a tile of player
/// N), `rf-results-button`; `wait-for racetofind ...`.
void RegisterRaceToFindTargets() {
    Commands::AddResolver(&Target);
    // `racetofind state NAME`, `players N`, `spaces N` (of the first grid), `showing N` (words on
    // the grids), `found N`, `score PLAYER N`, `timer TEXT`, `countdown TEXT`, `banner TEXT...`
    // (the first line of the results' banner, or `banner2` its second), `names TEXT...`,
    // `results`, `results-closable yes|no`, `completed yes|no`, `ready` (the choice of players
    // shows).
    Commands::RegisterCondition("racetofind", [](Context&, const std::vector<std::string>& a) {
        // Misuse throws a Failure, while a state not yet reached answers false. Without a running
        // game the answer is false before the condition's name is looked at, so an unknown name is
        // reported only during a game.
        if (a.empty())
            throw Failure(
                "usage: wait-for racetofind state|players|spaces|showing|found|score|timer|countdown|"
                "banner|banner2|results|results-closable|completed|ready ...");
        auto* game = CurrentGame();
        if (!game)
            return false;
        auto number = [&](size_t at) {
            if (a.size() <= at)
                throw Failure("racetofind " + a[0] + " needs a number");
            return std::stoi(a[at]);
        };
        // Joins the remaining arguments with single spaces, so `banner Well done` compares with
        // "Well done". With no arguments left it gives an empty text.
        auto rest = [&](size_t from) {
            std::string text;
            for (size_t i = from; i < a.size(); ++i)
                text += (i > from ? " " : "") + a[i];
            return text;
        };
        // With the wrong number of arguments this matches nothing below and ends in the Failure
        // for unknown conditions, as do `results-closable` and `completed`.
        if (a[0] == "state" && a.size() == 2)
            return Engine::EnumName(game->State()) == a[1];
        // Goes through the tap resolver, so it holds only when the button has a position to tap.
        if (a[0] == "ready")
            return Target("rf-ready").has_value();
        if (a[0] == "players")
            return static_cast<int>(game->PlayerSpaces().size()) == number(1);
        if (a[0] == "spaces")
            return !game->PlayerSpaces().empty() && game->PlayerSpaces()[0]->Spaces() == number(1);
        if (a[0] == "showing" || a[0] == "found") {
            int count = 0;
            for (const auto& tile : game->Tiles())
                count += (a[0] == "showing" ? tile->Showing : tile->UsedAsAnswer) ? 1 : 0;
            return count == number(1);
        }
        if (a[0] == "score") {
            // Players count from 1 here too: 0 turns into a huge index, which the size check
            // answers with false.
            const auto player = static_cast<size_t>(number(1) - 1);
            return player < game->PlayerSpaces().size() &&
                   game->PlayerSpaces()[player]->Score()->Score == number(2);
        }
        if (a[0] == "timer")
            return game->TimerText() == rest(1);
        if (a[0] == "countdown")
            return game->Countdown() && !game->Countdown()->IsDeleted() &&
                   game->Countdown()->Text() == rest(1);
        // The conditions below share this lookup, and `shown` must be tested before the panel is
        // read.
        auto* results = game->ResultsPanel();
        const bool shown = results && !results->IsDeleted();
        if (a[0] == "results")
            return shown;
        // A missing panel answers false even for `no`: the condition needs a panel that is up and
        // cannot be closed.
        if (a[0] == "results-closable" && a.size() == 2)
            return shown && results->CanClose() == (a[1] == "yes");
        if (a[0] == "banner" || a[0] == "banner2") {
            if (!shown)
                return false;
            const std::string banner = results->Banner();
            const auto cut = banner.find('\n');
            // For "A\nB" the cut is 1, giving "A" and "B". A banner of one line has no cut: the
            // first substr then takes the whole text, and the second line must be handled apart,
            // because npos + 1 wraps to 0 and would return the first line again.
            const std::string line = a[0] == "banner"           ? banner.substr(0, cut)
                                     : cut == std::string::npos ? std::string()
                                                                : banner.substr(cut + 1);
            return line == rest(1);
        }
        if (a[0] == "names")
            return shown && results->Names() == rest(1);
        if (a[0] == "completed" && a.size() == 2)
            return game->Completed == (a[1] == "yes");
        throw Failure("unknown racetofind condition \"" + a[0] + "\"");
    });
}

// Exists for the call in its initialiser, which runs during static initialisation. Nothing reads
// the value.
[[maybe_unused]] const bool Registered = AddGameTargets("racetofind", &RegisterRaceToFindTargets);

} // namespace Drive
