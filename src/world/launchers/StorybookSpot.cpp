/*
 * Turns the bedroom's shelf into something the child can tap, and carries the choice of a book
 * from tap to game. OnAreaEntering places one spot and links the room's marker to it; Interact
 * starts RunStorybookSequence, which holds the player, hides the overlay, fills a picker from
 * LevelBooks and waits for it to close. The sequence then either starts an activity with the book
 * or puts the overlay back. _offering spans the whole sequence, so a second tap on the spot opens
 * no second picker.
 */
#include "world/launchers/StorybookSpot.h"

#include "world/areas/Area.h"
#include "world/props/Trigger.h"

#include "screens/common/DataPicker.h"

#include "activities/ActivityConfigurations.h"
#include "activities/ActivitySequence.h"
#include "curriculum/objects/DataSourceObjects.h"
#include "learning/CourseProgression.h"
#include "learning/Progression.h"
#include "learning/ProgressionLevel.h"

#include "app/services/Overlay.h"

#include "framework/scene/LoadingIcon.h"
#include "world/actors/ActorController.h"
#include "world/player/Player.h"

#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"

#include <glm/geometric.hpp>

namespace Client::Physicals {

using Screens::Common::PickerOptions;
using Screens::Common::StorybookPicker;

namespace {
Engine::Weak<Tech::Vexel::Physical>& OpenOne() {
    static Engine::Weak<Tech::Vexel::Physical> open;
    return open;
}
} // namespace

// The reference is not cleared when a picker closes, so one that is deleted or not instantiated is
// reported as null.
Tech::Vexel::Physical* StorybookSpot::OpenPicker() {
    auto* open = OpenOne().Get();
    return open && !open->IsDeleted() && open->IsInstatiated() ? open : nullptr;
}

StorybookSpot::StorybookSpot(Engine::SceneObject& shelf, Tech::Vexel::Scope& scope)
    : CloneableWrapper(shelf, scope, true) {}

void StorybookSpot::OnAreaEntering(Areas::Area& area) {
    if (area.AreaName() != Areas::AreaNames::Bedroom)
        return;
    auto* scene = area.LoadedScene();
    if (!scene)
        return;
    for (auto* root : scene->RootObjects())
        if (auto* shelf = root->GetTransform().Find("Bookshelf")) {
            // An area entered again may still have its spot, and a second one would stand on the
            // same shelf.
            for (const auto& physical : area.Physicals())
                if (physical && dynamic_cast<StorybookSpot*>(physical.Get()) && !physical->IsDeleted())
                    return;
            auto spot = Engine::New<StorybookSpot>(shelf->Owner(), area);
            // The room's storybook marker stands before the shelf: a tap that meets it first
            // offers the books too.
            if (area.Triggers.Find("Storybook"))
                if (auto* marker = Trigger::Of(area, area.GetTrigger("Storybook")))
                    marker->PassTapsTo(*spot);
            return;
        }
}

std::vector<std::string> StorybookSpot::LevelBooks() {
    std::vector<std::string> ids;
    if (!GameWorld::Core::Progression::IsInitialised())
        return ids;
    auto course = GameWorld::Core::Progression::Instance().CourseProgression();
    auto level = course ? course->CurrentLevel() : nullptr;
    if (!level)
        return ids;
    // Books without an identifier are left out, so the result can be shorter than the level's
    // list.
    for (const auto& book : level->Storybook2Books)
        if (book && book->ID.Value())
            ids.push_back(*book->ID.Value());
    return ids;
}

glm::vec3 StorybookSpot::InteractionPoint() const {
    // A step in front of the shelf on the child's side, where the books can be reached.
    auto* player = PlayerLocator() ? PlayerLocator()() : nullptr;
    // The height difference is dropped so that the step is level. With the shelf at (2, 1, 0) and
    // the player at (2, 0, 3), away is (0, 0, 3) and the point is (2, 0, 0.9): ReachDistance along
    // z, at the player's height. With no player, the shelf's own z axis and height are used.
    glm::vec3 away = player ? player->Position() - Position() : Rotation() * glm::vec3(0, 0, 1);
    away.y = 0;
    // A player at, right above or right below the shelf's position leaves no direction to
    // normalise.
    if (glm::length(away) < 1e-3f)
        return Position();
    glm::vec3 point = Position() + glm::normalize(away) * ReachDistance;
    point.y = player ? player->Position().y : Position().y;
    return point;
}

void StorybookSpot::Interact(Actor& actor) {
    Interactable::Interact(actor);
    if (_offering)
        return;
    _offering = true;
    NewCoroutine(&StorybookSpot::RunStorybookSequence, this);
}

Tech::Flow::Routine StorybookSpot::RunStorybookSequence() {
    // The child stays by the shelf while choosing.
    auto* player = Player::Current();
    Engine::Weak<Player> held(player);
    if (player && player->GetActorController())
        player->GetActorController()->DenialOfMoving = true;
    auto loading = GetScope().SetDependant(Engine::New<Tech::Flow::Transient>("StorybookPickerLoading"));
    Tech::Vexel::LoadingIcon::Show(loading.Get());
    // Read before the overlay is hidden, since a cancel puts this mode back.
    const OverlayMode displayMode = Overlay::Get().Mode();
    Overlay::Get().SetMode(OverlayMode::Hidden);
    PickerOptions options;
    options.Title = "Choose a story!";
    options.SetActiveManually = true;
    auto picker = Engine::New<StorybookPicker>(GetScope(), options);
    co_yield picker->SetData(LevelBooks());
    co_yield Engine::Ref<Tech::Flow::Coroutine>(GetScope().NewCoroutine(
        &Tech::Vexel::Physical::Load, static_cast<Tech::Vexel::Physical*>(picker.Get())));
    // A picker that did not load is skipped; the code below still removes the loading icon and
    // frees the player.
    if (picker->IsLoaded()) {
        picker->Instantiate();
        picker->CreateListItems();
        if (picker->HasSceneNode())
            picker->SceneNode().SetActive(true);
        OpenOne() = Engine::Weak<Tech::Vexel::Physical>(picker.Get());
        if (!loading->IsDeleted())
            loading->Delete();
        // Waits for the picker itself, so Result is read only after it has closed.
        co_yield Engine::Ref<Tech::Flow::Transient>(picker);
    }
    if (!loading->IsDeleted())
        loading->Delete();
    // The player may have gone while the picker was open, hence the weak reference.
    if (auto actor = held.Lock(); actor && actor->GetActorController())
        actor->GetActorController()->DenialOfMoving = false;
    // Cancel is the default. Only a book together with a registered configuration turns it off,
    // and then the overlay is not restored here.
    _lastWasCancel = true;
    using Entities::ActivityLauncher::ActivityConfigurations;
    const auto& result = picker->Result;
    if (result && !result->SelectionCancelled && result->SelectedItems && !result->SelectedItems->empty() &&
        ActivityConfigurations::IsInitialised()) {
        auto book =
            Engine::Cast<Orvane::Curriculum::Data::Objects::CurriculumObject>(result->SelectedItems->front());
        // The storybook game brings its configuration when it is registered; until then a
        // choice is a cancel.
        auto configuration = ActivityConfigurations::GetInstance().TryGet(
            Orvane::Curriculum::Data::VexelActivityType::Storybook2);
        if (book && configuration) {
            _lastWasCancel = false;
            // The display mode is the game's from here.
            Engine::New<Activities::ActivitySequence>(configuration, configuration->CreateActivityData(book))
                ->StartWhenReady();
        }
    }
    if (_lastWasCancel)
        Overlay::Get().SetMode(displayMode);
    _offering = false;
    EndInteraction();
}

} // namespace Client::Physicals
