/*
 * Queues rectangles whose layout is out of date and runs those layouts together. Marking climbs to
 * a layout root and stores it in a shared state, and marks made while layouts run are dropped.
 * RebuildDirty polls the watchers, marks those whose signature moved, runs the queued roots and
 * then records fresh signatures.
 */
#include "engine/ui/LayoutRebuilder.h"

#include "engine/core/StaticReset.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/CanvasSystem.h"
#include "engine/ui/Layout.h"
#include "engine/ui/LayoutWatcher.h"
#include "engine/ui/RectTransform.h"

#include <algorithm>
#include <vector>

namespace Engine::UI {

namespace {

struct State {
    // Weak, because an object can go away between its marking and the run; RebuildDirty skips
    // entries that no longer resolve.
    std::vector<Weak<RectTransform>> pending;
    // Not owned: a watcher must call Unwatch before it is destroyed, since each poll calls through
    // these pointers.
    std::vector<LayoutWatcher*> watchers;
    bool running = false;
};

State& TheState() {
    static State state;
    // This static's initialiser runs once, so the reset is registered a single time however often
    // the state is fetched.
    static bool registered = [] {
        StaticReset::Register("Engine::UI::LayoutRebuilder", [] { state = State(); });
        return true;
    }();
    (void)registered;
    return state;
}

template <class T>
std::vector<T*> Find(const SceneObject& object) {
    std::vector<T*> found;
    for (const auto& component : object.Components()) {
        if (component->IsDestroyed() || !component->IsActiveAndEnabled())
            continue;
        if (auto* typed = dynamic_cast<T*>(component.Get()))
            found.push_back(typed);
    }
    return found;
}

// Children go first, so that a group adds up sizes its children have already calculated.
void Calculate(SceneObject& object, bool horizontal) {
    if (!object.ActiveInHierarchy())
        return;
    for (const auto& child : object.Children())
        Calculate(*child, horizontal);
    for (auto* element : Find<ILayoutElement>(object)) {
        if (horizontal)
            element->CalculateLayoutInputHorizontal();
        else
            element->CalculateLayoutInputVertical();
    }
}

// The reverse order of Calculate: an object sets sizes before its children run, as they lay out
// inside the size they were given.
void Control(SceneObject& object, bool horizontal) {
    if (!object.ActiveInHierarchy())
        return;
    auto controllers = Find<ILayoutController>(object);
    // Fitters size the rectangle before groups place children in it.
    std::vector<ILayoutController*> ordered;
    // Two passes keep the component order within each kind: group, fitter, group becomes fitter,
    // group, group.
    for (auto* c : controllers)
        if (dynamic_cast<ILayoutSelfController*>(c))
            ordered.push_back(c);
    for (auto* c : controllers)
        if (!dynamic_cast<ILayoutSelfController*>(c))
            ordered.push_back(c);
    controllers.swap(ordered);
    for (auto* controller : controllers) {
        if (horizontal)
            controller->SetLayoutHorizontal();
        else
            controller->SetLayoutVertical();
    }
    for (const auto& child : object.Children())
        Control(*child, horizontal);
}

// Heights are calculated only after widths are set, so an element whose height depends on its
// width reads the new width.
void Rebuild(RectTransform& rect) {
    SceneObject& object = rect.Owner();
    Calculate(object, true);
    Control(object, true);
    Calculate(object, false);
    Control(object, false);
    CanvasSystem::CountLayoutRebuild();
}

// Climbs while the parent has an enabled layout group and stops at the first that has none. If A
// and B have groups and A holds B, which holds C, marking C yields A, or something higher if A's
// parent has a group too.
RectTransform& LayoutRoot(RectTransform& rect) {
    RectTransform* root = &rect;
    for (RectTransform* parent = rect.ParentRectTransform(); parent; parent = parent->ParentRectTransform()) {
        if (Find<ILayoutGroup>(parent->Owner()).empty())
            break;
        root = parent;
    }
    return *root;
}

} // namespace

void LayoutWatcher::Watch() {
    auto& watchers = TheState().watchers;
    if (std::find(watchers.begin(), watchers.end(), this) == watchers.end())
        watchers.push_back(this);
    // A signature other than 0 now differs at the next poll; the mark below queues the layout
    // without waiting for that.
    _lastSignature = 0;
    if (auto* rect = WatchedRect())
        LayoutRebuilder::MarkLayoutForRebuild(*rect);
}

void LayoutWatcher::Unwatch() {
    auto& watchers = TheState().watchers;
    std::erase(watchers, this);
    if (auto* rect = WatchedRect())
        LayoutRebuilder::MarkLayoutForRebuild(*rect);
}

void LayoutRebuilder::MarkLayoutForRebuild(RectTransform& rect) {
    auto& state = TheState();
    if (state.running || !rect.OwnerOrNull())
        return;
    RectTransform& root = LayoutRoot(rect);
    // One entry per root: two marked children of the same group lead to one layout.
    for (const auto& pending : state.pending) {
        if (pending.Get() == &root)
            return;
    }
    state.pending.push_back(Weak<RectTransform>(&root));
}

void LayoutRebuilder::ForceRebuildLayoutImmediate(RectTransform& rect) {
    auto& state = TheState();
    // The old value is restored, not false, so a forced layout inside a running one leaves marking
    // switched off. The queue is untouched, and the layout starts at this rectangle without
    // climbing to a root.
    bool was = state.running;
    state.running = true;
    Rebuild(rect);
    state.running = was;
}

bool LayoutRebuilder::RebuildPending() {
    auto& state = TheState();
    if (!state.pending.empty())
        return true;
    // Signatures are compared but not stored, so asking does not use up the change.
    for (auto* watcher : state.watchers) {
        if (watcher->LayoutInputSignature() != watcher->_lastSignature)
            return true;
    }
    return false;
}

size_t LayoutRebuilder::RebuildDirty() {
    auto& state = TheState();
    for (auto* watcher : state.watchers) {
        uint64_t signature = watcher->LayoutInputSignature();
        if (signature != watcher->_lastSignature) {
            watcher->_lastSignature = signature;
            if (auto* rect = watcher->WatchedRect())
                MarkLayoutForRebuild(*rect);
        }
    }
    auto pending = std::move(state.pending);
    state.pending.clear();
    // Outer layouts first: an inner root that an outer one contains is laid out with it.
    size_t ran = 0;
    state.running = true;
    for (const auto& weak : pending) {
        RectTransform* rect = weak.Get();
        // The owner is tested before Owner() is called. A root that is inactive by now is dropped
        // from the queue, not kept for later, and is not counted.
        if (!rect || !rect->OwnerOrNull() || rect->IsDestroyed() || !rect->Owner().ActiveInHierarchy())
            continue;
        Rebuild(*rect);
        ++ran;
    }
    state.running = false;
    // Running the layouts moved rectangles the watchers look at; take the new state as settled.
    for (auto* watcher : state.watchers)
        watcher->_lastSignature = watcher->LayoutInputSignature();
    return ran;
}

} // namespace Engine::UI
