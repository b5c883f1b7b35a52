#pragma once

#include "teacher/curriculum/CurriculumCourse.h"

#include "services/models/ClassroomModels.h"

#include "framework/flow/Routine.h"
#include "framework/scene/Physical.h"

#include "engine/core/Event.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Client::Layouts::Screens::TeacherPlatform {
namespace Common::Moulds::TPConfirmationPopup {
class TPConfirmationPopupLayout;
}
namespace PreLessonPopup::PreLessonConfirmationPopup {
class PreLessonConfirmationPopupLayout;
}
namespace PreLessonPopup::MaterialsSection {
class MaterialsSectionLayout;
}
namespace PreLessonPopup::SyncSection {
class SyncSectionLayout;
}
namespace PreLessonPopup::ListSpacer {
class ListSpacerLayout;
}
namespace Lessons::ActivityPreview {
class ActivityPreviewLayout;
}
namespace Common::Popups::GenericClassroomPopup {
class GenericClassroomPopupLayout;
}
namespace Common::Popups::TeacherPlatformDeleteAccountPopup {
class TeacherPlatformDeleteAccountPopupLayout;
}
namespace Common::Moulds::AccountManagementPopup {
class AccountManagementPopupLayout;
}
namespace InspectClass::Popups::ConnectPopup {
class ConnectPopupLayout;
}
} // namespace Client::Layouts::Screens::TeacherPlatform

namespace Client::UIs {
class ToggleSwitch;
class ResizablePopupProperty;
} // namespace Client::UIs
namespace Client::Activities {
class Automatable;
}
namespace GameWorld::Learning::Assets {
class IconLoader;
}

namespace Client::Teacher::Platform {

/// A modal window of the teacher's screen. Popups stand on one stack: the newest is in front,
/// lifted above the screen's dimming overlay, and the others wait beneath it. Taking one away,
/// wherever it stands, takes that popup alone off the stack and brings the nearest one beneath
/// that is not hidden back to the front.
class BasePopup : public Tech::Vexel::Physical {
public:
    using Physical::Physical;
    ~BasePopup() override;

    static constexpr float OpenSeconds = 0.25f;
    static constexpr float SettleSeconds = 0.1f;
    static constexpr float CloseSeconds = 0.25f;

    /// Raised once a hide has shrunk the popup away.
    Engine::Event<> Hidden;

    /// The popups shown and not yet deleted, the front one last.
    static const std::vector<Engine::Weak<BasePopup>>& PopupStack();
    static BasePopup* Front();

    /// Puts an instantiated popup in front: the one in front before goes beneath the overlay,
    /// this one is lifted over it and grows open.
    void Show();
    /// Shrinks the popup away without taking it off the stack; it is not brought back to the
    /// front while hidden.
    void Hide();
    bool IsHidden() const { return _hidden; }

protected:
    void OnConstructed() override;
    /// Parents the popup in the platform's popups container, where it waits when not in front.
    void SetCorrectParent();

private:
    void RemoveFromStack();
    Tech::Flow::Routine Open();
    bool _stacked = false;
    bool _hidden = false;
    Engine::Ref<Tech::Flow::Coroutine> _animation;
};

/// The teacher's yes-or-no question.
class TPConfirmationPopup : public Tech::Vexel::CloneableWrapper<TPConfirmationPopup, BasePopup> {
public:
    using Layout = Client::Layouts::Screens::TeacherPlatform::Common::Moulds::TPConfirmationPopup::
        TPConfirmationPopupLayout;
    explicit TPConfirmationPopup(Tech::Vexel::Scope& scope);
    TPConfirmationPopup(const TPConfirmationPopup& other);
    ~TPConfirmationPopup() override;

    std::optional<Tech::Vexel::Assets::AssetKey> MouldKey() const override;

    /// Clones the master of the platform and asks; `onConfirmed` hears the answer once, false
    /// when the popup goes without one. Empty texts take the defaults.
    static Engine::Ref<TPConfirmationPopup>
    ShowConfirmation(const std::string& title, const std::string& body, const std::string& confirmText,
                     const std::string& cancelText, std::function<void(bool)> onConfirmed,
                     bool shouldShowCancelButton);
    /// Fills this popup and puts it in front on the teacher's screen. Without a title the body
    /// stands alone in the middle; empty button texts read "Confirm" and "Cancel", and without
    /// the cancel button only the confirm button stands.
    void DisplayPopup(const std::string& title, const std::string& body, const std::string& confirmText,
                      const std::string& cancelText, std::function<void(bool)> confirm,
                      bool shouldShowCancelButton);
    void Answer(bool confirmed);
    /// Whether the dimming behind the window catches taps.
    bool BlockInput() const;
    const Layout& GetLayout() const { return *_layout; }

protected:
    void PostInstantiate() override;

private:
    std::unique_ptr<Layout> _layout;
    std::unique_ptr<Client::Activities::Automatable> _automatable;
    std::unique_ptr<Client::UIs::ResizablePopupProperty> _resizableProperty;
    std::function<void(bool)> _onConfirmed;
};

/// The pre-lesson list's section of the things to have ready.
class MaterialsSection : public Tech::Vexel::CloneableWrapper<MaterialsSection, Tech::Vexel::Physical> {
public:
    using Layout =
        Client::Layouts::Screens::TeacherPlatform::PreLessonPopup::MaterialsSection::MaterialsSectionLayout;
    explicit MaterialsSection(Tech::Vexel::Scope& scope);
    MaterialsSection(const MaterialsSection& other);
    ~MaterialsSection() override;
    std::optional<Tech::Vexel::Assets::AssetKey> MouldKey() const override;
    void SetContent(const std::string& content);
    /// The localised question followed by a bulleted line for each material that is not empty;
    /// nothing when there is no such material.
    static std::optional<std::string> Message(const ClassroomLesson& lesson);

protected:
    void PostInstantiate() override;

private:
    std::unique_ptr<Layout> _layout;
};

/// The pre-lesson list's switches of what the lesson's results do for the class. Each choice
/// is kept between lessons and runs.
class DataSyncSection : public Tech::Vexel::CloneableWrapper<DataSyncSection, Tech::Vexel::Physical> {
public:
    using Layout = Client::Layouts::Screens::TeacherPlatform::PreLessonPopup::SyncSection::SyncSectionLayout;
    static constexpr bool DefaultToggleSetting = false;
    static constexpr const char* PushToLjKey = "PLP_PushToLJ";
    static constexpr const char* UpdateSchedulerKey = "PLP_UpdateScheduler";
    explicit DataSyncSection(Tech::Vexel::Scope& scope);
    DataSyncSection(const DataSyncSection& other);
    ~DataSyncSection() override;
    std::optional<Tech::Vexel::Assets::AssetKey> MouldKey() const override;

    static bool PushLjData();
    static void SetPushLjData(bool value);
    static bool UpdateScheduler();
    static void SetUpdateScheduler(bool value);
    /// Whether the plan switch is offered for `lesson`: a lesson of the class's plan started from
    /// the class's page.
    static bool OffersScheduler(const ClassroomLesson& lesson);
    /// Hides the plan switch, and turns its choice off, unless it is offered for `lesson`.
    void Initialise(const ClassroomLesson& lesson);
    Client::UIs::ToggleSwitch* LearningJourneySwitch() const { return _ljSwitch.Get(); }

protected:
    void PostInstantiate() override;

private:
    std::unique_ptr<Layout> _layout;
    Engine::Ref<Client::UIs::ToggleSwitch> _ljSwitch, _schedulerSwitch;
};

/// A gap between two sections of the pre-lesson list.
class ListSpacer : public Tech::Vexel::CloneableWrapper<ListSpacer, Tech::Vexel::Physical> {
public:
    using Layout = Client::Layouts::Screens::TeacherPlatform::PreLessonPopup::ListSpacer::ListSpacerLayout;
    explicit ListSpacer(Tech::Vexel::Scope& scope);
    ListSpacer(const ListSpacer& other);
    ~ListSpacer() override;
    std::optional<Tech::Vexel::Assets::AssetKey> MouldKey() const override;
    void SetHeight(float height);
    void SetWidth(float width);
    void SetSizeDelta(float width, float height);

protected:
    void PostInstantiate() override;

private:
    std::unique_ptr<Layout> _layout;
};

/// One activity of a lesson as a row that opens to show its aim and materials.
class ActivityPreview : public Tech::Vexel::CloneableWrapper<ActivityPreview, Tech::Vexel::Physical> {
public:
    using Layout = Client::Layouts::Screens::TeacherPlatform::Lessons::ActivityPreview::ActivityPreviewLayout;
    static constexpr float CollapsedHeight = 90;
    static constexpr float ExpandedHeight = 300;
    explicit ActivityPreview(Tech::Vexel::Scope& scope);
    ActivityPreview(const ActivityPreview& other);
    ~ActivityPreview() override;
    std::optional<Tech::Vexel::Assets::AssetKey> MouldKey() const override;

    /// Raised when the row opens or closes.
    Engine::Event<> OnCollapseCalled;
    void SetData(const ClassroomActivity& activity, const ClassroomLesson& lesson);
    /// Names the row and its heading, "NAME" and "NAME-Heading".
    void SetRowName(const std::string& name);
    void SetCollapse(bool collapsed);
    bool Collapsed() const { return _collapsed; }

protected:
    void PostInstantiate() override;

private:
    std::unique_ptr<Layout> _layout;
    Engine::Ref<GameWorld::Learning::Assets::IconLoader> _icon;
    bool _collapsed = true;
};

/// Before a lesson: its title and description, and in one list that scrolls the materials to
/// prepare, what the results do for the class and a row for each of its games, with the button
/// that starts it. A lesson with none of the three starts at once.
class PreLessonPopup : public Tech::Vexel::CloneableWrapper<PreLessonPopup, BasePopup> {
public:
    using Layout = Client::Layouts::Screens::TeacherPlatform::PreLessonPopup::PreLessonConfirmationPopup::
        PreLessonConfirmationPopupLayout;
    explicit PreLessonPopup(Tech::Vexel::Scope& scope);
    PreLessonPopup(const PreLessonPopup& other);
    ~PreLessonPopup() override;

    std::optional<Tech::Vexel::Assets::AssetKey> MouldKey() const override;

    using BasePopup::Show;
    static PreLessonPopup* Current();
    /// Whether the popup has anything to show for `lesson`: materials, a class to sync, or a
    /// digital activity to preview when the account shows them.
    static bool HasContent(const ClassroomLesson& lesson, bool hasClass, bool hasOverview);
    /// Shows the popup for `lesson`, or calls `onStart` at once when it has nothing to show.
    static void Show(const Engine::Ref<ClassroomLesson>& lesson, std::function<void()> onStart);
    /// The height of the list, at most this share of the canvas's.
    static constexpr float MaxScrollHeight = 0.7f;
    static constexpr float SpaceBelowMaterials = 20;
    static constexpr float SpaceBelowSync = 20;
    /// The title, description and start button stand above the list.
    static constexpr float HeightAboveList = 330;
    /// Below the list the panel's stitched line runs, up to 73 units high at the popup's tallest.
    static constexpr float SpaceBelowList = 90;
    /// Keeps the data-sync choices, then starts the lesson.
    void Start();
    void Close();
    DataSyncSection* SyncSection() const { return _dataSyncSection.Get(); }
    /// The list's height as a share of the canvas's.
    float ListShare() const;
    const std::vector<Engine::Ref<ActivityPreview>>& Previews() const { return _previews; }

protected:
    void PostInstantiate() override;

private:
    void SetData(const ClassroomLesson& lesson);
    /// Adds the sections that apply, in order; false when none does.
    bool CreateSections(const ClassroomLesson& lesson);
    bool TryCreateMaterialsSection(const ClassroomLesson& lesson);
    bool TryCreateSyncSection(const ClassroomLesson& lesson);
    bool TryCreateOverviews(const ClassroomLesson& lesson);
    void CreateSpacer(Engine::SceneObject& parent, float height);
    Tech::Flow::Routine AdjustScrollSize();
    void RebuildContent();

    std::unique_ptr<Layout> _layout;
    std::function<void()> _onStart;
    Engine::Ref<MaterialsSection> _materialsSection;
    Engine::Ref<DataSyncSection> _dataSyncSection;
    std::vector<Engine::Ref<ListSpacer>> _spacers;
    std::vector<Engine::Ref<ActivityPreview>> _previews;
};

/// The classroom's message box: a title, a message and one or two buttons. It closes after
/// either button, which answers 0 for the first and 1 for the second; its cross closes it
/// without an answer.
class GenericClassroomPopup : public Tech::Vexel::CloneableWrapper<GenericClassroomPopup, BasePopup> {
public:
    using Layout = Client::Layouts::Screens::TeacherPlatform::Common::Popups::GenericClassroomPopup::
        GenericClassroomPopupLayout;
    explicit GenericClassroomPopup(Tech::Vexel::Scope& scope);
    GenericClassroomPopup(const GenericClassroomPopup& other);
    ~GenericClassroomPopup() override;
    std::optional<Tech::Vexel::Assets::AssetKey> MouldKey() const override;

    using BasePopup::Show;
    /// Clones the platform's master into `scope` and shows it over the dimmed screen. Empty
    /// labels take "OK" and "Cancel". The popup closes after a button whatever
    /// `closeAfterButtonPressed` says.
    static Engine::Ref<GenericClassroomPopup>
    Show(Tech::Vexel::Scope& scope, const std::string& title, const std::string& message,
         const std::string& button1Label, const std::string& button2Label, std::function<void(int)> onButton,
         bool closeAfterButtonPressed, bool hide2ndButton);
    void SetData(const std::string& title, const std::string& message, const std::string& button1Label,
                 const std::string& button2Label, std::function<void(int)> onButton,
                 bool closeAfterButtonPressed, bool hide2ndButton);
    const Layout& GetLayout() const { return *_layout; }

protected:
    void PostInstantiate() override;

private:
    void Pressed(int index);

    std::unique_ptr<Layout> _layout;
    std::function<void(int)> _onButton;
    bool _closeAfterButtonPressed = true;
};

/// Before a lesson with things to prepare: the list of them, and for a lesson that also plays as
/// a digital one, the choice of playing it that way.
struct MaterialsListPopup {
    /// `next` runs at once when the lesson lists nothing to prepare, otherwise after the answer.
    static void Show(Tech::Vexel::Scope& scope, const ClassroomLesson& lesson, std::function<void()> next);
};

/// The teacher's consent to delete the account: the delete button works only while the box is
/// ticked. Whoever shows it reads `HasConsent` once it has gone.
class TeacherPlatformDeleteAccountPopup
    : public Tech::Vexel::CloneableWrapper<TeacherPlatformDeleteAccountPopup, BasePopup> {
public:
    using Layout = Client::Layouts::Screens::TeacherPlatform::Common::Popups::
        TeacherPlatformDeleteAccountPopup::TeacherPlatformDeleteAccountPopupLayout;
    explicit TeacherPlatformDeleteAccountPopup(Tech::Vexel::Scope& scope);
    TeacherPlatformDeleteAccountPopup(const TeacherPlatformDeleteAccountPopup& other);
    ~TeacherPlatformDeleteAccountPopup() override;
    std::optional<Tech::Vexel::Assets::AssetKey> MouldKey() const override;

    /// Clones the platform's master and shows it; none without a running screen.
    static Engine::Ref<TeacherPlatformDeleteAccountPopup> Create(Tech::Vexel::Scope& scope);
    static TeacherPlatformDeleteAccountPopup* Current();
    bool HasConsent() const { return _hasConsent; }
    /// Closes without consent.
    void CloseWindow();
    void DeleteButtonClicked();
    void ConfirmationButtonValueChanged(bool on);
    bool DeleteEnabled() const;

protected:
    void PostInstantiate() override;

private:
    std::unique_ptr<Layout> _layout;
    bool _hasConsent = false;
};

/// The teacher's account: the name and email address signed in with, or for a guest what a
/// guest has no account for. Its close button hides it; it stays until the screen goes.
class AccountManagementPopup : public Tech::Vexel::CloneableWrapper<AccountManagementPopup, BasePopup> {
public:
    using Layout = Client::Layouts::Screens::TeacherPlatform::Common::Moulds::AccountManagementPopup::
        AccountManagementPopupLayout;
    explicit AccountManagementPopup(Tech::Vexel::Scope& scope);
    AccountManagementPopup(const AccountManagementPopup& other);
    ~AccountManagementPopup() override;
    std::optional<Tech::Vexel::Assets::AssetKey> MouldKey() const override;

    /// Clones the platform's master and shows it over the dimmed screen; none without a running
    /// screen.
    static Engine::Ref<AccountManagementPopup> Create();
    /// The one that shows, if one does.
    static AccountManagementPopup* Current();
    void ToggleVideoQualityVisibility(bool enabled);
    /// Hides the popup and asks for the school's management, which this edition has no section for.
    void ManageSchool();
    /// Whether the popup speaks to a guest.
    bool ForGuest() const { return _forGuest; }
    const Layout& GetLayout() const { return *_layout; }

protected:
    void PostInstantiate() override;

private:
    std::unique_ptr<Layout> _layout;
    bool _forGuest = false;
};

/// A pupil's sign-in for playing at home: the pupil's name, the user name and key its family
/// signs in with, as text and as a code a phone reads, and a button that copies the two. The
/// class's store is asked for them when the popup opens; a class that keeps none leaves them
/// blank and offers nothing to copy.
class ConnectPopup : public Tech::Vexel::CloneableWrapper<ConnectPopup, BasePopup> {
public:
    using Layout =
        Client::Layouts::Screens::TeacherPlatform::InspectClass::Popups::ConnectPopup::ConnectPopupLayout;
    using Student = Orvane::Wrenfold::Classroom::API::Models::Shared::Student;
    using StudentAccount = Orvane::Wrenfold::Classroom::API::Models::Shared::StudentAccount;
    explicit ConnectPopup(Tech::Vexel::Scope& scope);
    ConnectPopup(const ConnectPopup& other);
    ~ConnectPopup() override;
    std::optional<Tech::Vexel::Assets::AssetKey> MouldKey() const override;

    /// Clones the platform's master and shows it for `student` of the selected class; none
    /// without a running screen.
    static Engine::Ref<ConnectPopup> Create(const Student& student);
    static ConnectPopup* Current();
    /// A pupil's name as the class page shows it: with its English form beside it when that
    /// differs.
    static std::string ShownName(const Student& student);
    /// The text the copy button puts on the clipboard: the user name and the key, each line
    /// ending as the system's texts do.
    static std::string ClipboardText(const std::string& userName, const std::string& passKey);
    /// Puts the sign-in on the clipboard and says so in the corner.
    void CopyToClipboard();
    void Close();
    /// The sign-in shown, once the store has given it.
    const std::optional<StudentAccount>& Account() const { return _account; }
    const Layout& GetLayout() const { return *_layout; }

protected:
    void PostInstantiate() override;

private:
    Tech::Flow::Routine FetchAccount(Student student);
    void ShowAccount(const StudentAccount& account);

    std::unique_ptr<Layout> _layout;
    std::optional<StudentAccount> _account;
};

/// How sections start a lesson: through the pre-lesson popup, then to lesson play.
struct LessonStarter {
    static void Start(Tech::Vexel::Scope& scope, const Engine::Ref<ClassroomLesson>& lesson);
    /// Plays a list of activities of the teacher's own choosing, as a lesson plays its own.
    static void Start(const std::vector<Engine::Ref<ClassroomActivity>>& activities);
    /// Plays one activity alone, reported as "Library/" with its name and its data's id.
    static void StartLibraryActivity(const Engine::Ref<ClassroomActivity>& activity);
    /// The name lesson play reports for one activity played alone.
    static std::string LibraryAnalyticsName(const ClassroomActivity& activity);
};

} // namespace Client::Teacher::Platform
