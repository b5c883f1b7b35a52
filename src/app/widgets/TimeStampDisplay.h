#pragma once

#include "framework/flow/Coroutine.h"

#include "engine/scene/Component.h"

#include <string>

namespace Engine::UI {
class UIText;
}

namespace Assets {

/// A faint time stamp in the lower left corner, for matching recordings to logs. It shows
/// "1234567890" until `Run` starts ticking it once a second.
class TimeStampDisplay : public Engine::Cloneable<TimeStampDisplay, Engine::Component> {
public:
    static constexpr const char* Placeholder = "1234567890";
    std::string Text = Placeholder;

    /// Sets the text to the milliseconds since 1970 (UTC) every second, for ever.
    Tech::Flow::Routine Run();
    Engine::Ref<Tech::Flow::Coroutine> StartRunning();

protected:
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    Engine::UI::UIText* Label() const;
    Engine::Ref<Tech::Flow::Coroutine> _running;
};

} // namespace Assets
