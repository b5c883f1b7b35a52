/*
 * Fills an area's word spots with tappable objects when the area is entered and removes them when
 * it is left. Install hooks three handlers to the area events, and these share two weak
 * references, one to the controller in force and one to its area. Entering makes a controller and
 * starts CreateWorld, a coroutine that picks a word for a spot, loads one template per word and
 * clones it into place. Clear raises IsDeleting, which CreateWorld tests after its loads, so a
 * controller is cleared before it is deleted.
 */
#include "world/interactives/InteractiveWorldController.h"

#include "world/interactives/DynamicInteractable.h"

#include "world/areas/Area.h"
#include "world/npcs/NameTags.h"

#include "framework/general/Rand.h"
#include "framework/scene/RuntimeScope.h"

#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"

#include <algorithm>

namespace Client::InteractiveWorld {

using Tech::Flow::Routine;

namespace {

Engine::Weak<InteractiveWorldController>& CurrentController() {
    static Engine::Weak<InteractiveWorldController> current;
    return current;
}

/// The area whose word objects the current controller places.
Engine::Weak<Areas::Area>& ControllerArea() {
    static Engine::Weak<Areas::Area> area;
    return area;
}

void OnAreaEntered(Areas::Area& area) {
    // An earlier controller may still stand when an area is entered. It goes first, even when the
    // new area turns out to have no word spots.
    if (auto previous = CurrentController().Lock(); previous && !previous->IsDeleted()) {
        previous->Clear();
        previous->Delete();
    }
    if (area.Data().InteractiveObjects.empty() || !area.LoadedScene())
        return;
    auto controller = Engine::New<InteractiveWorldController>();
    area.SetDependant(*controller);
    CurrentController() = Engine::Weak<InteractiveWorldController>(controller.Get());
    ControllerArea() = Engine::Weak<Areas::Area>(&area);
    auto& parent = area.NewSceneNode("InteractiveWorld");
    controller->SetParentObject(parent);
    controller->NewCoroutine(&InteractiveWorldController::CreateWorld, controller.Get(),
                             Engine::Weak<Areas::Area>(&area), Engine::Weak<Engine::SceneObject>(&parent));
}

void OnAreaLeaving(Areas::Area&) {
    if (auto current = CurrentController().Lock(); current && !current->IsDeleted()) {
        current->Clear();
        current->Delete();
    }
    CurrentController() = {};
    ControllerArea() = {};
}

/// A hidden area's word objects hide with it, and show again with it.
void OnAreaVisibility(Areas::Area& area, bool visible) {
    // The event is raised for areas in general, so one that is not the controller's own must leave
    // the objects alone.
    auto current = CurrentController().Lock();
    if (current && !current->IsDeleted() && ControllerArea().Get() == &area)
        current->SetActive(visible);
}

} // namespace

InteractiveWorldController::InteractiveWorldController() : Transient("InteractiveWorldController") {}

void InteractiveWorldController::Install() {
    // A second round of handlers would make each entry build a controller, drop it and build
    // another.
    static bool installed = false;
    if (installed)
        return;
    installed = true;
    Areas::Area::ContentEntered().Add(&OnAreaEntered);
    Areas::Area::ContentLeaving().Add(&OnAreaLeaving);
    Areas::Area::VisibilityChanging().Add(&OnAreaVisibility);
}

std::string InteractiveWorldController::ChooseWord(const std::vector<std::string>& words,
                                                   const std::vector<std::string>& used) {
    // With the words cat and dog and cat already used, only dog is left to draw from; with both
    // used, either may come again. The list must not be empty, which CreateWorld tests before it
    // calls.
    std::vector<std::string> fresh;
    for (const auto& word : words)
        if (std::ranges::find(used, word) == used.end())
            fresh.push_back(word);
    return fresh.empty() ? Tech::General::Rand::RandomItem(words) : Tech::General::Rand::RandomItem(fresh);
}

InteractiveWorldController* InteractiveWorldController::Current() { return CurrentController().Get(); }

Routine InteractiveWorldController::CreateWorld(Engine::Weak<Areas::Area> weakArea,
                                                Engine::Weak<Engine::SceneObject> weakParent) {
    auto area = weakArea.Lock();
    if (!area)
        co_return;
    if (!NameTagMaster || NameTagMaster->IsDeleted()) {
        // The runtime's scope holds the master, so the tag's template stays loaded across areas.
        auto* scope = Tech::Vexel::RuntimeScope::Get();
        NameTagMaster = Engine::New<Physicals::InteractiveObjectNameTag>(scope ? *scope : *area);
        auto loading = NewCoroutine(&Tech::Vexel::Physical::Load,
                                    static_cast<Tech::Vexel::Physical*>(NameTagMaster.Get()));
        co_yield loading;
        // Clear may have run, or the area may have gone, while the load was awaited, so both are
        // tested again before anything is placed.
        if (IsDeleting || area->IsDeleted())
            co_return;
    }
    _interactables.clear();
    std::vector<std::string> used;
    // The spots are the area's data; a copy keeps them whatever happens to the area meanwhile.
    auto spots = area->Data().InteractiveObjects;
    for (const auto& spot : spots) {
        if (IsDeleting || area->IsDeleted() || spot->Words.empty())
            break;
        const std::string word = ChooseWord(spot->Words, used);
        used.push_back(word);
        // The node is locked afresh for each spot, since it can be destroyed while the coroutine
        // waits between two of them.
        auto parent = weakParent.Lock();
        if (!parent)
            break;
        auto& holder = area->NewSceneNode("InteractableObject" + word);
        holder.GetTransform().SetParent(&parent->GetTransform(), false);
        holder.GetTransform().SetPosition(spot->Position());
        // The first object of a word loads its template and spoken word; the others copy it.
        auto& master = _masters[word];
        if (!master) {
            master = Engine::New<DynamicInteractable>(*area, word);
            auto loading =
                NewCoroutine(&Tech::Vexel::Physical::Load, static_cast<Tech::Vexel::Physical*>(master.Get()));
            co_yield loading;
        }
        // IsDeleting has to be tested first: `master` refers into `_masters`, which Clear empties,
        // so after a Clear the reference must not be touched.
        if (IsDeleting || !master->IsLoaded())
            break;
        auto object = master->CloneInstantiate<DynamicInteractable>();
        object->SetHolder(holder);
        object->SetParent(holder, true);
        object->SetPosition(spot->Position());
        object->SetRotation(spot->Rotation());
        // The tag is optional: when its template did not load, the word object is placed without
        // one.
        if (NameTagMaster && NameTagMaster->IsLoaded())
            object->AttachNameTag(*NameTagMaster);
        // The holder is a node made apart from the object, so it is destroyed when the object is
        // deleted. The reference is weak because the holder may go first, along with its parent.
        Engine::Weak<Engine::SceneObject> weakHolder(&holder);
        object->Deleted.Add(this, [weakHolder](Tech::Flow::Transient&) {
            if (auto h = weakHolder.Lock())
                Engine::SceneObject::Destroy(*h);
        });
        object->OnInteract.Add(this, [this](Physicals::Actor&) { OnTapped(); });
        OnHide.Add(object.Get(), &DynamicInteractable::Hide);
        OnShow.Add(object.Get(), &DynamicInteractable::Show);
        _interactables.push_back(object);
        co_yield nullptr;
    }
}

void InteractiveWorldController::OnTapped() {
    IsInteracting = true;
    // Each tap starts the wait again. With taps at 0 and 1000 ms the flag falls at 2200 ms; if the
    // first timer were left running, it would fall at 1200.
    if (_interactingTimer && !_interactingTimer->IsDeleted())
        _interactingTimer->Delete();
    _interactingTimer = NewScheduleOnce(1200, [self = Engine::Weak<InteractiveWorldController>(this)] {
        if (auto controller = self.Lock())
            controller->IsInteracting = false;
    });
}

void InteractiveWorldController::SetActive(bool active) {
    if (active)
        OnShow.Raise();
    else
        OnHide.Raise();
}

void InteractiveWorldController::Clear() {
    // This is raised before anything is taken down, so that a CreateWorld still waiting on a load
    // stops when it resumes. Nothing lowers it again, so a cleared controller places no more
    // objects.
    IsDeleting = true;
    OnHide.Raise();
    // Deleting an object also destroys its holder through the Deleted handler set in CreateWorld;
    // the shared parent node goes last, below.
    for (auto& object : _interactables)
        if (object->IsInstatiated() && !object->IsDeleted())
            object->Delete();
    _interactables.clear();
    for (auto& [word, master] : _masters)
        if (!master->IsDeleted())
            master->Delete();
    _masters.clear();
    if (NameTagMaster && !NameTagMaster->IsDeleted())
        NameTagMaster->Delete();
    NameTagMaster = nullptr;
    if (auto parent = _parent.Lock())
        Engine::SceneObject::Destroy(*parent);
    _parent = {};
}

void InteractiveWorldController::SetParentObject(Engine::SceneObject& parent) {
    _parent = Engine::Weak<Engine::SceneObject>(&parent);
}

} // namespace Client::InteractiveWorld
