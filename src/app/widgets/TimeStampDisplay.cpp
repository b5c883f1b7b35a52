/*
 * Shows a small, faint text that a coroutine can turn into a running millisecond clock. The
 * coroutine writes only the Text field, and the per-frame update carries that field to the label.
 */
#include "app/widgets/TimeStampDisplay.h"

#include "engine/core/Clock.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIText.h"

#include <chrono>

namespace Assets {

Engine::UI::UIText* TimeStampDisplay::Label() const { return GetComponent<Engine::UI::UIText>(); }

void TimeStampDisplay::Start() {
    // Replaces any text set before the start, until the next tick writes a new one.
    Text = Placeholder;
    // White at a fifth of its strength, 200 x 10 at the bottom left of the screen.
    if (auto* rect = dynamic_cast<Engine::UI::RectTransform*>(&GetTransform())) {
        rect->SetAnchors({0, 0}, {0, 0});
        rect->SetPivot({0, 0});
        rect->SetSizeDelta({200, 20});
        rect->SetAnchoredPosition({0, 0});
    }
    if (auto* label = Label()) {
        label->SetColor(Engine::Color(1, 1, 1, 0.2f));
        label->SetText(Text);
    }
}

void TimeStampDisplay::Update() {
    // Comparing first means the label is set only in frames where the text has changed.
    if (auto* label = Label(); label && label->GetText() != Text)
        label->SetText(Text);
}

void TimeStampDisplay::OnDestroy() {
    if (_running && !_running->IsDeleted())
        _running->Delete();
}

Engine::Ref<Tech::Flow::Coroutine> TimeStampDisplay::StartRunning() {
    // Any earlier run is ended first, so one clock at most writes the text through this method.
    if (_running && !_running->IsDeleted())
        _running->Delete();
    Engine::Weak<TimeStampDisplay> self(this);
    _running =
        Engine::New<Tech::Flow::Coroutine>([self] { return self.operator->()->Run(); }, std::string(), true);
    return _running;
}

Tech::Flow::Routine TimeStampDisplay::Run() {
    Engine::Weak<TimeStampDisplay> self(this);
    // Checked again after every wait, so the routine ends without touching the members once the
    // display is gone.
    while (self.Get()) {
        const auto since = Engine::Clock::UtcNow().time_since_epoch();
        Text = std::to_string(std::chrono::duration_cast<std::chrono::milliseconds>(since).count());
        co_yield 1000;
    }
}

} // namespace Assets
