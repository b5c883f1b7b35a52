/*
 * Holds the teacher's popups, the rows of the pre-lesson list and the entry points that start a
 * lesson. The popups share a static stack of weak references: Show puts a popup in front and
 * highlights it, and when the front one is deleted the nearest one beneath that is not hidden is
 * shown again. Creating calls clone a master from the platform, fill it, and mostly hold the rest
 * of the screen until the popup goes. LessonStarter leads through PreLessonPopup, whose choices
 * are written to the platform's DataSyncSettings before the lesson is navigated to. Weak
 * references are checked again in callbacks, since popups, scopes and the platform can go
 * independently.
 */
#include "teacher/platform/Popups.h"

#include "teacher/platform/Formatters.h"
#include "teacher/platform/Notifications.h"
#include "teacher/platform/Sections.h"
#include "teacher/platform/TeacherPlatform.h"

#include "assets/Screens.h"
#include "layouts/TeacherPlatformClassDetail.h"
#include "layouts/TeacherPlatformClassesAndSettings.h"
#include "layouts/TeacherPlatformCommon.h"
#include "layouts/TeacherPlatformLessons.h"
#include "layouts/TeacherPlatformScene.h"
#include "localisation/Strings.h"

#include "activities/Automatable.h"
#include "app/config/ProductConfiguration.h"
#include "app/config/WrenfoldApp.h"
#include "app/widgets/Clipboard.h"
#include "app/widgets/CurriculumBranding.h"
#include "app/widgets/QrCode.h"
#include "app/widgets/ResizablePopupProperty.h"
#include "app/widgets/TeacherDashboardButton.h"
#include "app/widgets/TeacherDashboardText.h"
#include "app/widgets/ToggleSwitch.h"
#include "learning/assets/CurriculumAssetLoaders.h"
#include "services/accounts/ClassroomService.h"
#include "services/accounts/Fernwick.h"
#include "services/accounts/PlayerPrefs.h"

#include "framework/flow/Timer.h"
#include "framework/scene/PhysicalTwinerUtility.h"

#include "engine/core/Diagnostics.h"
#include "engine/core/Format.h"
#include "engine/core/TrimBlanks.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/UIText.h"

#include <algorithm>
#include <chrono>

namespace Client::Teacher::Platform {

using Tech::Flow::Routine;

namespace {
// Back of the vector is the front of the screen. The entries are weak, so a popup that dies leaves
// an empty one until PopupStack clears it out.
std::vector<Engine::Weak<BasePopup>>& TheStack() {
    static std::vector<Engine::Weak<BasePopup>> stack;
    return stack;
}
Engine::Weak<PreLessonPopup>& TheCurrentPreLesson() {
    static Engine::Weak<PreLessonPopup> current;
    return current;
}
/// While a popup of the platform shows, the banner's button does nothing and the rest of the
/// screen is dimmed and takes no tap.
void HoldScreenWhileShown(TeacherPlatform& platform, const Engine::Ref<Tech::Flow::Transient>& popup) {
    // The flag is set at once and taken back when the given transient is deleted. The handler
    // looks the platform up anew instead of capturing the reference, because the platform may have
    // gone before the popup.
    platform.Banner->BlockingInput = true;
    popup->Deleted.Add([](Tech::Flow::Transient&) {
        if (auto* alive = TeacherPlatform::Instance(); alive && alive->Banner)
            alive->Banner->BlockingInput = false;
    });
    platform.BlockNonPopupAndPanelInput(popup);
}
} // namespace

// ---------------------------------------------------------------------------------------------
// The stack

BasePopup::~BasePopup() = default;

// Dead entries are cleared on each call. The result refers to the live vector, which Show and
// RemoveFromStack change, so no iterator into it may be kept across either of them.
const std::vector<Engine::Weak<BasePopup>>& BasePopup::PopupStack() {
    auto& stack = TheStack();
    std::erase_if(
        stack, [](const Engine::Weak<BasePopup>& popup) { return !popup.Get() || popup.Get()->IsDeleted(); });
    return stack;
}

BasePopup* BasePopup::Front() {
    const auto& stack = PopupStack();
    return stack.empty() ? nullptr : stack.back().Get();
}

void BasePopup::OnConstructed() {
    Physical::OnConstructed();
    // Once for the popup's life, however often it is shown.
    Deleted.Add(this, [this](Tech::Flow::Transient&) { RemoveFromStack(); });
}

// The canvas is the fallback when there is no platform or it has no popup container.
void BasePopup::SetCorrectParent() {
    if (auto* platform = TeacherPlatform::Instance())
        if (auto* container = platform->PopupsContainer()) {
            SetParentAndReset(*container);
            return;
        }
    SetCanvasAsParent();
}

// Serves for the first showing, for showing again after Hide, and for bringing a popup back from
// beneath another. It needs a scene node, so a popup must be instantiated first, and throws
// otherwise.
void BasePopup::Show() {
    if (!HasSceneNode())
        throw Engine::InvalidOperationError(
            "You can only call Show on a popup once it has been instantiated!");
    auto* platform = TeacherPlatform::Instance();
    // The former front gives up its highlight before this popup takes one. Without the test
    // against this, showing the front popup again would strip its own highlight.
    if (auto* front = Front(); front && front != this && platform && front->HasSceneNode())
        platform->RemoveHighlightFromObject(&front->SceneNode());
    // A popup already inside the highlights container stays there; moving it out would undo the
    // highlight it has.
    if (SceneNode().Parent() == nullptr || !platform ||
        SceneNode().Parent() != platform->HighlightsContainer())
        SetCorrectParent();
    if (platform && !platform->IsHighlighted(SceneNode()))
        platform->HighlightObject(&SceneNode());
    _hidden = false;
    SceneNode().SetActive(true);
    // Open grows the popup from whatever scale it finds, so it starts from nothing here.
    SceneNode().GetTransform().SetLocalScale({0, 0, 0});
    auto& stack = TheStack();
    // Removed before it is added, so a popup stands in the stack once: with A beneath B, showing A
    // again gives B beneath A.
    std::erase_if(stack, [this](const Engine::Weak<BasePopup>& popup) { return popup.Get() == this; });
    stack.emplace_back(this);
    _stacked = true;
    // An animation still running would scale the same node against the new one.
    if (_animation && !_animation->IsDeleted())
        _animation->Delete();
    _animation = NewCoroutine(&BasePopup::Open, this);
}

// Grows a little past full size and settles back: 0 to 1.05 in OpenSeconds, then to 1 in
// SettleSeconds.
Routine BasePopup::Open() {
    using Tech::Vexel::Utility::PhysicalTwinerUtility;
    co_yield PhysicalTwinerUtility::ScaleTo(SceneNode(), {1.05f, 1.05f, 1.05f}, OpenSeconds,
                                            Engine::EaseType::Linear);
    co_yield PhysicalTwinerUtility::ScaleTo(SceneNode(), {1, 1, 1}, SettleSeconds, Engine::EaseType::Linear);
    // Sets the final size outright, so it does not depend on where the last step of the tween
    // ended.
    SceneNode().GetTransform().SetLocalScale({1, 1, 1});
    // The texts were laid out while the popup grew; at its size they are laid out again, so
    // their letters stand sharp and at their own spacing.
    for (auto* text : SceneNode().GetComponentsInChildren<Engine::UI::UIText>())
        text->ForceMeshUpdate();
}

// Shrinks the popup and keeps it: it is not deleted and stays in the stack, so it can be shown
// again. The highlight goes at once, but the hidden state is set only when the shrinking is over.
void BasePopup::Hide() {
    if (!HasSceneNode())
        throw Engine::InvalidOperationError("Only a popup that has been instantiated can be hidden");
    if (auto* platform = TeacherPlatform::Instance())
        platform->RemoveHighlightFromObject(&SceneNode());
    if (_animation && !_animation->IsDeleted())
        _animation->Delete();
    auto shrink = Tech::Vexel::Utility::PhysicalTwinerUtility::ScaleTo(SceneNode(), {0, 0, 0}, CloseSeconds,
                                                                       Engine::EaseType::Linear);
    // Node and flag are settled before Hidden is raised, so listeners find the popup already
    // hidden. The check comes first because the popup may have been deleted while it shrank.
    shrink->Deleted.Add(this, [this](Tech::Flow::Transient&) {
        if (IsDeleted() || !HasSceneNode())
            return;
        SceneNode().SetActive(false);
        _hidden = true;
        Hidden.Raise();
    });
}

void BasePopup::RemoveFromStack() {
    // This popup goes, wherever it stands and only once; when it was in front, the nearest one
    // beneath that is not hidden comes back.
    if (!_stacked)
        return;
    _stacked = false;
    auto& stack = TheStack();
    // Read from the raw stack before the entry is erased. Front() would not do here, since this
    // runs from Deleted and PopupStack drops popups that count as deleted, which could hand back
    // the one beneath.
    const bool wasFront = !stack.empty() && stack.back().Get() == this;
    std::erase_if(stack, [this](const Engine::Weak<BasePopup>& popup) { return popup.Get() == this; });
    auto* platform = TeacherPlatform::Instance();
    // With the platform gone or going there is no screen on which to bring another popup back.
    if (!platform || platform->IsDeleted())
        return;
    if (HasSceneNode())
        platform->RemoveHighlightFromObject(&SceneNode());
    // A popup removed from beneath leaves the front one as it is, without replaying its opening.
    if (!wasFront)
        return;
    const auto& live = PopupStack();
    // Walks from the front backwards. With A, B and C stacked and B hidden, deleting C brings back
    // A.
    for (auto at = live.rbegin(); at != live.rend(); ++at)
        if (auto* beneath = at->Get(); beneath && !beneath->IsHidden() && beneath->HasSceneNode()) {
            // Show rearranges the very vector being walked, so the loop must be left right after
            // it.
            beneath->Show();
            return;
        }
}

// ---------------------------------------------------------------------------------------------
// The confirmation

TPConfirmationPopup::TPConfirmationPopup(Tech::Vexel::Scope& scope)
    : CloneableWrapper(scope), _automatable(std::make_unique<Client::Activities::Automatable>()) {}
// A clone gets an Automatable of its own, and a callback waiting on the other popup is not taken
// over.
TPConfirmationPopup::TPConfirmationPopup(const TPConfirmationPopup& other)
    : CloneableWrapper(other), _automatable(std::make_unique<Client::Activities::Automatable>()) {}
TPConfirmationPopup::~TPConfirmationPopup() = default;

std::optional<Tech::Vexel::Assets::AssetKey> TPConfirmationPopup::MouldKey() const {
    return Tech::Vexel::Assets::AssetKey(
        Client::Assets::Screens::TeacherPlatform::Common_::Moulds::TPConfirmationPopup);
}

// Either rectangle may be missing from the layout; _resizableProperty then stays null and the
// window keeps its size. Both buttons and the deletion handler end in the same callback, which is
// handed out once.
void TPConfirmationPopup::PostInstantiate() {
    Physical::PostInstantiate();
    _layout = std::make_unique<Layout>(SceneNode());
    // The window grows with its body, up to four times its height.
    if (_layout->BodyRectTransform && _layout->WindowRect)
        _resizableProperty = std::make_unique<Client::UIs::ResizablePopupProperty>(
            4.0f, *_layout->BodyRectTransform, *_layout->WindowRect);
    _layout->ConfirmButton->OnClick.Add(this, [this] { Answer(true); });
    _layout->CancelButton->OnClick.Add(this, [this] { Answer(false); });
    Deleted.Add(this, [this](Tech::Flow::Transient&) {
        // A popup that goes without an answer says no.
        if (auto answer = std::exchange(_onConfirmed, nullptr))
            answer(false);
    });
}

// The callback is taken out before Delete, because deletion runs the handler that answers no for a
// popup without an answer; left in place, a yes would be followed by a no. It is called last, from
// a local, so it may open another popup or outlast this one.
void TPConfirmationPopup::Answer(bool confirmed) {
    auto answer = std::exchange(_onConfirmed, nullptr);
    if (!IsDeleted())
        Delete();
    if (answer)
        answer(confirmed);
}

Engine::Ref<TPConfirmationPopup>
TPConfirmationPopup::ShowConfirmation(const std::string& title, const std::string& body,
                                      const std::string& confirmText, const std::string& cancelText,
                                      std::function<void(bool)> onConfirmed, bool shouldShowCancelButton) {
    // Throws when there is no platform or master, in which case the callback is never called.
    auto* platform = TeacherPlatform::Instance();
    auto* master = platform ? platform->FindMaster<TPConfirmationPopup>() : nullptr;
    if (!master)
        throw Engine::InvalidOperationError("The teacher's screen cannot ask \"" + body +
                                            "\": it is not running");
    auto popup = master->CloneInstantiate<TPConfirmationPopup>();
    popup->SetSceneNodeName("TPConfirmationPopup");
    popup->SetCorrectParent();
    popup->DependsOn(platform);
    popup->DisplayPopup(title, body, confirmText, cancelText, std::move(onConfirmed), shouldShowCancelButton);
    return popup;
}

// Fills the popup and shows it. An empty title hides the title panel and centres the body, and
// empty button texts fall back on the common words for confirm and cancel.
void TPConfirmationPopup::DisplayPopup(const std::string& title, const std::string& body,
                                       const std::string& confirmText, const std::string& cancelText,
                                       std::function<void(bool)> confirm, bool shouldShowCancelButton) {
    auto& layout = *_layout;
    // The screen behind stays in sight, dimmed.
    if (auto* dim = layout.BlockInput->GetComponent<Engine::UI::Image>())
        dim->CrossFadeAlpha(0.4f, 0, true);
    layout.TitleText->SetText(title);
    layout.TopPanel->SetActive(!title.empty());
    if (title.empty())
        layout.BodyText->SetAlignment(Engine::Text::HorizontalAlignment::Center,
                                      Engine::Text::VerticalAlignment::Middle);
    layout.BodyText->SetText(body);
    layout.ConfirmButtonText->SetText(confirmText.empty() ? Client::Strings::Common::Confirm() : confirmText);
    // Hiding the cancel button leaves the answer no still possible, as deletion without a choice
    // gives it.
    layout.CancelButton->Owner().SetActive(shouldShowCancelButton);
    if (shouldShowCancelButton)
        layout.CancelButtonText->SetText(cancelText.empty() ? Client::Strings::Common::Cancel() : cancelText);
    // Stored before Show, so an answer has its callback from the first moment the popup can be
    // seen.
    _onConfirmed = std::move(confirm);
    if (TeacherPlatform::Instance())
        Show();
    // The window takes its body's height once the text has been laid out, and is laid out anew
    // a little later, when its buttons have their places.
    auto resize = Engine::New<Tech::Flow::Timer>(30, false, "confirmation resize");
    resize->DependsOn(this);
    // Hung on the timer's Deleted, which may also come because the popup itself is going; hence
    // the checks before the window is touched.
    resize->Deleted.Add(this, [this](Tech::Flow::Transient&) {
        if (!IsDeleted() && _resizableProperty)
            _resizableProperty->Update(true);
    });
    auto rebuild = Engine::New<Tech::Flow::Timer>(60, false, "confirmation layout");
    rebuild->DependsOn(this);
    // Comes at 60 ms, after the resize at 30 ms, so the layout is rebuilt from the new height.
    rebuild->Deleted.Add(this, [this](Tech::Flow::Transient&) {
        if (!IsDeleted() && _layout && _layout->WindowRect)
            Engine::UI::LayoutRebuilder::ForceRebuildLayoutImmediate(*_layout->WindowRect);
    });
    // Automation confirms through the same Answer as the button. The reference is weak because the
    // request may be carried out after the popup has gone.
    _automatable->RequiresAction([self = Engine::Weak<TPConfirmationPopup>(this)] {
        if (auto* popup = self.Get(); popup && !popup->IsDeleted())
            popup->Answer(true);
    });
}

// Tells whether the blocker really is in effect: it must exist and be active along with its
// parents.
bool TPConfirmationPopup::BlockInput() const {
    return _layout && _layout->BlockInput && _layout->BlockInput->ActiveInHierarchy();
}

// ---------------------------------------------------------------------------------------------
// The sections of the pre-lesson list

MaterialsSection::MaterialsSection(Tech::Vexel::Scope& scope) : CloneableWrapper(scope) {}
MaterialsSection::MaterialsSection(const MaterialsSection& other) : CloneableWrapper(other) {}
MaterialsSection::~MaterialsSection() = default;

std::optional<Tech::Vexel::Assets::AssetKey> MaterialsSection::MouldKey() const {
    return Tech::Vexel::Assets::AssetKey(
        Client::Assets::Screens::TeacherPlatform::PreLessonPopup::MaterialsSection);
}

void MaterialsSection::PostInstantiate() {
    Physical::PostInstantiate();
    _layout = std::make_unique<Layout>(SceneNode());
}

// Builds the introduction followed by one bullet per material, skipping empty names. Since each
// bullet brings its own line break in front, "Glue", "" and "Paper" add two lines. Nothing is
// returned when no material is left, which callers take as having no section or prompt to show.
std::optional<std::string> MaterialsSection::Message(const ClassroomLesson& lesson) {
    std::string lines;
    for (const auto& material : lesson.GetMaterialList())
        if (!material.empty())
            lines += "\n\u2022 " + material;
    if (lines.empty())
        return std::nullopt;
    return Client::Strings::Classroom::MaterialsListPopup::Message() + lines;
}

void MaterialsSection::SetContent(const std::string& content) {
    _layout->MaterialsText->SetText(content);
    // The section is as tall as its lines.
    const auto lines = 1 + std::count(content.begin(), content.end(), '\n');
    // An introduction of one line with two bullets has two breaks and so three lines: 24 + 40 * 3
    // = 144. Lines are counted by their breaks, so a long line that wraps is still counted as one.
    const float height = 24 + 40.0f * float(lines);
    // The height is given both as a layout minimum and as the node's own size, so it holds for the
    // list's layout and for the rectangle itself.
    if (auto* element = SceneNode().GetComponent<Engine::UI::LayoutElement>())
        element->SetMinHeight(height);
    auto& root = static_cast<Engine::UI::RectTransform&>(SceneNode().GetTransform());
    root.SetSizeDelta({root.SizeDelta().x, height});
}

DataSyncSection::DataSyncSection(Tech::Vexel::Scope& scope) : CloneableWrapper(scope) {}
DataSyncSection::DataSyncSection(const DataSyncSection& other) : CloneableWrapper(other) {}
DataSyncSection::~DataSyncSection() = default;

std::optional<Tech::Vexel::Assets::AssetKey> DataSyncSection::MouldKey() const {
    return Tech::Vexel::Assets::AssetKey(
        Client::Assets::Screens::TeacherPlatform::PreLessonPopup::SyncSection);
}

// Static and read from the stored preferences, so PreLessonPopup can ask for the choice without
// reaching into the switches. Until something is stored, DefaultToggleSetting counts.
bool DataSyncSection::PushLjData() {
    return Tech::Fernwick::PlayerPrefs::GetBool(PushToLjKey, DefaultToggleSetting);
}
void DataSyncSection::SetPushLjData(bool value) { Tech::Fernwick::PlayerPrefs::SetBool(PushToLjKey, value); }
bool DataSyncSection::UpdateScheduler() {
    return Tech::Fernwick::PlayerPrefs::GetBool(UpdateSchedulerKey, DefaultToggleSetting);
}
void DataSyncSection::SetUpdateScheduler(bool value) {
    Tech::Fernwick::PlayerPrefs::SetBool(UpdateSchedulerKey, value);
}

// The switches start from the stored choices and write a change back at once, so a choice is kept
// even when the popup is closed without starting.
void DataSyncSection::PostInstantiate() {
    Physical::PostInstantiate();
    _layout = std::make_unique<Layout>(SceneNode());
    _ljSwitch = Engine::New<Client::UIs::ToggleSwitch>(GetScope(), *_layout->PushDataToggle, PushLjData());
    _ljSwitch->ValueChanged.Add(this, [](bool on) { SetPushLjData(on); });
    _schedulerSwitch =
        Engine::New<Client::UIs::ToggleSwitch>(GetScope(), *_layout->SchedulerToggle, UpdateScheduler());
    _schedulerSwitch->ValueChanged.Add(this, [](bool on) { SetUpdateScheduler(on); });
}

bool DataSyncSection::OffersScheduler(const ClassroomLesson& lesson) {
    // The class's page, the only place a planned lesson is started from as one, is not part of
    // this edition, so the plan switch is offered nowhere yet.
    (void)lesson;
    return false;
}

// Without the plan switch the section shrinks to one row. The choice is also stored as off,
// because PreLessonPopup::Start reads the preference and not the switch; an earlier yes would
// otherwise count for a lesson that never offered it.
void DataSyncSection::Initialise(const ClassroomLesson& lesson) {
    if (OffersScheduler(lesson))
        return;
    _layout->SchedulerToggleParent->SetActive(false);
    SetUpdateScheduler(false);
    if (auto* element = SceneNode().GetComponent<Engine::UI::LayoutElement>())
        element->SetMinHeight(100);
    static_cast<Engine::UI::RectTransform&>(SceneNode().GetTransform()).SetSizeDelta({0, 100});
}

ListSpacer::ListSpacer(Tech::Vexel::Scope& scope) : CloneableWrapper(scope) {}
ListSpacer::ListSpacer(const ListSpacer& other) : CloneableWrapper(other) {}
ListSpacer::~ListSpacer() = default;

std::optional<Tech::Vexel::Assets::AssetKey> ListSpacer::MouldKey() const {
    return Tech::Vexel::Assets::AssetKey(
        Client::Assets::Screens::TeacherPlatform::PreLessonPopup::ListSpacer);
}

void ListSpacer::PostInstantiate() {
    Physical::PostInstantiate();
    _layout = std::make_unique<Layout>(SceneNode());
}

// Changes one dimension and keeps the other as it stands in the rectangle.
void ListSpacer::SetHeight(float height) { SetSizeDelta(_layout->Rect->SizeDelta().x, height); }
void ListSpacer::SetWidth(float width) { SetSizeDelta(width, _layout->Rect->SizeDelta().y); }
void ListSpacer::SetSizeDelta(float width, float height) {
    _layout->Rect->SetSizeDelta({width, height});
    // The minimum height follows along, so a layout group reserves the same space as the rectangle
    // takes.
    if (auto* element = SceneNode().GetComponent<Engine::UI::LayoutElement>())
        element->SetMinHeight(height);
}

ActivityPreview::ActivityPreview(Tech::Vexel::Scope& scope) : CloneableWrapper(scope) {}
ActivityPreview::ActivityPreview(const ActivityPreview& other) : CloneableWrapper(other) {}
ActivityPreview::~ActivityPreview() = default;

std::optional<Tech::Vexel::Assets::AssetKey> ActivityPreview::MouldKey() const {
    return Tech::Vexel::Assets::AssetKey(Client::Assets::Screens::TeacherPlatform::Lessons::ActivityPreview);
}

void ActivityPreview::PostInstantiate() {
    Physical::PostInstantiate();
    _layout = std::make_unique<Layout>(SceneNode());
    // The heading flips the present state, so the same tap opens and closes the row.
    _layout->HeadingTeacherDashboardButton->OnClick.Add(this, [this] { SetCollapse(!_collapsed); });
}

void ActivityPreview::SetData(const ClassroomActivity& activity, const ClassroomLesson&) {
    // Each row shows its activity's own picture once it has loaded, the star until then.
    _icon = ShowCurriculumIcon(GetScope(), *_layout->IconImage, activity.GetIcon());
    _layout->TitleTeacherDashboardText->SetText(activity.GetFormattedTitle());
    TPUIExtensions::SetDurationText(activity, *_layout->DurationTeacherDashboardText);
    // The aim lists the materials under their own heading, so the row's own line stays empty.
    _layout->Description->SetText(std::string(Engine::TrimBlanks(activity.GetFormattedDescription(), "\n")));
    _layout->Materials->SetText({});
}

// The heading button is named after its row, so rows cloned from one master can be told apart:
// "ActivityPreview-2" has "ActivityPreview-2-Heading".
void ActivityPreview::SetRowName(const std::string& name) {
    SetSceneNodeName(name);
    _layout->HeadingTeacherDashboardButton->Owner().SetName(name + "-Heading");
}

// Puts the whole row into one of its two states, also when it is in that state already. The expand
// icon shows on a closed row, since it stands for what a tap will do.
void ActivityPreview::SetCollapse(bool collapsed) {
    _collapsed = collapsed;
    _layout->ExpandIconImage->Owner().SetActive(collapsed);
    _layout->CollapseIconImage->Owner().SetActive(!collapsed);
    _layout->MaterialSpacer->SetActive(!collapsed);
    _layout->Description->Owner().SetActive(!collapsed);
    _layout->Materials->Owner().SetActive(!collapsed);
    const float height = collapsed ? CollapsedHeight : ExpandedHeight;
    // Minimum and own size both change, and the row's width is kept. The list around it does not
    // follow by itself, which is what the event below is for.
    _layout->ActivityPreviewLayoutElement->SetMinHeight(height);
    _layout->RootRect->SetSizeDelta({_layout->RootRect->SizeDelta().x, height});
    if (!OnCollapseCalled.Empty())
        OnCollapseCalled.Raise();
}

// ---------------------------------------------------------------------------------------------
// Before a lesson

PreLessonPopup::PreLessonPopup(Tech::Vexel::Scope& scope) : CloneableWrapper(scope) {}
PreLessonPopup::PreLessonPopup(const PreLessonPopup& other) : CloneableWrapper(other) {}
PreLessonPopup::~PreLessonPopup() = default;

std::optional<Tech::Vexel::Assets::AssetKey> PreLessonPopup::MouldKey() const {
    return Tech::Vexel::Assets::AssetKey(
        Client::Assets::Screens::TeacherPlatform::PreLessonPopup::PreLessonConfirmationPopup);
}

// Finds the popup from the moment its sections exist until it is deleted; LessonStarter uses it to
// refuse a second start meanwhile.
PreLessonPopup* PreLessonPopup::Current() {
    auto* current = TheCurrentPreLesson().Get();
    return current && !current->IsDeleted() ? current : nullptr;
}

// Decides beforehand whether the popup is worth showing. A class is reason enough, for the sync
// section; so is one material with a name, or a digital activity where the brand has overviews.
bool PreLessonPopup::HasContent(const ClassroomLesson& lesson, bool hasClass, bool hasOverview) {
    const auto materials = lesson.GetMaterialList();
    if (hasClass ||
        std::any_of(materials.begin(), materials.end(), [](const auto& line) { return !line.empty(); }))
        return true;
    return hasOverview &&
           std::any_of(lesson.DigitalActivities.begin(), lesson.DigitalActivities.end(),
                       [](const auto& activity) { return activity && activity->IsDigitalActivity; });
}

void PreLessonPopup::PostInstantiate() {
    Physical::PostInstantiate();
    _layout = std::make_unique<Layout>(SceneNode());
    _layout->StartButton->OnClick.Add(this, [this] { Start(); });
    _layout->CloseButton->OnClick.Add(this, [this] { Close(); });
    // The label is a child of the button and may be missing, in which case the button keeps its
    // text.
    if (auto* label = _layout->StartButton->Owner().Find("Label"))
        if (auto* text = label->GetComponent<Engine::UI::UIText>())
            text->SetText(Client::Strings::LessonPreview::Start());
}

void PreLessonPopup::SetData(const ClassroomLesson& lesson) {
    _layout->TitleText->SetText(lesson.DisplayName);
    _layout->DescriptionText->SetText(lesson.GetDescription());
}

bool PreLessonPopup::CreateSections(const ClassroomLesson& lesson) {
    // Each result is stored before they are tested together, because each call adds its own
    // section. Joined with ||, the first success would keep the later sections from being made.
    // Their order is also the order in which the sections are added to the list.
    const bool materials = TryCreateMaterialsSection(lesson);
    const bool sync = TryCreateSyncSection(lesson);
    const bool overviews = TryCreateOverviews(lesson);
    if (!materials && !sync && !overviews)
        return false;
    RebuildContent();
    // The final size needs the content laid out, so it is left to a coroutine.
    NewCoroutine(&PreLessonPopup::AdjustScrollSize, this);
    return true;
}

// Fails without leaving anything behind, either for want of materials or of a master in the scope.
bool PreLessonPopup::TryCreateMaterialsSection(const ClassroomLesson& lesson) {
    auto message = MaterialsSection::Message(lesson);
    auto* master = message ? GetScope().FindMaster<MaterialsSection>() : nullptr;
    if (!master)
        return false;
    _materialsSection = master->CloneInstantiate<MaterialsSection>();
    _materialsSection->DependsOn(this);
    _materialsSection->SetParentAndReset(_layout->ContentRect->Owner());
    _materialsSection->SetContent(*message);
    CreateSpacer(_layout->ContentRect->Owner(), SpaceBelowMaterials);
    return true;
}

// Offered only with a class selected, since the learning data and the plan belong to one.
bool PreLessonPopup::TryCreateSyncSection(const ClassroomLesson& lesson) {
    auto* master = TeacherPlatform::CurrentClass() ? GetScope().FindMaster<DataSyncSection>() : nullptr;
    if (!master)
        return false;
    _dataSyncSection = master->CloneInstantiate<DataSyncSection>();
    _dataSyncSection->DependsOn(this);
    _dataSyncSection->SetParentAndReset(_layout->ContentRect->Owner());
    _dataSyncSection->Initialise(lesson);
    CreateSpacer(_layout->ContentRect->Owner(), SpaceBelowSync);
    return true;
}

// Makes one closed row for each digital activity. The brand must have overviews and the list must
// not be empty before a master is looked for.
bool PreLessonPopup::TryCreateOverviews(const ClassroomLesson& lesson) {
    std::vector<Engine::Ref<ClassroomActivity>> digital;
    for (const auto& activity : lesson.DigitalActivities)
        if (activity && activity->IsDigitalActivity)
            digital.push_back(activity);
    auto* master = !digital.empty() && Client::UiExtensions::CurriculumBranding::HasLessonOverview()
                       ? GetScope().FindMaster<ActivityPreview>()
                       : nullptr;
    if (!master)
        return false;
    RebuildContent();
    int index = 0;
    for (const auto& activity : digital) {
        auto preview = master->CloneInstantiate<ActivityPreview>();
        preview->DependsOn(this);
        // Counts from 1, so the first row is "ActivityPreview-1".
        preview->SetRowName("ActivityPreview-" + std::to_string(++index));
        preview->SetParentAndReset(_layout->ContentRect->Owner());
        preview->SetData(*activity, lesson);
        // Opening or closing a row changes the height of the list, so it is laid out again. The
        // scroll position is first brought back between 0 and 1, so a shorter list is not left
        // scrolled past its end.
        preview->OnCollapseCalled.Add(this, [this] {
            if (auto* scroll = _layout->ContentScrollRect.Get())
                scroll->SetVerticalNormalizedPosition(
                    std::clamp(scroll->VerticalNormalizedPosition(), 0.0f, 1.0f));
            RebuildContent();
        });
        // Called after the handler is added, so each new row also has the list laid out at its
        // closed height.
        preview->SetCollapse(true);
        _previews.push_back(preview);
    }
    return true;
}

// Spacing is optional: without a master the sections simply stand closer together.
void PreLessonPopup::CreateSpacer(Engine::SceneObject& parent, float height) {
    auto* master = GetScope().FindMaster<ListSpacer>();
    if (!master)
        return;
    auto spacer = master->CloneInstantiate<ListSpacer>();
    spacer->DependsOn(this);
    spacer->SetParentAndReset(parent);
    spacer->SetHeight(height);
    _spacers.push_back(spacer);
}

void PreLessonPopup::RebuildContent() {
    if (auto* content = _layout->ContentRect.Get())
        Engine::UI::LayoutRebuilder::ForceRebuildLayoutImmediate(*content);
}

// Gives the visible list's height as a part of the canvas's: 540 on a canvas of 1080 is 0.5.
// Without a screen, a list or a canvas height it gives 0, which also avoids a division by zero.
float PreLessonPopup::ListShare() const {
    auto* platform = TeacherPlatform::Instance();
    auto* list = _layout->ContentScrollViewRect.Get();
    if (!platform || !platform->SceneLayout || !list)
        return 0;
    const float canvas =
        static_cast<Engine::UI::RectTransform&>(platform->SceneLayout->Canvas->GetTransform())
            .GetRect()
            .height;
    return canvas > 0 ? list->GetRect().height / canvas : 0;
}

Routine PreLessonPopup::AdjustScrollSize() {
    // The list is laid out in the frame it is filled; it takes its height in the next.
    co_yield nullptr;
    // Everything is looked up after the pause, because the platform may have gone in the frame
    // between.
    auto* list = _layout->ContentScrollViewRect.Get();
    auto* content = _layout->ContentRect.Get();
    auto* platform = TeacherPlatform::Instance();
    if (!list || !content || !platform || !platform->SceneLayout)
        co_return;
    // Laid out once more so that the height read below is that of the filled list.
    RebuildContent();
    auto& canvas = static_cast<Engine::UI::RectTransform&>(platform->SceneLayout->Canvas->GetTransform());
    const float limit = MaxScrollHeight * canvas.GetRect().height;
    // A short list takes its own height and a long one stops at the limit and scrolls. On a canvas
    // of 1080, a MaxScrollHeight of 0.5 would give 540: content of 300 stays at 300, content of
    // 900 is cut to 540.
    const float height = std::min(content->GetRect().height, limit);
    // The list hangs below the title and the start button; the popup grows or shrinks with it.
    list->SetSizeDelta({list->SizeDelta().x, height});
    // Half the height is subtracted so that the list's top edge stays put while it grows: at 300
    // its position lies 150 below HeightAboveList, at 540 it lies 270 below.
    list->SetAnchoredPosition({list->AnchoredPosition().x, -HeightAboveList - height / 2});
    auto& root = static_cast<Engine::UI::RectTransform&>(SceneNode().GetTransform());
    root.SetSizeDelta({root.SizeDelta().x, HeightAboveList + height + SpaceBelowList});
    // The list opens at its top.
    content->SetAnchoredPosition({content->AnchoredPosition().x, 0});
}

// Asks before a lesson, or starts it at once when there is nothing to ask; onStart may therefore
// run before this call returns. Without a platform or a lesson nothing happens and onStart is not
// called.
void PreLessonPopup::Show(const Engine::Ref<ClassroomLesson>& lesson, std::function<void()> onStart) {
    auto* platform = TeacherPlatform::Instance();
    if (!platform || !lesson)
        return;
    // Spares the lesson a popup without content. It looks at the lesson and class alone, so
    // CreateSections can still fail afterwards if the masters of the sections are not found.
    if (!HasContent(*lesson, TeacherPlatform::CurrentClass().has_value(),
                    Client::UiExtensions::CurriculumBranding::HasLessonOverview())) {
        onStart();
        return;
    }
    auto* master = platform->FindMaster<PreLessonPopup>();
    if (!master)
        throw Engine::InvalidOperationError("The teacher's screen has no pre-lesson popup");
    auto popup = master->CloneInstantiate<PreLessonPopup>();
    popup->SetSceneNodeName("PreLessonPopup");
    popup->DependsOn(platform);
    popup->Show();
    popup->SetData(*lesson);
    // Set before the sections are made, since the fallback below calls Start, which needs it.
    popup->_onStart = std::move(onStart);
    if (!popup->CreateSections(*lesson)) {
        // Nothing applies after all: the lesson starts and the popup is never seen.
        popup->Start();
        return;
    }
    // Remembered only now that the popup is really staying, so Current never gives one that had
    // nothing to show.
    TheCurrentPreLesson() = Engine::Weak<PreLessonPopup>(popup.Get());
    HoldScreenWhileShown(*platform, popup);
}

// The stored choices reach the platform only if the sync section was there. Otherwise the settings
// stay as LessonStarter::Start reset them, and choices made for an earlier lesson do not slip into
// this one.
void PreLessonPopup::Start() {
    if (_dataSyncSection)
        if (auto* platform = TeacherPlatform::Instance()) {
            platform->DataSyncSettings.PushLearningDataToStudents = DataSyncSection::PushLjData();
            platform->DataSyncSettings.UpdateScheduler = DataSyncSection::UpdateScheduler();
        }
    // Taken out first, so the lesson starts once even if Start is called again. The popup is
    // closed before the callback runs, so the lesson's section does not open beneath it.
    auto start = std::exchange(_onStart, nullptr);
    Close();
    if (start)
        start();
}

void PreLessonPopup::Close() {
    if (!IsDeleted())
        Delete();
}

// ---------------------------------------------------------------------------------------------
// The message box and the materials prompt

GenericClassroomPopup::GenericClassroomPopup(Tech::Vexel::Scope& scope) : CloneableWrapper(scope) {}
GenericClassroomPopup::GenericClassroomPopup(const GenericClassroomPopup& other) : CloneableWrapper(other) {}
GenericClassroomPopup::~GenericClassroomPopup() = default;

std::optional<Tech::Vexel::Assets::AssetKey> GenericClassroomPopup::MouldKey() const {
    return Tech::Vexel::Assets::AssetKey(
        Client::Assets::Screens::TeacherPlatform::Common_::Popups::GenericClassroomPopup);
}

void GenericClassroomPopup::PostInstantiate() {
    Physical::PostInstantiate();
    _layout = std::make_unique<Layout>(SceneNode());
    // Closing is not an answer: the popup goes and the callback is not called, unlike the
    // confirmation, which then says no.
    _layout->CloseButton->OnClick.Add(this, [this] {
        if (!IsDeleted())
            Delete();
    });
    _layout->Button1->OnClick.Add(this, [this] { Pressed(0); });
    _layout->Button2->OnClick.Add(this, [this] { Pressed(1); });
}

// Passes on 0 for the first button and 1 for the second. If the popup is to close, the callback is
// moved out and the popup deleted before it is called; if it stays open, a copy is called so that
// later presses are answered too.
void GenericClassroomPopup::Pressed(int index) {
    if (IsDeleted())
        return;
    // Once: a second press while the popup goes answers nothing.
    auto answer = _closeAfterButtonPressed ? std::exchange(_onButton, nullptr) : _onButton;
    if (_closeAfterButtonPressed)
        Delete();
    if (answer)
        answer(index);
}

// Empty labels fall back on the common words for okay and cancel. The second label is set even
// when its button is hidden, which does no more than fill an unseen text.
void GenericClassroomPopup::SetData(const std::string& title, const std::string& message,
                                    const std::string& button1Label, const std::string& button2Label,
                                    std::function<void(int)> onButton, bool closeAfterButtonPressed,
                                    bool hide2ndButton) {
    _layout->TitleText->SetText(title);
    _layout->MessageText->SetText(message);
    _layout->Button1LabelText->SetText(button1Label.empty() ? Client::Strings::Common::Okay() : button1Label);
    _layout->Button2LabelText->SetText(button2Label.empty() ? Client::Strings::Common::Cancel()
                                                            : button2Label);
    _onButton = std::move(onButton);
    _closeAfterButtonPressed = closeAfterButtonPressed;
    _layout->Button2->Owner().SetActive(!hide2ndButton);
    // One button stands in the middle.
    auto& first = static_cast<Engine::UI::RectTransform&>(_layout->Button1->Owner().GetTransform());
    // The first button stands at 0 when alone and at -180 beside the second; its height on the
    // popup is kept.
    first.SetAnchoredPosition({hide2ndButton ? 0.0f : -180.0f, first.AnchoredPosition().y});
}

Engine::Ref<GenericClassroomPopup>
GenericClassroomPopup::Show(Tech::Vexel::Scope& scope, const std::string& title, const std::string& message,
                            const std::string& button1Label, const std::string& button2Label,
                            std::function<void(int)> onButton, bool, bool hide2ndButton) {
    // A missing platform or master throws, so the caller gets a popup or an error, never null.
    auto* platform = TeacherPlatform::Instance();
    auto* master = platform ? platform->FindMaster<GenericClassroomPopup>() : nullptr;
    if (!master)
        throw Engine::InvalidOperationError("The teacher's screen cannot show \"" + title +
                                            "\": it is not running");
    auto popup = master->CloneInstantiate<GenericClassroomPopup>();
    popup->SetSceneNodeName("GenericClassroomPopup");
    // Tied to the caller's scope and not to the platform, so the box goes along with whatever
    // asked for it.
    popup->DependsOn(&scope);
    popup->SetData(title, message, button1Label, button2Label, std::move(onButton), true, hide2ndButton);
    HoldScreenWhileShown(*platform, popup);
    popup->Show();
    return popup;
}

// Without materials the next step runs at once. Otherwise it waits for a button, and closing the
// box leaves it undone.
void MaterialsListPopup::Show(Tech::Vexel::Scope& scope, const ClassroomLesson& lesson,
                              std::function<void()> next) {
    auto message = MaterialsSection::Message(lesson);
    if (!message) {
        if (next)
            next();
        return;
    }
    auto* platform = TeacherPlatform::Instance();
    // The digital choice needs a platform that lets the curriculum be selected, a lesson that can
    // be taught digitally, and that choice among those now set. If one is missing the box has a
    // single button.
    const bool offerDigital =
        platform && platform->Navigation && platform->Navigation->AllowCurriculumSelection &&
        lesson.HasDigitalOnlyOption() && HasChoice(platform->CurriculumChoice, CurriculumChoice::Digital);
    GenericClassroomPopup::Show(
        scope, Engine::Format(Client::Strings::Classroom::MaterialsListPopup::Title(), lesson.DisplayName),
        *message, Client::Strings::Classroom::MaterialsListPopup::YesLabel(),
        offerDigital ? Client::Strings::Classroom::MaterialsListPopup::NoLabel() : std::string(),
        [next](int index) {
            // The first button, index 0, sets the blended choice and the second the digital one.
            // It is set before the next step runs, so that step already finds it. The platform is
            // looked up again because it may have gone while the box stood open.
            if (auto* screen = TeacherPlatform::Instance())
                screen->SetCurriculumChoice(index != 0 ? CurriculumChoice::Digital
                                                       : CurriculumChoice::Blended);
            if (next)
                next();
        },
        false, !offerDigital);
}

// ---------------------------------------------------------------------------------------------
// Deleting the account

namespace {
// Weak, so a closed popup is not kept alive by being remembered.
Engine::Weak<TeacherPlatformDeleteAccountPopup>& TheDeletePopup() {
    static Engine::Weak<TeacherPlatformDeleteAccountPopup> current;
    return current;
}
} // namespace

TeacherPlatformDeleteAccountPopup::TeacherPlatformDeleteAccountPopup(Tech::Vexel::Scope& scope)
    : CloneableWrapper(scope) {}
TeacherPlatformDeleteAccountPopup::TeacherPlatformDeleteAccountPopup(
    const TeacherPlatformDeleteAccountPopup& other)
    : CloneableWrapper(other) {}
TeacherPlatformDeleteAccountPopup::~TeacherPlatformDeleteAccountPopup() = default;

std::optional<Tech::Vexel::Assets::AssetKey> TeacherPlatformDeleteAccountPopup::MouldKey() const {
    return Tech::Vexel::Assets::AssetKey(
        Client::Assets::Screens::TeacherPlatform::Common_::Popups::TeacherPlatformDeleteAccountPopup);
}

TeacherPlatformDeleteAccountPopup* TeacherPlatformDeleteAccountPopup::Current() {
    auto* current = TheDeletePopup().Get();
    return current && !current->IsDeleted() ? current : nullptr;
}

// Starts with the tick off and the delete button dead, so deleting takes two separate acts. The
// toggle is set without notice and before its handler is added, so the starting state causes no
// call.
void TeacherPlatformDeleteAccountPopup::PostInstantiate() {
    Physical::PostInstantiate();
    _layout = std::make_unique<Layout>(SceneNode());
    _layout->DeleteButton->SetInteractable(false);
    _layout->ConfirmationToggle->SetIsOnWithoutNotify(false);
    _layout->ConfirmationToggle->OnValueChanged.Add(this,
                                                    [this](bool on) { ConfirmationButtonValueChanged(on); });
    _layout->CloseButton->OnClick.Add(this, [this] { CloseWindow(); });
    _layout->CancelButton->OnClick.Add(this, [this] { CloseWindow(); });
    _layout->DeleteButton->OnClick.Add(this, [this] { DeleteButtonClicked(); });
    // The product may not be set up; the warning is then formatted with an empty name.
    const std::string product = Client::Config::WrenfoldApp::Product
                                    ? Client::Config::WrenfoldApp::Product->ProductName()
                                    : std::string();
    _layout->ConfirmationText->SetText(
        Engine::Format(Client::Strings::Settings::DeleteAccountWarning(), product));
    // Sets a button's text through its "Label" child and passes over a button that has none.
    auto label = [](Engine::UI::Button& button, const std::string& text) {
        if (auto* shown = button.Owner().Find("Label"))
            if (auto* uiText = shown->GetComponent<Engine::UI::UIText>())
                uiText->SetText(text);
    };
    label(*_layout->CancelButton, Client::Strings::Common::Cancel());
    label(*_layout->DeleteButton, Client::Strings::Settings::ConfirmDelete());
}

void TeacherPlatformDeleteAccountPopup::ConfirmationButtonValueChanged(bool on) {
    _layout->DeleteButton->SetInteractable(on);
}

bool TeacherPlatformDeleteAccountPopup::DeleteEnabled() const {
    return _layout->DeleteButton->IsInteractable();
}

// Withdraws consent before deleting, so a listener to the deletion reads a refusal.
void TeacherPlatformDeleteAccountPopup::CloseWindow() {
    _hasConsent = false;
    if (!IsDeleted())
        Delete();
}

// Consent is taken from the tick itself at this moment, not from the button having been pressed.
// It is stored before Delete, because the popup announces its end there and listeners may read the
// answer.
void TeacherPlatformDeleteAccountPopup::DeleteButtonClicked() {
    _hasConsent = _layout->ConfirmationToggle->IsOn();
    if (!IsDeleted())
        Delete();
}

// Returns null when the screen is not running, where the message box throws; callers must check.
Engine::Ref<TeacherPlatformDeleteAccountPopup>
TeacherPlatformDeleteAccountPopup::Create(Tech::Vexel::Scope& scope) {
    auto* platform = TeacherPlatform::Instance();
    auto* master = platform ? platform->FindMaster<TeacherPlatformDeleteAccountPopup>() : nullptr;
    if (!master)
        return nullptr;
    auto popup = master->CloneInstantiate<TeacherPlatformDeleteAccountPopup>();
    // Tied to the given scope below, so leaving that scope takes the question away as well.
    popup->SetSceneNodeName("TeacherPlatformDeleteAccountPopup");
    popup->DependsOn(&scope);
    TheDeletePopup() = Engine::Weak<TeacherPlatformDeleteAccountPopup>(popup.Get());
    HoldScreenWhileShown(*platform, popup);
    popup->Show();
    return popup;
}

// ---------------------------------------------------------------------------------------------
// The account

namespace {
Engine::Weak<AccountManagementPopup>& TheAccountPopup() {
    static Engine::Weak<AccountManagementPopup> current;
    return current;
}
} // namespace

AccountManagementPopup::AccountManagementPopup(Tech::Vexel::Scope& scope) : CloneableWrapper(scope) {}
AccountManagementPopup::AccountManagementPopup(const AccountManagementPopup& other)
    : CloneableWrapper(other) {}
AccountManagementPopup::~AccountManagementPopup() = default;

std::optional<Tech::Vexel::Assets::AssetKey> AccountManagementPopup::MouldKey() const {
    return Tech::Vexel::Assets::AssetKey(
        Client::Assets::Screens::TeacherPlatform::Common_::Moulds::AccountManagementPopup);
}

void AccountManagementPopup::PostInstantiate() {
    Physical::PostInstantiate();
    _layout = std::make_unique<Layout>(SceneNode());
    std::string name, email;
    if (auto* service = Tech::Fernwick::Fernwick::ClassroomService();
        service && service->Account && *service->Account) {
        // Reached only after the service, its account holder and the account in it have each been
        // tested.
        const auto& account = **service->Account;
        name = account.Name.value_or("");
        email = account.UserName.value_or("");
    }
    // A guest signed in with nothing: the popup says what a guest has no account for.
    _forGuest = name.empty() && email.empty();
    // Either a name or an address makes this a real account: with an address alone the name line
    // stays empty and the guest note hidden. The address line and the note exclude each other.
    _layout->UserName->SetText(_forGuest ? Client::Strings::Settings::GuestTeacher() : name);
    _layout->Email->SetText(email);
    _layout->Email->Owner().SetActive(!_forGuest);
    _layout->GuestNote->Owner().SetActive(_forGuest);
    _layout->Password->Owner().SetActive(false);
    _layout->ManageSchoolButton->Owner().SetActive(false);
    _layout->ManageSchoolButton->OnClick.Add(this, [this] { ManageSchool(); });
    _layout->ChangePasswordButton->Owner().SetActive(false);
    _layout->CloseWindowButton->OnClick.Add(this, [this] { Hide(); });
    ToggleVideoQualityVisibility(false);
}

void AccountManagementPopup::ToggleVideoQualityVisibility(bool enabled) {
    _layout->VideoQualitySceneNode->SetActive(enabled);
}

// Hides the popup before navigating, so it does not stand over the section that opens.
void AccountManagementPopup::ManageSchool() {
    Hide();
    if (auto* platform = TeacherPlatform::Instance(); platform && platform->Navigation)
        platform->Navigation->NavigateTo(
            Engine::New<NavigationPackage>(Section::AdminSection, std::string(), "AdminSection"), true, true);
}

// Also asks IsHidden, because this popup is closed by hiding and lives on afterwards.
AccountManagementPopup* AccountManagementPopup::Current() {
    auto* current = TheAccountPopup().Get();
    return current && !current->IsDeleted() && !current->IsHidden() ? current : nullptr;
}

// Makes a new popup on each call and returns null without a running screen.
Engine::Ref<AccountManagementPopup> AccountManagementPopup::Create() {
    auto* platform = TeacherPlatform::Instance();
    auto* master = platform ? platform->FindMaster<AccountManagementPopup>() : nullptr;
    if (!master)
        return nullptr;
    auto popup = master->CloneInstantiate<AccountManagementPopup>();
    popup->SetSceneNodeName("AccountManagementPopup");
    popup->SetCorrectParent();
    popup->DependsOn(platform);
    TheAccountPopup() = Engine::Weak<AccountManagementPopup>(popup.Get());
    // The screen is held while the popup shows: until it has been hidden.
    auto shown = Engine::New<Tech::Flow::Transient>("AccountManagementPopupShown");
    // This separate transient stands for the time on screen. The popup cannot do so itself, since
    // hiding does not delete it and the screen would stay held. Tied to the popup, it also ends if
    // the popup is deleted without being hidden.
    shown->DependsOn(popup.Get());
    // Weak, so the handler stored in the popup does not keep the transient alive, and a second
    // hiding finds nothing left to delete.
    popup->Hidden.Add(shown.Get(), [hold = Engine::Weak<Tech::Flow::Transient>(shown.Get())] {
        if (auto* alive = hold.Get(); alive && !alive->IsDeleted())
            alive->Delete();
    });
    HoldScreenWhileShown(*platform, shown);
    popup->Show();
    return popup;
}

// ---------------------------------------------------------------------------------------------
// A pupil's sign-in

namespace {
Engine::Weak<ConnectPopup>& TheConnectPopup() {
    static Engine::Weak<ConnectPopup> current;
    return current;
}
} // namespace

ConnectPopup::ConnectPopup(Tech::Vexel::Scope& scope) : CloneableWrapper(scope) {}
ConnectPopup::ConnectPopup(const ConnectPopup& other) : CloneableWrapper(other) {}
ConnectPopup::~ConnectPopup() = default;

std::optional<Tech::Vexel::Assets::AssetKey> ConnectPopup::MouldKey() const {
    return Tech::Vexel::Assets::AssetKey(
        Client::Assets::Screens::TeacherPlatform::InspectClass_::Popups::ConnectPopup);
}

// Starts with name, passkey and code blank, so the mould's own texts are not taken for a pupil's
// sign-in while the reply is awaited.
void ConnectPopup::PostInstantiate() {
    Physical::PostInstantiate();
    _layout = std::make_unique<Layout>(SceneNode());
    _layout->UserNameText->SetText("");
    _layout->PasswordText->SetText("");
    _layout->QRImage->Owner().SetActive(false);
    // Nothing to copy until the store has given the sign-in.
    _layout->CopyToClipboardButton->Owner().SetActive(false);
    _layout->CopyToClipboardButton->OnClick.Add(this, [this] { CopyToClipboard(); });
    _layout->CloseButton->OnClick.Add(this, [this] { Close(); });
}

std::string ConnectPopup::ClipboardText(const std::string& userName, const std::string& passKey) {
    std::string format = Client::Strings::InspectClass::Connect::Clipboard::Format();
#ifdef _WIN32
    // Windows expects a carriage return before each line feed. The search goes on two characters
    // further, behind the pair just written; from the same place it would find the same line feed
    // again and never end.
    for (size_t at = format.find('\n'); at != std::string::npos; at = format.find('\n', at + 2))
        format.replace(at, 1, "\r\n");
#endif
    return Engine::Format(format, userName, passKey);
}

// Adds the English name in brackets when it says something new: "Li Na" with "Lina" gives "Li Na
// (Lina)". With an English name alone, that one stands in for the name and is not repeated; with
// neither the result is empty.
std::string ConnectPopup::ShownName(const Student& student) {
    const auto name = student.Name.value_or(student.EnglishName.value_or(""));
    const auto english = student.EnglishName.value_or("");
    return english.empty() || english == name ? name : name + " (" + english + ")";
}

// Shows the popup at once with the pupil's name and lets the sign-in follow when the store has
// answered.
Engine::Ref<ConnectPopup> ConnectPopup::Create(const Student& student) {
    auto* platform = TeacherPlatform::Instance();
    auto* master = platform ? platform->FindMaster<ConnectPopup>() : nullptr;
    if (!master)
        return nullptr;
    auto popup = master->CloneInstantiate<ConnectPopup>();
    popup->SetSceneNodeName("ConnectPopup");
    popup->SetCorrectParent();
    popup->DependsOn(platform);
    popup->_layout->FullName->SetText(ShownName(student));
    // The coroutine runs on the popup itself, so it does not go on without the popup whose fields
    // it fills.
    popup->NewCoroutine(&ConnectPopup::FetchAccount, popup.Get(), student);
    TheConnectPopup() = Engine::Weak<ConnectPopup>(popup.Get());
    HoldScreenWhileShown(*platform, popup);
    popup->Show();
    return popup;
}

ConnectPopup* ConnectPopup::Current() {
    auto* current = TheConnectPopup().Get();
    return current && !current->IsDeleted() ? current : nullptr;
}

// The pupil is taken by value, because the caller's object may be gone by the time the coroutine
// resumes.
Routine ConnectPopup::FetchAccount(Student student) {
    auto* service = Tech::Fernwick::Fernwick::ClassroomService();
    if (!service || !service->SelectedClass)
        co_return;
    auto reply = service->SelectedClass->GetStudentAccount(student.Id);
    co_yield reply;
    // Tests in this order since each step needs the one before: a value must have come before its
    // success can be asked, and success before the result. On failure a warning is reported and
    // the popup stays open with the name alone.
    if (!reply->Available() || !reply->Value().Success() || !reply->Value().Result) {
        Engine::Diagnostics::Report(
            Engine::Severity::Warning, "ConnectPopup",
            "The sign-in of a pupil could not be had: " +
                (reply->Available() ? reply->Value().Error.value_or("no reply") : std::string("no reply")));
        co_return;
    }
    ShowAccount(*reply->Value().Result);
}

// Fills in the sign-in only if both halves are there; otherwise the popup stays as it was, without
// a copy button.
void ConnectPopup::ShowAccount(const StudentAccount& account) {
    const auto userName = account.UserName.value_or("");
    const auto passKey = account.PassKey.value_or("");
    if (userName.empty() || passKey.empty())
        return;
    // Stored only after both values were found, which is what lets CopyToClipboard dereference
    // them without asking again.
    _account = account;
    // Each on its line of the copied text, which names them in the interface's language.
    const auto text =
        Engine::Format(Client::Strings::InspectClass::Connect::Clipboard::Format(), userName, passKey);
    const auto lineEnd = text.find('\n');
    // Splits the formatted text only when it has exactly one line break, one line for each field.
    // With none, or with two or more, the halves could not be told apart and the bare values are
    // shown. The text is formatted without the Windows line ends, so no carriage return is left on
    // the first line.
    const bool twoLines = lineEnd != std::string::npos && text.find('\n', lineEnd + 1) == std::string::npos;
    _layout->UserNameText->SetText(twoLines ? text.substr(0, lineEnd) : userName);
    _layout->PasswordText->SetText(twoLines ? text.substr(lineEnd + 1) : passKey);
    // The code carries the same text as the clipboard. If no texture can be made the image stays
    // hidden, while the texts and the copy button still work.
    if (auto code = Client::UiExtensions::QrTexture(ClipboardText(userName, passKey))) {
        _layout->QRImage->SetTexture(code);
        _layout->QRImage->Owner().SetActive(true);
    }
    _layout->CopyToClipboardButton->Owner().SetActive(true);
}

// Does nothing before the account has arrived, also when called other than by the button.
void ConnectPopup::CopyToClipboard() {
    if (!_account)
        return;
    Client::Clipboard::Clipboard::SetText(ClipboardText(*_account->UserName, *_account->PassKey));
    Notification::ShowNotification(Client::Strings::InspectClass::Connect::Copied());
}

void ConnectPopup::Close() {
    if (!IsDeleted())
        Delete();
}

// Opens the lesson through the pre-lesson popup. A second tap while that popup stands is ignored,
// so two popups never ask about the same start.
void LessonStarter::Start(Tech::Vexel::Scope& scope, const Engine::Ref<ClassroomLesson>& lesson) {
    auto* platform = TeacherPlatform::Instance();
    if (!platform)
        return;
    // Back to the defaults before each start, because the popup writes these settings only when it
    // has a sync section.
    platform->DataSyncSettings.Reset();
    if (scope.IsDeleted() || PreLessonPopup::Current())
        return;
    // The teacher may take any time to answer, so the scope is held weakly and tested again when
    // the answer comes; if it has gone the lesson is not opened. The lesson itself is held
    // strongly, as the package needs it then.
    Engine::Weak<Tech::Vexel::Scope> weak(&scope);
    PreLessonPopup::Show(lesson, [weak, lesson] {
        auto* alive = weak.Get();
        auto* screen = TeacherPlatform::Instance();
        if (!alive || alive->IsDeleted() || !screen)
            return;
        auto package =
            Engine::New<NavigationPackage>(Section::PlayLessons, lesson->DisplayName, lesson->GetId());
        package->Lesson = lesson;
        screen->Navigation->NavigateTo(package, false, true);
    });
}

namespace {
// Plays a loose list without a lesson. The package's Lesson stays unset, so PlayLessons takes the
// activities from the package, keeps no record and posts nothing to the class's history.
void PlayActivities(std::vector<Engine::Ref<ClassroomActivity>> activities,
                    const std::string& analyticsName) {
    auto* screen = TeacherPlatform::Instance();
    if (!screen || !screen->Navigation)
        return;
    auto package = Engine::New<NavigationPackage>(Section::PlayLessons, analyticsName, analyticsName);
    package->Activities = std::move(activities);
    screen->Navigation->NavigateTo(package, false, true);
}
} // namespace

// Goes straight to the player, with no pre-lesson popup; the list is copied, so the caller's own
// stays unchanged.
void LessonStarter::Start(const std::vector<Engine::Ref<ClassroomActivity>>& activities) {
    PlayActivities(activities, "CustomActivityList");
}

// Joins the name and the data source's id with slashes: an activity "Counting" with id "a1" gives
// "Library/Counting/a1". Without a contract or an id the last part is empty but its slash stays,
// so the name keeps three parts.
std::string LessonStarter::LibraryAnalyticsName(const ClassroomActivity& activity) {
    auto id = activity.ActivityDataContract ? activity.ActivityDataContract->DatasourceID() : std::nullopt;
    return "Library/" + activity.Name + "/" + (id ? id->ToString() : std::string());
}

// A list of one: the activity plays alone and is followed by the end screen. Null is ignored.
void LessonStarter::StartLibraryActivity(const Engine::Ref<ClassroomActivity>& activity) {
    if (activity)
        PlayActivities({activity}, LibraryAnalyticsName(*activity));
}

} // namespace Client::Teacher::Platform
