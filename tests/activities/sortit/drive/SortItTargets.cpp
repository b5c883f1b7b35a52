#include "support/drive/Driver.h"

#include "activities/ActivityManager.h"
#include "activities/ActivitySequence.h"
#include "activities/sortit/SortItActivity.h"

#include "layouts/SortItSongsAndShadows.h"

#include "engine/render/Camera.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Graphic.h"

#include <glm/geometric.hpp>

#include <algorithm>

namespace Drive {

namespace {

using Client::Activities::Activities2D::SortIt::Sortable;
using Client::Activities::Activities2D::SortIt::SortItActivity;

SortItActivity* CurrentGame() {
    if (!Client::Activities::ActivityManager::IsInitialised())
        return nullptr;
    auto sequence = Client::Activities::ActivityManager::Instance().Current.Lock();
    return sequence ? dynamic_cast<SortItActivity*>(sequence->MainLoop.Get()) : nullptr;
}

std::optional<glm::vec2> ToScreen(const SortItActivity& game, glm::vec3 world) {
    auto* camera = game.ActivityScene ? game.ActivityScene->ViewCamera() : nullptr;
    if (!camera)
        return std::nullopt;
    glm::vec3 screen = camera->WorldToScreenPoint(world);
    return glm::vec2(screen.x, screen.y);
}

bool Waiting(const Sortable& sortable) {
    return !sortable.IsSorted() && !sortable.IsDragged() && sortable.HasSceneNode();
}

/// A picture still to sort, resting at its start: one that no other lies over when there is one,
/// so that a press on it takes that picture.
Sortable* Unsorted(const SortItActivity& game) {
    Sortable* first = nullptr;
    for (const auto& sortable : game.Sortables()) {
        if (!Waiting(*sortable))
            continue;
        if (!first)
            first = sortable.Get();
        const bool alone =
            std::none_of(game.Sortables().begin(), game.Sortables().end(), [&](const auto& other) {
                return other != sortable && Waiting(*other) &&
                       glm::distance(other->Position(), sortable->Position()) < 1.8f;
            });
        if (alone)
            return sortable.Get();
    }
    return first;
}

/// Drags the picture to its own kid (OFFSET to the right of the bucket) or to another kid.
void DragPicture(Context& c, SortItActivity& game, Sortable& picture, bool right, float offset) {
    glm::vec3 to = picture.TargetLocation();
    if (!right)
        for (auto colour : game.Colours())
            if (colour != picture.Data()->Colour) {
                to = game.BucketPosition(colour);
                break;
            }
    to.x += offset;
    // Pressed on its side away from the nearest picture still to sort, which may lie over it.
    glm::vec3 start = picture.Position();
    const Sortable* nearest = nullptr;
    for (const auto& other : game.Sortables())
        if (other.Get() != &picture && Waiting(*other) &&
            (!nearest || glm::distance(other->Position(), start) < glm::distance(nearest->Position(), start)))
            nearest = other.Get();
    if (nearest && glm::distance(nearest->Position(), start) < 3.2f && nearest->Position() != start)
        start += glm::normalize(start - nearest->Position()) * 0.9f;
    // The picture keeps its offset from the pointer while it is held, so the pointer ends that
    // far from the drop point too.
    to += start - picture.Position();
    auto from = ToScreen(game, start);
    auto end = ToScreen(game, to);
    if (!from || !end)
        throw Failure("the sorting game has no camera");
    c.Drag(*from, *end, 0.4);
}

std::optional<glm::vec2> Target(std::string_view name) {
    if (name != "si-picture" && name != "si-kid" && name != "si-sorted" && name != "si-replay")
        return std::nullopt;
    auto* game = CurrentGame();
    if (!game)
        return std::nullopt;
    if (name == "si-picture") {
        auto* picture = Unsorted(*game);
        return picture ? ToScreen(*game, picture->Position()) : std::nullopt;
    }
    if (name == "si-sorted") {
        for (const auto& sortable : game->Sortables())
            if (sortable->IsSorted() && sortable->SceneNode().ActiveInHierarchy())
                return ToScreen(*game, sortable->Position());
        return std::nullopt;
    }
    if (name == "si-kid")
        return game->Buckets().empty() ? std::nullopt : ToScreen(*game, game->Buckets().front()->Position());
    if (!game->ReplayShown())
        return std::nullopt;
    // The scene's canvas is drawn over the screen: its objects stand at their pixels.
    auto& button = game->ActivityScene->SceneLayout().ReplayButton->Owner();
    glm::vec3 point = button.GetTransform().Position();
    return glm::vec2(point.x, point.y);
}

} // namespace

/// Tap targets, a drag and conditions of sort it: `tap si-picture` (a picture still to sort),
/// `tap si-sorted`, `tap si-kid`, `tap si-replay`; `sortit-drag right|wrong [OFFSET]` drags a
/// picture to its own kid's bucket (OFFSET world units to the right of it) or to another kid's;
/// `wait-for sortit ...`.
void RegisterSortItTargets() {
    Commands::AddResolver(&Target);
    Commands::Register("sortit-drag", [](Context& c, const std::vector<std::string>& a) {
        if (a.empty() || (a[0] != "right" && a[0] != "wrong"))
            throw Failure("usage: sortit-drag right|wrong [OFFSET]");
        auto* game = CurrentGame();
        auto* picture = game ? Unsorted(*game) : nullptr;
        if (!picture)
            throw Failure("no picture is left to sort");
        DragPicture(c, *game, *picture, a[0] == "right", a.size() > 1 ? std::stof(a[1]) : 0.0f);
    });
    // `sortit-sort-all`: every picture still to sort, dragged to its own kid.
    Commands::Register("sortit-sort-all", [](Context& c, const std::vector<std::string>& a) {
        if (!a.empty())
            throw Failure("usage: sortit-sort-all");
        for (int attempt = 0; attempt < 80; ++attempt) {
            auto* game = CurrentGame();
            auto* picture = game ? Unsorted(*game) : nullptr;
            if (!picture)
                return;
            DragPicture(c, *game, *picture, true, 0);
            for (int frame = 0; frame < 15; ++frame)
                c.Frame();
        }
        throw Failure("the pictures could not all be sorted");
    });
    // `sortit pictures N`: N pictures wait to be sorted and take the finger; `sortit sorted N`;
    // `sortit kids N`; `sortit ended`: the praise is typed; `sortit replay`; `sortit result C T`.
    Commands::RegisterCondition("sortit", [](Context&, const std::vector<std::string>& a) {
        if (a.empty())
            throw Failure("usage: wait-for sortit pictures N|sorted N|kids N|ended|replay|result C T");
        auto* game = CurrentGame();
        if (!game)
            return false;
        if (a[0] == "pictures" && a.size() == 2)
            return static_cast<int>(game->Sortables().size()) == std::stoi(a[1]) && Unsorted(*game);
        if (a[0] == "sorted" && a.size() == 2)
            return game->SortedCount() == std::stoi(a[1]);
        if (a[0] == "kids" && a.size() == 2) {
            int ready = 0;
            for (const auto& bucket : game->Buckets())
                ready += bucket->Data() ? 1 : 0;
            return ready == std::stoi(a[1]);
        }
        if (a[0] == "ended")
            return game->Ended();
        if (a[0] == "replay")
            return game->ReplayShown();
        if (a[0] == "result" && a.size() == 3)
            return game->Result && game->Result->CorrectAnswers == std::stoi(a[1]) &&
                   game->Result->TotalQuestions == std::stoi(a[2]);
        throw Failure("usage: wait-for sortit pictures N|sorted N|kids N|ended|replay|result C T");
    });
}

[[maybe_unused]] const bool Registered = AddGameTargets("sortit", &RegisterSortItTargets);

} // namespace Drive
