/*
 * Teaches the test driver the `wait-for mindfulness` condition, which looks up the running
 * activity anew on each call and keeps nothing between calls. The constant at the end hands the
 * registration to AddGameTargets while the program's statics are initialised. Until the activity
 * runs, a named condition answers false rather than failing.
 */
#include "support/drive/ActivityCommands.h"
#include "support/drive/Driver.h"

#include "activities/mindfulness/MindfulnessActivity.h"
#include "layouts/MindfulnessMemoryVideoAndJigsaw.h"
#include "world/students/StudentOutfitHandler.h"

#include "engine/core/Enum.h"
#include "engine/scene/SceneObject.h"
#include "engine/timeline/PlayableDirector.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIText.h"

namespace Drive {

namespace {

using namespace Client::Activities::Mindfulness;

void RegisterMindfulnessTargets() {
    // `mindfulness phase NAME`, `dressed` (the kid wears its look), `time-over SECONDS` (the
    // timeline's time), `held` (the timeline stands still), `caption` (words show along the
    // bottom).
    Commands::RegisterCondition("mindfulness", [](Context&, const std::vector<std::string>& a) {
        if (a.empty())
            throw Failure("usage: wait-for mindfulness phase|dressed|time-over|held|caption ...");
        auto* game = RunningMainLoop<MindfulnessActivity>();
        if (!game)
            return false;
        auto* timeline = game->Timeline();
        if (a[0] == "phase" && a.size() == 2)
            return Engine::EnumName(game->CurrentPhase()) == a[1];
        if (a[0] == "dressed")
            return game->Kid() && game->Kid()->StudentLayout() && game->Kid()->StudentPhysical();
        // The comparison is strict: `time-over 3` is false at exactly 3.0 and true just after.
        // Text that isn't a number makes std::stod throw.
        if (a[0] == "time-over" && a.size() == 2)
            return timeline && timeline->Time() > std::stod(a[1]);
        if (a[0] == "held")
            return timeline && timeline->State() == Engine::PlayState::Paused;
        if (a[0] == "caption") {
            // Each lookup guards the next, so a missing timeline, canvas, node or text component
            // answers false.
            auto* canvas = timeline ? game->ActivityScene->SceneLayout().CanvasRectTransform.Get() : nullptr;
            auto* words = canvas ? canvas->Owner().Find("Caption/CaptionText") : nullptr;
            auto* text = words ? words->GetComponent<Engine::UI::UIText>() : nullptr;
            return text && text->Enabled() && !text->GetText().empty();
        }
        // `phase` and `time-over` end up here too unless exactly one value follows them.
        throw Failure("unknown mindfulness condition \"" + a[0] + "\"");
    });
}

[[maybe_unused]] const bool Registered = AddGameTargets("mindfulness", &RegisterMindfulnessTargets);

} // namespace

} // namespace Drive
