#pragma once

#include "framework/flow/Routine.h"
#include "framework/scene/Physical.h"
#include "framework/scene/Scope.h"

#include "engine/core/Errors.h"

#include "engine/core/Event.h"

#include <glm/vec2.hpp>

#include <string>
#include <vector>

namespace Engine::UI {
class RectTransform;
}
namespace Client::UiExtensions {
class TeacherDashboardButton;
}

namespace Client::Teacher::Platform {

enum class PanelSide { Unassigned = 0, Right = 1, Left = 2, Top = 3, Bottom = 4 };

/// A panel that slides in from an edge of the teacher's screen, over the dimmed rest of it. A
/// tap on the dimming asks every panel that shows what to do (`HandleInputBlockerClicked`).
class SlidingPanel : public Tech::Vexel::Physical {
public:
    using Physical::Physical;
    ~SlidingPanel() override;

    static constexpr float SlideSeconds = 0.3f;

    Engine::Event<> OnShow;
    Engine::Event<> OnHide;
    PanelSide Side = PanelSide::Unassigned;

    virtual bool CanBeClosedWithBackground() const { return true; }
    /// The tap on the dimming beside the panels; the base slides the panel out.
    virtual void HandleInputBlockerClicked() { Hide(); }

    /// Slides the panel in from `side` (its own side when it has one); showing it twice is an
    /// error. The rest of the screen is dimmed while it shows.
    Engine::Ref<Tech::Flow::Transient> Show(PanelSide side);
    /// Slides the panel out; once out it is deactivated and OnHide is raised.
    Engine::Ref<Tech::Flow::Transient> Hide();
    /// Slides out, then goes.
    void DeletePanel();
    bool IsShowing() const { return _showing; }
    /// Where the panel rests in its edge's container while it shows.
    virtual glm::vec2 RestingPosition() const { return {0, 0}; }

    /// The panels shown and not yet slid out.
    static std::vector<SlidingPanel*> Showing();

protected:
    virtual void PreShow() {}
    virtual void PostHide() {}

private:
    Tech::Flow::Routine Slide(glm::vec2 from, glm::vec2 to, bool hiding);
    glm::vec2 HiddenPosition() const;
    Engine::UI::RectTransform& Rect() const;

    bool _showing = false;
    bool _deleteWhenOut = false;
    Engine::Ref<Tech::Flow::Transient> _shown;
    Engine::Ref<Tech::Flow::Coroutine> _slide;
};

/// The four edges' containers of the teacher's screen and the panels in them.
class SlidingPanelManager {
public:
    SlidingPanelManager(Engine::UI::RectTransform& left, Engine::UI::RectTransform& right,
                        Engine::UI::RectTransform& top, Engine::UI::RectTransform& bottom,
                        Client::UiExtensions::TeacherDashboardButton& blocker, Tech::Vexel::Scope& owner);

    /// A clone of the screen's panel of kind T, a dependant of `scope`, shown at `side` when
    /// `autoShow`; none without a running screen.
    template <class T>
    Engine::Ref<T> Create(Tech::Vexel::Scope& scope, PanelSide side, bool autoShow);
    static bool AnyPanelsVisible();
    Engine::UI::RectTransform* Container(PanelSide side) const;

private:
    /// Makes a new panel a dependant of `scope` and puts it, hidden, in the container of `side`.
    void Place(SlidingPanel& panel, Tech::Vexel::Scope& scope, PanelSide side) const;

    Engine::Weak<Engine::UI::RectTransform> _left, _right, _top, _bottom;
    Engine::Weak<Tech::Vexel::Scope> _owner;
};

template <class T>
Engine::Ref<T> SlidingPanelManager::Create(Tech::Vexel::Scope& scope, PanelSide side, bool autoShow) {
    if (side == PanelSide::Unassigned)
        throw Engine::InvalidOperationError("Cannot create and assign to 'Unassigned'");
    auto* owner = _owner.Get();
    auto* master = owner ? owner->template FindMaster<T>() : nullptr;
    if (!master)
        return nullptr;
    auto panel = master->template CloneInstantiate<T>();
    Place(*panel, scope, side);
    if (autoShow)
        panel->Show(side);
    return panel;
}

} // namespace Client::Teacher::Platform
