#include "teacher/platform/Notifications.h"

#include "teacher/platform/TeacherPlatform.h"

#include "assets/Screens.h"
#include "layouts/TeacherPlatformCommon.h"
#include "layouts/TeacherPlatformScene.h"

#include "app/widgets/TeacherDashboardButton.h"
#include "app/widgets/TeacherDashboardText.h"

#include "framework/flow/Timer.h"

#include "engine/scene/SceneObject.h"
#include "engine/ui/RectTransform.h"

#include <algorithm>

namespace Client::Teacher::Platform {

namespace {
Engine::Weak<NotificationSlidingPanel>& TheCurrent() {
    static Engine::Weak<NotificationSlidingPanel> current;
    return current;
}
/// Where the panel's middle rests: its top just below the banner, which stays over the panels.
constexpr float ShownY = -120 - 130;
constexpr float HiddenY = 200;
} // namespace

NotificationSlidingPanel::NotificationSlidingPanel(Tech::Vexel::Scope& scope) : CloneableWrapper(scope) {}
NotificationSlidingPanel::NotificationSlidingPanel(const NotificationSlidingPanel& other)
    : CloneableWrapper(other) {}
NotificationSlidingPanel::~NotificationSlidingPanel() = default;

std::optional<Tech::Vexel::Assets::AssetKey> NotificationSlidingPanel::MouldKey() const {
    return Tech::Vexel::Assets::AssetKey(
        Client::Assets::Screens::TeacherPlatform::Common_::Moulds::NotificationSlidingPanel);
}

NotificationSlidingPanel* NotificationSlidingPanel::Current() {
    auto* current = TheCurrent().Get();
    return current && !current->IsDeleted() ? current : nullptr;
}

void NotificationSlidingPanel::PostInstantiate() {
    Physical::PostInstantiate();
    _layout = std::make_unique<Layout>(SceneNode());
    _layout->CloseButton->OnClick.Add(this, [this] { Hide(); });
}

Engine::Ref<NotificationSlidingPanel> NotificationSlidingPanel::Create(Tech::Vexel::Scope& scope) {
    auto* platform = TeacherPlatform::Instance();
    auto* master = platform ? platform->FindMaster<NotificationSlidingPanel>() : nullptr;
    if (!master || !platform->SceneLayout)
        return nullptr;
    auto panel = master->CloneInstantiate<NotificationSlidingPanel>();
    panel->SetSceneNodeName("NotificationSlidingPanel");
    panel->DependsOn(&scope);
    panel->SetParentAndReset(platform->SceneLayout->TopOfScreenRect->Owner());
    TheCurrent() = Engine::Weak<NotificationSlidingPanel>(panel.Get());
    // The rest of the screen is dimmed while it shows; a tap on the dimming closes it.
    platform->BlockNonPopupAndPanelInput(panel);
    if (auto* blocker = platform->SceneLayout->TPInputBlockerButton.Get())
        blocker->OnClick.Add(panel.Get(), [weak = Engine::Weak<NotificationSlidingPanel>(panel.Get())] {
            if (auto* alive = weak.Get(); alive && !alive->IsDeleted())
                alive->Hide();
        });
    platform->Banner->BlockingInput = true;
    panel->Deleted.Add([](Tech::Flow::Transient&) {
        if (auto* alive = TeacherPlatform::Instance(); alive && alive->Banner)
            alive->Banner->BlockingInput = false;
    });
    panel->NewCoroutine(&NotificationSlidingPanel::Slide, panel.Get(), HiddenY, ShownY, false);
    return panel;
}

void NotificationSlidingPanel::SetText(const std::string& title, const std::string& text) {
    _layout->Title->SetText(title);
    _layout->Body->SetText(text);
}

void NotificationSlidingPanel::Hide() {
    if (_hiding || IsDeleted())
        return;
    _hiding = true;
    const float from =
        static_cast<Engine::UI::RectTransform&>(SceneNode().GetTransform()).AnchoredPosition().y;
    NewCoroutine(&NotificationSlidingPanel::Slide, this, from, HiddenY, true);
}

Tech::Flow::Routine NotificationSlidingPanel::Slide(float from, float to, bool thenDelete) {
    auto& rect = static_cast<Engine::UI::RectTransform&>(SceneNode().GetTransform());
    rect.SetAnchoredPosition({0, from});
    auto timer = Engine::New<Tech::Flow::Timer>(int(SlideSeconds * 1000), false, "notification slide");
    timer->DependsOn(this);
    while (!timer->IsDeleted()) {
        const float p = std::clamp(timer->ElapsedMS / (SlideSeconds * 1000), 0.0f, 1.0f);
        const float t = 3 * p * p - 2 * p * p * p;
        rect.SetAnchoredPosition({0, from + t * (to - from)});
        co_yield nullptr;
    }
    rect.SetAnchoredPosition({0, to});
    if (thenDelete && !IsDeleted())
        Delete();
}

} // namespace Client::Teacher::Platform
