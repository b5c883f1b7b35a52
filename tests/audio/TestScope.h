#pragma once

#include "audio/FMODTypes.h"

#include "engine/core/Ref.h"

#include <string>

namespace Tech::FMOD::Testing {

/// A scope with no wrappers, standing for a screen or an activity that sounds belong to.
class TestScope : public Tech::Vexel::Scope {
protected:
    void CreatePhysicals() override {}
};

inline Engine::Ref<TestScope> NewScope(std::string name) {
    auto scope = Engine::New<TestScope>();
    scope->Name = std::move(name);
    return scope;
}

} // namespace Tech::FMOD::Testing
