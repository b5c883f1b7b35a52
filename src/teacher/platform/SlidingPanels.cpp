/*
 * Moves panels in and out at the edges of the teacher's screen and keeps one shared list of weak
 * references to those that have been shown. Show activates a panel, has the platform block the
 * input beneath it and starts the Slide coroutine. Hide lifts that block at once and slides the
 * panel back; the end of that slide deactivates the panel, raises OnHide and deletes it if
 * DeletePanel asked for that. The manager puts new panels into an edge's container and passes taps
 * on the dimming to the panels that show.
 */
#include "teacher/platform/SlidingPanels.h"

#include "teacher/platform/TeacherPlatform.h"

#include "app/widgets/TeacherDashboardButton.h"

#include "framework/flow/Timer.h"

#include "engine/scene/SceneObject.h"
#include "engine/ui/RectTransform.h"

#include <algorithm>
#include <typeinfo>

namespace Client::Teacher::Platform {

namespace {
std::vector<Engine::Weak<SlidingPanel>>& ThePanels() {
    static std::vector<Engine::Weak<SlidingPanel>> panels;
    return panels;
}
float Smooth(float p) {
    p = std::clamp(p, 0.0f, 1.0f);
    return 3 * p * p - 2 * p * p * p;
}
} // namespace

SlidingPanel::~SlidingPanel() = default;

std::vector<SlidingPanel*> SlidingPanel::Showing() {
    std::vector<SlidingPanel*> showing;
    auto& panels = ThePanels();
    // Swept before the loop, which calls through panel.Get() without a check of its own. The
    // result is a separate list, so a handler may hide panels while a caller walks it.
    std::erase_if(panels, [](const auto& panel) { return !panel.Get() || panel.Get()->IsDeleted(); });
    for (const auto& panel : panels)
        if (panel.Get()->IsShowing())
            showing.push_back(panel.Get());
    return showing;
}

Engine::UI::RectTransform& SlidingPanel::Rect() const {
    return static_cast<Engine::UI::RectTransform&>(SceneNode().GetTransform());
}

glm::vec2 SlidingPanel::HiddenPosition() const {
    // Beyond its edge by its own size and the distance it rests from the edge.
    const auto rest = RestingPosition();
    const auto size = Rect().GetRect();
    // With a width of 300 and a rest at x = 20, a left panel hides at -300 - 20 = -320; on the
    // right, a rest at x = -20 hides at 300 + 20 = 320.
    switch (Side) {
    case PanelSide::Top: return {rest.x, size.height - rest.y};
    case PanelSide::Bottom: return {rest.x, -size.height - rest.y};
    case PanelSide::Left: return {-size.width - rest.x, rest.y};
    case PanelSide::Right: return {size.width - rest.x, rest.y};
    case PanelSide::Unassigned: break;
    }
    return rest;
}

Engine::Ref<Tech::Flow::Transient> SlidingPanel::Show(PanelSide side) {
    if (_showing)
        throw Engine::InvalidOperationError(std::string("Already showing this particular panel: ") +
                                            typeid(*this).name());
    // A side set earlier, as Place does, wins over the argument.
    if (Side == PanelSide::Unassigned)
        Side = side;
    auto& panels = ThePanels();
    if (std::none_of(panels.begin(), panels.end(), [this](const auto& panel) { return panel.Get() == this; }))
        panels.emplace_back(this);
    _showing = true;
    // Showing the panel again takes back a DeletePanel whose slide out has not finished.
    _deleteWhenOut = false;
    SceneNode().SetActive(true);
    PreShow();
    // The rest of the screen is dimmed and takes no tap while the panel shows.
    _shown = Engine::New<Tech::Flow::Transient>("sliding panel shown");
    _shown->DependsOn(this);
    if (auto* platform = TeacherPlatform::Instance())
        platform->BlockNonPopupAndPanelInput(_shown);
    if (!OnShow.Empty())
        OnShow.Raise();
    // A slide out still under way must stop here, or it would go on to deactivate the panel that
    // now shows.
    if (_slide && !_slide->IsDeleted())
        _slide->Delete();
    _slide = NewCoroutine(&SlidingPanel::Slide, this, HiddenPosition(), RestingPosition(), false);
    return _slide;
}

Engine::Ref<Tech::Flow::Transient> SlidingPanel::Hide() {
    if (!_showing)
        return _slide ? _slide : Tech::Flow::Transient::DeletedTransient();
    _showing = false;
    if (_shown && !_shown->IsDeleted())
        _shown->Delete();
    if (_slide && !_slide->IsDeleted())
        _slide->Delete();
    // Starts from where the panel stands, so hiding it halfway in makes no jump.
    _slide = NewCoroutine(&SlidingPanel::Slide, this, Rect().AnchoredPosition(), HiddenPosition(), true);
    return _slide;
}

// Deletes at once only when the panel is hidden and still. Otherwise the flag waits for the end of
// the slide out, which Hide starts here if the panel still shows.
void SlidingPanel::DeletePanel() {
    _deleteWhenOut = true;
    if (_showing)
        Hide();
    else if ((!_slide || _slide->IsDeleted()) && !IsDeleted())
        Delete();
}

Tech::Flow::Routine SlidingPanel::Slide(glm::vec2 from, glm::vec2 to, bool hiding) {
    auto& rect = Rect();
    rect.SetAnchoredPosition(from);
    auto timer = Engine::New<Tech::Flow::Timer>(int(SlideSeconds * 1000), false, "sliding panel");
    timer->DependsOn(this);
    while (!timer->IsDeleted()) {
        rect.SetAnchoredPosition(from + Smooth(timer->ElapsedMS / (SlideSeconds * 1000)) * (to - from));
        co_yield nullptr;
    }
    // The loop's last frame can fall short of the full time, so the exact end is set here.
    rect.SetAnchoredPosition(to);
    if (!hiding)
        co_return;
    SceneNode().SetActive(false);
    if (!OnHide.Empty())
        OnHide.Raise();
    PostHide();
    // An OnHide handler or PostHide may have deleted the panel already.
    if (_deleteWhenOut && !IsDeleted())
        Delete();
}

// ---------------------------------------------------------------------------------------------

SlidingPanelManager::SlidingPanelManager(Engine::UI::RectTransform& left, Engine::UI::RectTransform& right,
                                         Engine::UI::RectTransform& top, Engine::UI::RectTransform& bottom,
                                         Client::UiExtensions::TeacherDashboardButton& blocker,
                                         Tech::Vexel::Scope& owner)
    : _left(&left), _right(&right), _top(&top), _bottom(&bottom), _owner(&owner) {
    // A tap on the dimming goes to every panel that shows.
    blocker.OnClick.Add(&owner, [] {
        for (auto* panel : SlidingPanel::Showing())
            panel->HandleInputBlockerClicked();
    });
}

bool SlidingPanelManager::AnyPanelsVisible() { return !SlidingPanel::Showing().empty(); }

Engine::UI::RectTransform* SlidingPanelManager::Container(PanelSide side) const {
    switch (side) {
    case PanelSide::Left: return _left.Get();
    case PanelSide::Right: return _right.Get();
    case PanelSide::Top: return _top.Get();
    case PanelSide::Bottom: return _bottom.Get();
    case PanelSide::Unassigned: break;
    }
    return nullptr;
}

void SlidingPanelManager::Place(SlidingPanel& panel, Tech::Vexel::Scope& scope, PanelSide side) const {
    panel.DependsOn(&scope);
    panel.Side = side;
    if (auto* container = Container(side))
        panel.SetParentAndReset(container->Owner());
    panel.SceneNode().SetActive(false);
}

} // namespace Client::Teacher::Platform
