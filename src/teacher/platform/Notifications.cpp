/*
 * Puts short notices and one activity's details over the teacher's screen. The two sliding panels
 * are made through the platform's SlidingPanels and a Notification is cloned from the platform's
 * master, so without a TeacherPlatform instance the creating calls give back null. Texts go into a
 * layout that PostInstantiate builds, and the latest panel of either kind is remembered in a
 * static weak reference that its Current() reads. The details panel plays its activity through
 * LessonStarter and falls back on a Notification when there is nothing to play.
 */
#include "teacher/platform/Notifications.h"

#include "teacher/curriculum/ClassroomActivity.h"
#include "teacher/platform/Popups.h"
#include "teacher/platform/Sections.h"
#include "teacher/platform/TeacherPlatform.h"

#include "assets/Screens.h"
#include "layouts/TeacherPlatformCommon.h"
#include "layouts/TeacherPlatformLibrary.h"
#include "localisation/Strings.h"

#include "layouts/TeacherPlatformScene.h"
#include "learning/assets/CurriculumAssetLoaders.h"

#include "app/widgets/TeacherDashboardButton.h"
#include "app/widgets/TeacherDashboardText.h"

#include "framework/flow/Timer.h"

#include "engine/scene/SceneObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

#include <algorithm>

namespace Client::Teacher::Platform {

namespace {
// Weak, so remembering the panel does not keep it alive. A later Create overwrites the entry, so
// only the latest panel can be found through it.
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

// Three checks are needed: the panel may be gone, may be deleted while some reference still holds
// it, or may exist without showing.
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

// Needs a panel that has been instantiated, since _layout is used unchecked.
void NotificationSlidingPanel::SetText(const std::string& title, const std::string& body) {
    _layout->Title->SetText(title);
    _layout->Body->SetText(body);
}

// ---------------------------------------------------------------------------------------------

Notification::Notification(Tech::Vexel::Scope& scope) : CloneableWrapper(scope) {}
// A clone takes over the message alone. Layout and timer belong to one instance and are made anew
// in its own PostInstantiate.
Notification::Notification(const Notification& other) : CloneableWrapper(other), _message(other._message) {}
Notification::~Notification() = default;

std::optional<Tech::Vexel::Assets::AssetKey> Notification::MouldKey() const {
    return Tech::Vexel::Assets::AssetKey(Client::Assets::Screens::TeacherPlatform::Common::Notification);
}

Engine::Ref<Notification> Notification::ShowNotification(const std::string& text) {
    auto* platform = TeacherPlatform::Instance();
    auto* master = platform ? platform->FindMaster<Notification>() : nullptr;
    auto* highlights = platform ? platform->HighlightsContainer() : nullptr;
    // Master and container are both checked before anything is cloned, so a failed call leaves no
    // stray notice behind.
    if (!master || !highlights)
        return nullptr;
    auto shown = master->CloneInstantiate<Notification>();
    shown->SetSceneNodeName("Notification");
    shown->SetMessage(text);
    shown->SetParentAndReset(*highlights);
    // Place is a local position, so it is set after the notice has its parent.
    shown->SceneNode().GetTransform().SetLocalPosition(Place);
    return shown;
}

// Works with or without a layout: a message set early waits in _message until PostInstantiate
// writes it out.
void Notification::SetMessage(const std::string& message) {
    _message = message;
    if (_layout)
        _layout->Message->SetText(message);
}

void Notification::PostInstantiate() {
    Physical::PostInstantiate();
    _layout = std::make_unique<Layout>(SceneNode());
    _layout->Message->SetText(_message);
    _layout->ButtonTwo->Owner().SetActive(false);
    _layout->ButtonOne->OnClick.Add(this, [this] {
        if (!IsDeleted())
            Delete();
    });
    // Five seconds in sight, then one more before it goes.
    _fadeTimer = Engine::New<Tech::Flow::Timer>(ShownMs, false, "NotificationShown");
    _fadeTimer->DependsOn(this);
    _fadeTimer->Elapsed.Add(this, [this] {
        // The second timer takes the first one's place in _fadeTimer. The delays add up: 5000 ms
        // and then 1000 ms, so Delete comes after 6000 ms unless the button was pressed earlier,
        // which is why the handler checks IsDeleted.
        _fadeTimer = Engine::New<Tech::Flow::Timer>(FadeMs, false, "NotificationFade");
        _fadeTimer->DependsOn(this);
        _fadeTimer->Elapsed.Add(this, [this] {
            if (!IsDeleted())
                Delete();
        });
    });
}

// ---------------------------------------------------------------------------------------------

namespace {
Engine::Weak<ActivityInfoSlidingPanel>& TheInfoPanel() {
    static Engine::Weak<ActivityInfoSlidingPanel> current;
    return current;
}
} // namespace

ActivityInfoSlidingPanel::ActivityInfoSlidingPanel(Tech::Vexel::Scope& scope) : CloneableWrapper(scope) {}
ActivityInfoSlidingPanel::ActivityInfoSlidingPanel(const ActivityInfoSlidingPanel& other)
    : CloneableWrapper(other) {}
ActivityInfoSlidingPanel::~ActivityInfoSlidingPanel() = default;

std::optional<Tech::Vexel::Assets::AssetKey> ActivityInfoSlidingPanel::MouldKey() const {
    return Tech::Vexel::Assets::AssetKey(
        Client::Assets::Screens::TeacherPlatform::Library::ActivityInfoSlidingPanel);
}

void ActivityInfoSlidingPanel::PostInstantiate() {
    Physical::PostInstantiate();
    _layout = std::make_unique<Layout>(SceneNode());
    _layout->PlayNow->OnClick.Add(this, [this] { PlayActivity(); });
    _layout->CloseButton->OnClick.Add(this, [this] { Hide(); });
}

Engine::Ref<ActivityInfoSlidingPanel>
ActivityInfoSlidingPanel::Create(Tech::Vexel::Scope& scope, const Engine::Ref<ClassroomActivity>& activity) {
    auto* platform = TeacherPlatform::Instance();
    if (!platform || !platform->SlidingPanels)
        return nullptr;
    auto panel = platform->SlidingPanels->Create<ActivityInfoSlidingPanel>(scope, PanelSide::Right, false);
    if (!panel)
        return nullptr;
    panel->SetSceneNodeName("ActivityInfoSlidingPanel");
    // Filled before Show, so the panel already carries its activity when it slides in.
    panel->SetData(activity);
    panel->Show(PanelSide::Right);
    TheInfoPanel() = Engine::Weak<ActivityInfoSlidingPanel>(panel.Get());
    return panel;
}

ActivityInfoSlidingPanel* ActivityInfoSlidingPanel::Current() {
    auto* current = TheInfoPanel().Get();
    return current && !current->IsDeleted() && current->IsShowing() ? current : nullptr;
}

// A null activity clears _activity but leaves the shown texts as they were; PlayActivity then
// answers with the notice instead of playing.
void ActivityInfoSlidingPanel::SetData(const Engine::Ref<ClassroomActivity>& activity) {
    _activity = activity;
    if (!activity)
        return;
    // The returned loader is kept in _icon, so it is held for as long as the panel shows this
    // activity.
    _icon = ShowCurriculumIcon(GetScope(), *_layout->ActivityIcon, activity->GetIcon());
    _layout->ContentImage->Owner().SetActive(false);
    _layout->Aim->Owner().SetActive(false);
    _layout->Title->SetText(activity->GetFormattedTitle());
    auto description = activity->GetFormattedDescription();
    // An activity without a formatted description shows its DescriptionDefault, so an empty result
    // does not blank the text.
    _layout->Description->SetText(description.empty() ? activity->DescriptionDefault : description);
    // The button is there only for an activity that was valid at this moment; PlayActivity asks
    // again, since it can also be called directly.
    _layout->PlayNow->Owner().SetActive(activity->IsValid());
}

void ActivityInfoSlidingPanel::PlayActivity() {
    // Null is tested first, as SetData accepts an activity that is not there.
    if (_activity && _activity->IsValid()) {
        LessonStarter::StartLibraryActivity(_activity);
        Hide();
        return;
    }
    Hide();
    Notification::ShowNotification(Client::Strings::Dashboard::Library::Notication::PleaseSelectAUnit());
}

} // namespace Client::Teacher::Platform
