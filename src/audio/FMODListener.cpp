/*
 * Connects scene objects to the controller's listener slots and holds the shared independent
 * scope. A listener takes a slot when constructed, reports its location on each Step and returns
 * the slot when deleted. The controller must exist before a listener is constructed, though later
 * steps tolerate its absence.
 */
#include "audio/FMODListener.h"

#include "audio/FMODController.h"
#include "audio/FMODUtils.h"
#include "engine/core/StaticReset.h"

namespace Tech::FMOD {

FMODListener::FMODListener(Ref<ISoundTransform> sceneNode, Scope* scope)
    : Service("service"), SceneNode(std::move(sceneNode)) {
    DependsOn(scope);
}

void FMODListener::OnConstructed() {
    Service::OnConstructed();
    FMODUtils::EnforceLibraryOrder();
    auto* controller = FMODController::Instance();
    if (!controller)
        throw Engine::InvalidOperationError("A sound listener needs the sound system to be started first.");
    ListenerID = controller->RegisterListener();
    // Placing the listener now means it does not wait for its first Step to get a location.
    controller->SetListenerLocation(*this);
    // A deleted listener gives its slot back at once, so only live listeners are heard.
    Deleted.Add(this, [this](Flow::Transient&) {
        // The controller may already be gone by then, and an ID of -1 means no slot was taken.
        if (auto* c = FMODController::Instance(); c && ListenerID >= 0)
            c->DeregisterListener(ListenerID);
    });
}

void FMODListener::Step() {
    if (auto* controller = FMODController::Instance())
        controller->SetListenerLocation(*this);
}

namespace {
Ref<FMODIndependentScope> IndependentScope;
}

// Null until Initialise has run, and again after a static reset.
FMODIndependentScope* FMODIndependentScope::Instance() { return IndependentScope.Get(); }

void FMODIndependentScope::Initialise() {
    // The static initialiser runs once, so repeated calls to Initialise register a single reset
    // action.
    static bool registered = [] {
        Engine::StaticReset::Register("Tech.FMOD.FMODIndependentScope", [] {
            if (IndependentScope)
                IndependentScope->Delete();
            IndependentScope = nullptr;
        });
        return true;
    }();
    (void)registered;
    if (!IndependentScope)
        IndependentScope = Engine::New<FMODIndependentScope>();
}

} // namespace Tech::FMOD
