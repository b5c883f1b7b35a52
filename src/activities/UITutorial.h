#pragma once

#include "framework/flow/Flow.h"

namespace Client::Activities {

/// An activity's tutorial: loaded with the run, shown when the body starts, cleaned up when
/// the body ends and told when the activity was completed.
class UITutorial : public Tech::Flow::Transient {
public:
    explicit UITutorial(Tech::Flow::Transient& owner, std::string name = "UITutorial");

    virtual Tech::Flow::Routine Load() { co_return; }
    /// Loading starts at once; the coroutine ends when it is done.
    Engine::Ref<Tech::Flow::Coroutine> StartLoading();
    bool IsLoaded() const noexcept { return _loaded; }
    virtual void Instantiate() {}
    virtual void Cleanup() {}
    virtual void Complete() {}

private:
    Tech::Flow::Routine LoadAndMark();
    Engine::Ref<Tech::Flow::Coroutine> _loading;
    bool _loaded = false;
};

/// The tutorial of activities without one, and of every classroom run.
class DummyTutorial : public UITutorial {
public:
    explicit DummyTutorial(Tech::Flow::Transient& owner) : UITutorial(owner, "DummyTutorial") {}
};

} // namespace Client::Activities
