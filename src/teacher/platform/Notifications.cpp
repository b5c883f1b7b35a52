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
    return current && !current->IsDeleted() && current->IsShowing() ? current : nullptr;
}

void NotificationSlidingPanel::PostInstantiate() {
    Physical::PostInstantiate();
    _layout = std::make_unique<Layout>(SceneNode());
    _layout->CloseButton->OnClick.Add(this, [this] { ClosePanel(); });
}

Engine::Ref<NotificationSlidingPanel> NotificationSlidingPanel::Create(Tech::Vexel::Scope& scope) {
    auto* platform = TeacherPlatform::Instance();
    if (!platform || !platform->SlidingPanels)
        return nullptr;
    auto panel = platform->SlidingPanels->Create<NotificationSlidingPanel>(scope, PanelSide::Top, true);
    if (!panel)
        return nullptr;
    panel->SetSceneNodeName("NotificationSlidingPanel");
    TheCurrent() = Engine::Weak<NotificationSlidingPanel>(panel.Get());
    return panel;
}

void NotificationSlidingPanel::SetText(const std::string& title, const std::string& body) {
    _layout->Title->SetText(title);
    _layout->Body->SetText(body);
}

} // namespace Client::Teacher::Platform
