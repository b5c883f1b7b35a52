/*
 * Gives drive scripts their tap targets and conditions for a running score-more game. Registration
 * goes through a static constant and AddGameTargets, which is handed the function that adds the
 * resolver and the condition. Each call finds the current game again through the activity manager,
 * then reads its ready prompt or its spawned choices, passing over choices that are deleted or
 * have no scene node.
 */
#include "support/drive/ActivityCommands.h"
#include "support/drive/Driver.h"

#include "activities/ActivityManager.h"
#include "activities/ActivitySequence.h"
#include "activities/digital/ReadyScreen.h"
#include "activities/scoremore/ScoreMoreActivity.h"
#include "activities/scoremore/ScoreMoreChoice.h"

#include "engine/scene/SceneObject.h"
#include "engine/ui/RectTransform.h"

namespace Drive {

namespace {

using namespace Client::Activities::DigitalActivities::ScoreMore;

ScoreMoreActivity* CurrentGame() {
    if (!Client::Activities::ActivityManager::IsInitialised())
        return nullptr;
    // Null comes back both when no sequence is current and when the current one runs another game.
    auto sequence = Client::Activities::ActivityManager::Instance().Current.Lock();
    return sequence ? dynamic_cast<ScoreMoreActivity*>(sequence->MainLoop.Get()) : nullptr;
}

std::optional<glm::vec2> OnScreen(Engine::SceneObject* object) {
    return object ? CanvasObjectOnScreen(*object) : std::nullopt;
}

/// `sm-ready` (the ready screen's button), `sm-right` (the picture of the round's word),
/// `sm-wrong` (another picture).
std::optional<glm::vec2> Target(std::string_view name) {
    if (!name.starts_with("sm-"))
        return std::nullopt;
    auto* game = CurrentGame();
    if (!game)
        return std::nullopt;
    if (name == "sm-ready") {
        auto* ready = game->ReadyPrompt();
        if (!ready || ready->IsDeleted() || !ready->HasSceneNode())
            return std::nullopt;
        return OnScreen(ready->SceneNode().Find("Modal/Button"));
    }
    // Other names must be turned away here, because the loop below compares only with "sm-right"
    // and would take any of them for "sm-wrong".
    if (name != "sm-right" && name != "sm-wrong")
        return std::nullopt;
    // The first choice that fits is taken, so with several wrong pictures "sm-wrong" is the
    // earliest of them in the list.
    for (const auto& choice : game->SpawnedChoices())
        if (!choice->IsDeleted() && choice->HasSceneNode() && choice->IsCorrect() == (name == "sm-right"))
            return OnScreen(&choice->SceneNode());
    return std::nullopt;
}

} // namespace

/// Score more: the targets above and `wait-for scoremore score N|choices N|rows TOP BOTTOM|completed
/// yes|no`; its phase and clock are the round game's (`round`).
void RegisterScoreMoreTargets() {
    Commands::AddResolver(&Target);
    Commands::RegisterCondition("scoremore", [](Context&, const std::vector<std::string>& a) {
        if (a.empty())
            throw Failure("usage: wait-for scoremore score|choices|rows|completed ...");
        auto* game = CurrentGame();
        if (!game)
            return false;
        // Position 0 holds the condition's word, so arguments count from 1; leaving one out is a
        // script error and throws.
        auto number = [&](size_t at) {
            if (a.size() <= at)
                throw Failure("scoremore " + a[0] + " needs a number");
            return std::stoi(a[at]);
        };
        if (a[0] == "score")
            return game->Score() == number(1);
        if (a[0] == "choices")
            return game->CurrentChoiceCount() == number(1);
        if (a[0] == "completed" && a.size() == 2)
            return game->Completed == (a[1] == "yes");
        if (a[0] == "rows") {
            int top = 0, bottom = 0;
            for (const auto& choice : game->SpawnedChoices()) {
                // Choices that are inactive in the scene are left out too, so the rows count just
                // what is active at this moment.
                if (choice->IsDeleted() || !choice->HasSceneNode() ||
                    !choice->SceneNode().ActiveInHierarchy())
                    continue;
                // The row is told by the parent's name: anything not under "TopGroup", even a
                // choice with no parent, counts as bottom. Five choices with three under
                // "TopGroup" meet "rows 3 2".
                auto* row = choice->SceneNode().Parent();
                (row && row->Name() == "TopGroup" ? top : bottom) += 1;
            }
            return top == number(1) && bottom == number(2);
        }
        throw Failure("unknown scoremore condition \"" + a[0] + "\"");
    });
}

[[maybe_unused]] const bool Registered = AddGameTargets("scoremore", &RegisterScoreMoreTargets);

} // namespace Drive
