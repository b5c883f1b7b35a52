#pragma once

#include "audio/FMODTypes.h"

namespace Tech::FMOD {

/// Ties one listener slot to a scene object and moves the listener with it every frame.
class FMODListener : public Flow::Service {
public:
    FMODListener(Ref<ISoundTransform> sceneNode, Scope* scope);

    Ref<ISoundTransform> SceneNode;
    int ListenerID = -1;

    void Step() override;

protected:
    void OnConstructed() override;
};

/// The one scope that owns sounds which must outlive screens and restarts.
class FMODIndependentScope : public Scope {
public:
    FMODIndependentScope() { Name = "FMODIndependentScope"; }
    static FMODIndependentScope* Instance();
    static void Initialise();

protected:
    void CreatePhysicals() override {}
};

} // namespace Tech::FMOD
