#include "activities/UITutorial.h"

namespace Client::Activities {

UITutorial::UITutorial(Tech::Flow::Transient& owner, std::string name) : Transient(std::move(name)) {
    DependsOn(&owner);
}

Engine::Ref<Tech::Flow::Coroutine> UITutorial::StartLoading() {
    if (!_loading)
        _loading = NewCoroutine(&UITutorial::LoadAndMark, this);
    return _loading;
}

Tech::Flow::Routine UITutorial::LoadAndMark() {
    co_yield Load();
    _loaded = true;
}

} // namespace Client::Activities
