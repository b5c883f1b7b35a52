#pragma once

#include "framework/scene/Physical.h"
#include "framework/scene/Scope.h"

namespace Client {

/// The one scope that lives as long as the application: the owner of routines and objects that
/// must outlive the screen or activity that starts them. It makes no scene objects.
class GlobalScope : public Tech::Vexel::Scope {
public:
    /// Makes the instance when there is none; later calls leave it in place.
    static void Initialise();
    static GlobalScope* Instance() { return _instance.Get(); }

    GlobalScope() : Scope(false) {}

protected:
    void CreatePhysicals() override {}

private:
    static inline Engine::Ref<GlobalScope> _instance;
};

} // namespace Client
