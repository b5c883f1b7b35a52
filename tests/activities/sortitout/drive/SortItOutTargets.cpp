/*
 * Lets a drive script play sort it out: a tap target for the splash button, a command that drags
 * the waiting picture, and a condition to wait on. Every call looks the running game up afresh, so
 * no pointer to it is kept between calls. Points go from an object's local space to world space
 * and through the canvas camera to screen pixels, where the drag takes place. Without a game the
 * target gives no point and the condition is false, while the drag command throws.
 */
#include "support/drive/ActivityCommands.h"
#include "support/drive/Driver.h"

#include "activities/sortitout/SortItOutActivity.h"
#include "activities/sortitout/SortItOutPhysicals.h"

#include "layouts/DigitalWordTwisterToSortItOut.h"

#include "framework/scene/GameCanvas.h"

#include "engine/render/Camera.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/RectTransform.h"

namespace Drive {

namespace {

using namespace Client::Activities::DigitalActivities::SortItOut;
using Physicals::CanvasSortElement;

// Callers must check for null, which stands for no sort it out game running.
SortItOutActivity* CurrentGame() { return RunningMainLoop<SortItOutActivity>(); }

std::optional<glm::vec2> CanvasPointOnScreen(glm::vec3 world) {
    auto* camera = Tech::Vexel::GameCanvas::CanvasCamera();
    if (!camera)
        return std::nullopt;
    const glm::vec3 point = camera->WorldToScreenPoint(world);
    return glm::vec2(point.x, point.y);
}

/// A point of a shelf's collider: `along` of its width from the left, at its middle height.
std::optional<glm::vec2> ShelfPoint(SortItOutActivity& game, size_t shelf, float along) {
    auto* area = game.Area();
    // The index is checked before the collider is asked for. A negative shelf number cast to
    // size_t becomes a huge index and is turned away here too.
    auto* collider = area && shelf < area->ShelfCount() ? area->GetShelfCollider(shelf) : nullptr;
    if (!collider)
        return std::nullopt;
    const auto rect = collider->GetRect();
    // The rect is in the collider's own space, with x and y at its lower left corner. With x at
    // -200 and a width of 400, an `along` of 0.25 gives -200 + 100 = -100. Values outside 0 to 1
    // are not clamped and land beside the shelf.
    const glm::vec3 local(rect.x + along * rect.width, rect.y + rect.height / 2, 0);
    return CanvasPointOnScreen(collider->Owner().GetTransform().TransformPoint(local));
}

/// `so-ready`: the splash screen's button.
std::optional<glm::vec2> Target(std::string_view name) {
    if (name != "so-ready")
        return std::nullopt;
    auto* game = CurrentGame();
    auto* splash = game ? game->ReadyPrompt() : nullptr;
    // The game may still hold a splash that is deleted or has no scene node, so both are ruled out
    // before its node is used.
    if (!splash || splash->IsDeleted() || !splash->HasSceneNode())
        return std::nullopt;
    // The button is found by its path in the layout: if either object is renamed, `so-ready`
    // yields no point.
    auto* button = splash->SceneNode().Find("Modal/Button");
    return button ? CanvasObjectOnScreen(*button) : std::nullopt;
}

} // namespace

/// Sort it out: `tap so-ready`; `so-drop right|wrong|away [ALONG]` drags the picture on the pad
/// onto its own shelf, onto another, or onto no shelf (above the pad), `along` of the shelf's
/// width from its left (the middle without it); `wait-for sortitout ...`.
void RegisterSortItOutTargets() {
    Commands::AddResolver(&Target);
    // Shortens a lesson to a number of words through Take, which keeps the grouping. Data of
    // another game gives null.
    AddWordTrimmer([](const Engine::Ref<Client::Activities::ActivityData>& data,
                      size_t words) -> Engine::Ref<Client::Activities::ActivityData> {
        auto sort = Engine::Cast<SortItOutActivityData>(data);
        return sort ? Engine::Ref<Client::Activities::ActivityData>(sort->Take(words)) : nullptr;
    });
    Commands::Register("so-drop", [](Context& c, const std::vector<std::string>& a) {
        if (a.empty() || a.size() > 2 || (a[0] != "right" && a[0] != "wrong" && a[0] != "away"))
            throw Failure("usage: so-drop right|wrong|away [ALONG]");
        auto* game = CurrentGame();
        auto* element = game ? game->CurrentElement() : nullptr;
        auto* area = game ? game->Area() : nullptr;
        // This fails at once instead of waiting, so a script should first wait for `sortitout
        // waiting yes`, which tests the same element and flag.
        if (!element || !area || !element->Draggable)
            throw Failure("no picture of sort it out waits on the pad");
        const float along = a.size() > 1 ? std::stof(a[1]) : 0.5f;
        const int32_t own = game->ShelfOf(*element);
        std::optional<glm::vec2> to;
        if (a[0] == "right") {
            to = ShelfPoint(*game, static_cast<size_t>(own), along);
        } else if (a[0] == "wrong") {
            // Takes the first shelf, other than the picture's own, that has a group and a point on
            // screen: shelf 1 when its own is 0, otherwise shelf 0. The group count matters
            // because the area can have more shelves than the round has groups.
            for (size_t i = 0; i < area->ShelfCount() && i < game->GroupedElements().size() && !to; ++i)
                if (static_cast<int32_t>(i) != own)
                    to = ShelfPoint(*game, i, along);
            if (!to)
                throw Failure("sort it out has no other shelf to drop on");
        } else if (auto* pad = area->SpawnPad()) {
            // The 160 is in the pad's local units, so the distance follows the pad's scale. With
            // no pad the point stays empty and the check below throws.
            to = CanvasPointOnScreen(pad->Owner().GetTransform().TransformPoint(glm::vec3(0, 160, 0)));
        }
        const auto from = CanvasPointOnScreen(element->SceneNode().GetTransform().Position());
        if (!from || !to)
            throw Failure("the picture or where it goes is not on the screen");
        c.Drag(*from, *to, 0.3);
        // Gives the game one more frame after the drag before the script's next command.
        c.Frame();
    });
    // `sortitout elements N`, `placed N`, `waiting yes|no` (a picture is on the pad), `on-shelf
    // SHELF N` (placed pictures on a shelf, from 0), `apart` (no two placed pictures of a shelf
    // overlap), `thumb yes|no`, `completed yes|no`; its phase is the round game's (`round`), its
    // drops the run's answers (`answers RIGHT WRONG`).
    Commands::RegisterCondition("sortitout", [](Context&, const std::vector<std::string>& a) {
        if (a.empty())
            throw Failure("usage: wait-for sortitout elements|placed|waiting|on-shelf|apart|thumb ...");
        auto* game = CurrentGame();
        // With no game the answer is false whatever was asked, so `waiting no` and `completed no`
        // do not hold either, and a misspelt condition is reported only once a game runs.
        if (!game)
            return false;
        // Counts from the condition's own word at 0, so `on-shelf 1 2` has its shelf at 1 and its
        // count at 2.
        auto number = [&](size_t at) {
            if (a.size() <= at)
                throw Failure("sortitout " + a[0] + " needs a number");
            return std::stoi(a[at]);
        };
        auto yes = [&](size_t at) {
            if (a.size() <= at || (a[at] != "yes" && a[at] != "no"))
                throw Failure("sortitout " + a[0] + " needs yes or no");
            return a[at] == "yes";
        };
        int placed = 0;
        for (const auto& element : game->Elements())
            placed += element->IsPlaced() ? 1 : 0;
        if (a[0] == "elements")
            return static_cast<int>(game->Elements().size()) == number(1);
        if (a[0] == "placed")
            return placed == number(1);
        if (a[0] == "waiting") {
            auto* current = game->CurrentElement();
            // A current picture that cannot be dragged yet counts as not waiting.
            return (current && current->Draggable) == yes(1);
        }
        if (a[0] == "on-shelf" || a[0] == "apart") {
            auto* area = game->Area();
            if (!area)
                return false;
            const size_t shelf = a[0] == "on-shelf" ? static_cast<size_t>(number(1)) : 0;
            // Counts the spaces registered on the shelf, whereas `placed` counts elements by their
            // own flag.
            if (a[0] == "on-shelf")
                return shelf < area->ShelfCount() &&
                       static_cast<int>(area->GetShelf(shelf).UsedSpaces().size()) == number(2);
            // Compares each pair on a shelf once; two spaces overlap when each starts before the
            // other ends. The half unit lets touching edges and rounding pass: -50 to 50 beside 50
            // to 150 is apart, as 50 is not below 49.5, but 40 to 140 is not. Shelves with fewer
            // than two pictures pass.
            for (size_t s = 0; s < area->ShelfCount(); ++s) {
                const auto& spaces = area->GetShelf(s).UsedSpaces();
                for (size_t i = 0; i < spaces.size(); ++i)
                    for (size_t j = i + 1; j < spaces.size(); ++j)
                        if (spaces[i].Bounds.LeftPos < spaces[j].Bounds.RightPos - 0.5f &&
                            spaces[j].Bounds.LeftPos < spaces[i].Bounds.RightPos - 0.5f)
                            return false;
            }
            return true;
        }
        // Without an area neither `yes` nor `no` holds.
        if (a[0] == "thumb")
            return game->Area() && game->Area()->ThumbShown() == yes(1);
        if (a[0] == "completed")
            return game->Completed == yes(1);
        throw Failure("unknown sortitout condition \"" + a[0] + "\"");
    });
}

// Nothing reads the constant; its initialiser is there for the call, which hands over the
// registration function while the program's globals are set up.
[[maybe_unused]] const bool Registered = AddGameTargets("sortitout", &RegisterSortItOutTargets);

} // namespace Drive
