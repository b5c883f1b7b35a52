#pragma once

#include "framework/flow/Coroutine.h"
#include "framework/scene/Physical.h"
#include "framework/scene/Scope.h"

#include <algorithm>
#include <chrono>
#include <thread>
#include <vector>

namespace Client::Activities::OrvaneMart::Testing {

/// A scope for a test's pieces, which makes none of its own.
class Stage : public Tech::Vexel::Scope {
protected:
    void CreatePhysicals() override {}
};

/// Loads every master made in the scope so far, stepping `frame` while they load; false when
/// they have not all loaded within twenty seconds.
template <class StepFrame>
bool LoadMasters(Tech::Vexel::Scope& stage, StepFrame frame) {
    std::vector<Engine::Ref<Tech::Vexel::Physical>> masters(stage.Physicals());
    for (auto& master : masters)
        stage.NewCoroutine([master] { return master->Load(); });
    auto loaded = [&] {
        return std::all_of(masters.begin(), masters.end(), [](const auto& m) { return m->IsLoaded(); });
    };
    auto until = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (!loaded() && std::chrono::steady_clock::now() < until) {
        frame();
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return loaded();
}

} // namespace Client::Activities::OrvaneMart::Testing
