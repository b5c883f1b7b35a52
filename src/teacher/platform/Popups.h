#pragma once

#include "teacher/curriculum/CurriculumCourse.h"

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
} // namespace Client::Layouts::Screens::TeacherPlatform

namespace Client::UIs {
class ToggleSwitch;
}

namespace Client::Teacher::Platform {

/// A modal window of the teacher's screen. Popups stand on one stack: the newest is in
/// front, and taking one away, wherever it stands, brings the one beneath it back.
class BasePopup : public Tech::Vexel::Physical {
public:
    using Physical::Physical;
    ~BasePopup() override;

    /// The popups shown and not yet deleted, the front one last.
    static const std::vector<Engine::Weak<BasePopup>>& Stack();
    static BasePopup* Front();

protected:
    /// Puts the popup in front, over the platform's popups container.
    void PushOnStack();
    void OnConstructed() override;

private:
    void RemoveFromStack();
    bool _stacked = false;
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
    void Answer(bool confirmed);

protected:
    void PostInstantiate() override;

private:
    std::unique_ptr<Layout> _layout;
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
    bool SchedulerShown() const;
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

    static PreLessonPopup* Current();
    /// Whether the popup has anything to show for `lesson`: materials, a class to sync, or a
    /// digital activity to preview when the account shows them.
    static bool HasContent(const ClassroomLesson& lesson, bool hasClass, bool hasOverview);
    /// Whether the account shows the lesson's games in the list.
    static bool HasLessonOverview();
    /// Shows the popup for `lesson`, or calls `onStart` at once when it has nothing to show.
    static void Show(const Engine::Ref<ClassroomLesson>& lesson, std::function<void()> onStart);
    /// The height of the list, at most this share of the canvas's.
    static constexpr float MaxScrollHeight = 0.7f;
    static constexpr float SpaceBelowMaterials = 20;
    static constexpr float SpaceBelowSync = 20;
    /// The title, description and start button stand above the list.
    static constexpr float HeightAboveList = 300;
    static constexpr float SpaceBelowList = 50;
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

/// How sections start a lesson: through the pre-lesson popup, then to lesson play.
struct LessonStarter {
    static void Start(Tech::Vexel::Scope& scope, const Engine::Ref<ClassroomLesson>& lesson);
};

} // namespace Client::Teacher::Platform
