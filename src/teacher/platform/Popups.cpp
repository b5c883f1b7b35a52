#include "teacher/platform/Popups.h"

#include "teacher/platform/TeacherPlatform.h"

#include "assets/Screens.h"
#include "layouts/TeacherPlatformClassesAndSettings.h"
#include "layouts/TeacherPlatformCommon.h"
#include "layouts/TeacherPlatformScene.h"
#include "localisation/Strings.h"

#include "app/widgets/TeacherDashboardButton.h"
#include "app/widgets/TeacherDashboardText.h"

#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIText.h"

#include <algorithm>

namespace Client::Teacher::Platform {

namespace {
std::vector<Engine::Weak<BasePopup>>& TheStack() {
    static std::vector<Engine::Weak<BasePopup>> stack;
    return stack;
}
Engine::Weak<PreLessonPopup>& TheCurrentPreLesson() {
    static Engine::Weak<PreLessonPopup> current;
    return current;
}
} // namespace

// ---------------------------------------------------------------------------------------------
// The stack

BasePopup::~BasePopup() = default;

const std::vector<Engine::Weak<BasePopup>>& BasePopup::Stack() {
    auto& stack = TheStack();
    std::erase_if(
        stack, [](const Engine::Weak<BasePopup>& popup) { return !popup.Get() || popup.Get()->IsDeleted(); });
    return stack;
}

BasePopup* BasePopup::Front() {
    const auto& stack = Stack();
    return stack.empty() ? nullptr : stack.back().Get();
}

void BasePopup::OnConstructed() {
    Physical::OnConstructed();
    Deleted.Add(this, [this](Tech::Flow::Transient&) { RemoveFromStack(); });
}

void BasePopup::PushOnStack() {
    if (_stacked)
        return;
    _stacked = true;
    auto& stack = TheStack();
    if (auto* front = Front())
        front->SceneNode().SetActive(false);
    stack.emplace_back(this);
    // Popups stand in the highlight container, above the dimming blocker of the screen.
    if (auto* platform = TeacherPlatform::Instance())
        if (auto* container = platform->PopupsContainer())
            SetParentAndReset(*container);
    SceneNode().SetActive(true);
}

void BasePopup::RemoveFromStack() {
    // This popup goes, wherever it stands and only once; the one beneath a front popup comes back.
    if (!_stacked)
        return;
    _stacked = false;
    auto& stack = TheStack();
    const bool wasFront = !stack.empty() && stack.back().Get() == this;
    std::erase_if(stack, [this](const Engine::Weak<BasePopup>& popup) { return popup.Get() == this; });
    if (wasFront)
        if (auto* front = Front(); front && front->HasSceneNode())
            front->SceneNode().SetActive(true);
}

// ---------------------------------------------------------------------------------------------
// The confirmation

TPConfirmationPopup::TPConfirmationPopup(Tech::Vexel::Scope& scope) : CloneableWrapper(scope) {}
TPConfirmationPopup::TPConfirmationPopup(const TPConfirmationPopup& other) : CloneableWrapper(other) {}
TPConfirmationPopup::~TPConfirmationPopup() = default;

std::optional<Tech::Vexel::Assets::AssetKey> TPConfirmationPopup::MouldKey() const {
    return Tech::Vexel::Assets::AssetKey(
        Client::Assets::Screens::TeacherPlatform::Common_::Moulds::TPConfirmationPopup);
}

void TPConfirmationPopup::PostInstantiate() {
    Physical::PostInstantiate();
    _layout = std::make_unique<Layout>(SceneNode());
    _layout->ConfirmButton->OnClick.Add(this, [this] { Answer(true); });
    _layout->CancelButton->OnClick.Add(this, [this] { Answer(false); });
    Deleted.Add(this, [this](Tech::Flow::Transient&) {
        // A popup that goes without an answer says no.
        if (auto answer = std::exchange(_onConfirmed, nullptr))
            answer(false);
    });
}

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
    auto* platform = TeacherPlatform::Instance();
    auto* master = platform ? platform->FindMaster<TPConfirmationPopup>() : nullptr;
    if (!master)
        throw Engine::InvalidOperationError("The teacher's screen cannot ask \"" + body +
                                            "\": it is not running");
    auto popup = master->CloneInstantiate<TPConfirmationPopup>();
    popup->SetSceneNodeName("TPConfirmationPopup");
    popup->PushOnStack();
    auto& layout = *popup->_layout;
    // The screen behind stays in sight, dimmed.
    if (auto* dim = layout.BlockInput->GetComponent<Engine::UI::Image>())
        dim->CrossFadeAlpha(0.4f, 0, true);
    layout.TopPanel->SetActive(!title.empty());
    layout.TitleText->SetText(title);
    layout.BodyText->SetText(body);
    layout.ConfirmButtonText->SetText(
        confirmText.empty() ? Client::Strings::Options::LogoutConfirmation::Yes() : confirmText);
    layout.CancelButtonText->SetText(cancelText.empty() ? Client::Strings::Options::LogoutConfirmation::No()
                                                        : cancelText);
    layout.CancelButton->Owner().SetActive(shouldShowCancelButton);
    popup->_onConfirmed = std::move(onConfirmed);
    popup->DependsOn(platform);
    return popup;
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

PreLessonPopup* PreLessonPopup::Current() {
    auto* current = TheCurrentPreLesson().Get();
    return current && !current->IsDeleted() ? current : nullptr;
}

bool PreLessonPopup::HasContent(const ClassroomLesson& lesson, bool hasClass) {
    if (hasClass || !lesson.GetMaterialList().empty())
        return true;
    return std::any_of(lesson.DigitalActivities.begin(), lesson.DigitalActivities.end(),
                       [](const auto& activity) { return activity && activity->IsDigitalActivity; });
}

void PreLessonPopup::PostInstantiate() {
    Physical::PostInstantiate();
    _layout = std::make_unique<Layout>(SceneNode());
    _layout->StartButton->OnClick.Add(this, [this] { Start(); });
    _layout->CloseButton->OnClick.Add(this, [this] { Close(); });
    if (auto* label = _layout->StartButton->Owner().Find("Label"))
        if (auto* text = label->GetComponent<Engine::UI::UIText>())
            text->SetText(Client::Strings::LessonPreview::Start());
}

void PreLessonPopup::Fill(const ClassroomLesson& lesson) {
    _layout->TitleText->SetText(lesson.FullDisplayName.empty() ? lesson.DisplayName : lesson.FullDisplayName);
    _layout->DescriptionText->SetText(lesson.GetDescription());
    std::string materials;
    for (const auto& item : lesson.GetMaterialList())
        materials += (materials.empty() ? "" : ", ") + item;
    auto* materialsText = SceneNode().Find("ContentScrollView/Viewport/Content/Materials");
    auto* activitiesText = SceneNode().Find("ContentScrollView/Viewport/Content/Activities");
    if (materialsText)
        if (auto* text = materialsText->GetComponent<Engine::UI::UIText>())
            text->SetText(materials.empty()
                              ? std::string()
                              : Client::Strings::Classroom::PreLesson::Materials() + ": " + materials);
    std::string activities;
    int index = 0;
    for (const auto& activity : lesson.DigitalActivities)
        if (activity)
            activities += std::to_string(++index) + ". " + activity->GetFormattedTitle() + "\n";
    if (activitiesText)
        if (auto* text = activitiesText->GetComponent<Engine::UI::UIText>())
            text->SetText(activities);
    // The list never takes more than its share of the screen.
    if (auto* platform = TeacherPlatform::Instance(); platform && platform->SceneLayout)
        if (auto* list = _layout->ContentScrollViewRect.Get()) {
            auto& canvas =
                static_cast<Engine::UI::RectTransform&>(platform->SceneLayout->Canvas->GetTransform());
            const float limit = MaxListShare * canvas.GetRect().height;
            if (list->GetRect().height > limit) {
                auto size = list->SizeDelta();
                size.y -= list->GetRect().height - limit;
                list->SetSizeDelta(size);
            }
        }
}

void PreLessonPopup::Show(const Engine::Ref<ClassroomLesson>& lesson, std::function<void()> onStart) {
    auto* platform = TeacherPlatform::Instance();
    if (!platform || !lesson)
        return;
    if (!HasContent(*lesson, TeacherPlatform::CurrentClass().has_value())) {
        onStart();
        return;
    }
    auto* master = platform->FindMaster<PreLessonPopup>();
    if (!master)
        throw Engine::InvalidOperationError("The teacher's screen has no pre-lesson popup");
    auto popup = master->CloneInstantiate<PreLessonPopup>();
    popup->SetSceneNodeName("PreLessonPopup");
    popup->DependsOn(platform);
    popup->PushOnStack();
    popup->Fill(*lesson);
    popup->_onStart = std::move(onStart);
    TheCurrentPreLesson() = Engine::Weak<PreLessonPopup>(popup.Get());
    platform->Banner->BlockingInput = true;
    platform->BlockNonPopupAndPanelInput(popup);
    popup->Deleted.Add([](Tech::Flow::Transient&) {
        if (auto* alive = TeacherPlatform::Instance(); alive && alive->Banner)
            alive->Banner->BlockingInput = false;
    });
}

void PreLessonPopup::Start() {
    auto start = std::exchange(_onStart, nullptr);
    Close();
    if (start)
        start();
}

void PreLessonPopup::Close() {
    if (!IsDeleted())
        Delete();
}

void LessonStarter::Start(Tech::Vexel::Scope& scope, const Engine::Ref<ClassroomLesson>& lesson) {
    auto* platform = TeacherPlatform::Instance();
    if (!platform)
        return;
    platform->DataSyncSettings.Reset();
    if (scope.IsDeleted() || PreLessonPopup::Current())
        return;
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

} // namespace Client::Teacher::Platform
