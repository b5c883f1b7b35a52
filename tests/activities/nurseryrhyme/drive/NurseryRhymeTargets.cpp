/*
 * Lets a driven run of the game tap the rhyme list and wait for states of the nursery rhyme
 * activity. A resolver turns target names into screen points, and a condition answers whether a
 * named state holds now. Both look the running activity up afresh on every call and keep no
 * pointer to it, so they give "no point" or "not yet" while it is absent. Malformed conditions
 * throw once an activity is running.
 */
#include "support/drive/ActivityCommands.h"
#include "support/drive/Driver.h"

#include "activities/nurseryrhyme/KaraokeSubtitleUI.h"
#include "activities/nurseryrhyme/NurseryRhymeActivity.h"
#include "activities/nurseryrhyme/RhymePhysical.h"
#include "activities/nurseryrhyme/RhymeSelectionUI.h"

#include "engine/animation/Animator.h"
#include "engine/core/Enum.h"
#include "engine/scene/SceneObject.h"
#include "engine/timeline/PlayableDirector.h"

namespace Drive {

namespace {

using namespace Client::Activities::NurseryRhyme;

NurseryRhymeActivity* CurrentGame() { return RunningMainLoop<NurseryRhymeActivity>(); }

/// `rhyme-item:N` (the list's Nth rhyme, from 1) and `rhyme-sing` (its button).
std::optional<glm::vec2> Target(std::string_view name) {
    if (!name.starts_with("rhyme-"))
        return std::nullopt;
    auto* game = CurrentGame();
    auto* list = game ? game->SelectionUI() : nullptr;
    // The activity can outlive its list, so a list that is deleted or has no scene node yet gives
    // no point, just like a missing one.
    if (!list || list->IsDeleted() || !list->HasSceneNode())
        return std::nullopt;
    if (name == "rhyme-sing") {
        auto* button = list->SceneNode().Find("Modal/Button");
        return button ? CanvasObjectOnScreen(*button) : std::nullopt;
    }
    if (name.starts_with("rhyme-item:")) {
        // The prefix "rhyme-item:" is 11 characters long, so "rhyme-item:2" leaves "2" and means
        // `items[1]`. Text that does not start with a number makes std::stoul throw.
        size_t index = std::stoul(std::string(name.substr(11)));
        const auto& items = list->Items();
        // The index is unsigned, so 0 must be turned away before `index - 1` is used, or it would
        // wrap to a huge value.
        if (index < 1 || index > items.size() || !items[index - 1]->HasSceneNode())
            return std::nullopt;
        return CanvasObjectOnScreen(items[index - 1]->SceneNode());
    }
    return std::nullopt;
}

/// Whether the rhyme stands still: its timeline paused and every animator inside switched off.
bool Held(RhymePhysical& rhyme) {
    // A rhyme without a timeline or a scene node does not count as held. One with no animators
    // does, once its timeline is paused.
    auto* timeline = rhyme.Timeline();
    if (!timeline || timeline->State() != Engine::PlayState::Paused || !rhyme.HasSceneNode())
        return false;
    for (auto* animator : rhyme.SceneNode().GetComponentsInChildren<Engine::Animator>(true))
        if (animator->Enabled())
            return false;
    return true;
}

void RegisterNurseryRhymeTargets() {
    Commands::AddResolver(&Target);
    // `nurseryrhyme phase NAME`, `rhyme NAME` (the rhyme being sung), `items N` (the list's rhymes),
    // `yellow` (the karaoke shows a syllable sung), `time-over SECONDS` (the timeline's time),
    // `held` (the timeline and the kids stand still), `kids N` (dressed, their mouths following),
    // `completed yes|no`.
    Commands::RegisterCondition("nurseryrhyme", [](Context&, const std::vector<std::string>& a) {
        // Throwing reports a badly written command, while returning false only means that the
        // state has not been reached.
        if (a.empty())
            throw Failure(
                "usage: wait-for nurseryrhyme phase|rhyme|items|yellow|time-over|held|kids|completed ...");
        auto* game = CurrentGame();
        if (!game)
            return false;
        auto* rhyme = game->Rhyme();
        // Rhyme names hold spaces and arrive as separate arguments, so they are joined again:
        // `rhyme Incy Wincy Spider` compares with "Incy Wincy Spider".
        auto rest = [&] {
            std::string text;
            for (size_t i = 1; i < a.size(); ++i)
                text += (i > 1 ? " " : "") + a[i];
            return text;
        };
        // A wrong number of arguments fails the size test and falls through to the throw at the
        // end, so it is reported as an unknown condition.
        if (a[0] == "phase" && a.size() == 2)
            return Engine::EnumName(game->CurrentPhase()) == a[1];
        if (a[0] == "rhyme")
            return game->RhymeName() == rest();
        if (a[0] == "items" && a.size() == 2)
            return game->SelectionUI() &&
                   static_cast<int>(game->SelectionUI()->Items().size()) == std::stoi(a[1]);
        // Looks for the markup that the karaoke puts round a sung syllable; a change to that tag
        // must be made here too.
        if (a[0] == "yellow")
            return game->Karaoke() && game->Karaoke()->Text().find("<color=yellow>") != std::string::npos;
        if (a[0] == "time-over" && a.size() == 2)
            return rhyme && rhyme->Timeline() && rhyme->Timeline()->Time() > std::stod(a[1]);
        if (a[0] == "held")
            return rhyme && Held(*rhyme);
        if (a[0] == "kids" && a.size() == 2)
            return rhyme && rhyme->MouthsReady() && static_cast<int>(rhyme->KidCount()) == std::stoi(a[1]);
        // Any word other than "yes" is taken as no.
        if (a[0] == "completed" && a.size() == 2)
            return game->Completed == (a[1] == "yes");
        throw Failure("unknown nurseryrhyme condition \"" + a[0] + "\"");
    });
}

// Initialising this constant does the registration at program start, so no other code has to name
// the function above.
[[maybe_unused]] const bool Registered = AddGameTargets("nurseryrhyme", &RegisterNurseryRhymeTargets);

} // namespace

} // namespace Drive
