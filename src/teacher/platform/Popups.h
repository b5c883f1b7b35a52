#pragma once

#include "teacher/curriculum/CurriculumCourse.h"

#include "framework/scene/Physical.h"

#include <functional>
#include <memory>
#include <vector>

namespace Client::Layouts::Screens::TeacherPlatform {
namespace Common::Moulds::TPConfirmationPopup {
class TPConfirmationPopupLayout;
}
namespace PreLessonPopup::PreLessonConfirmationPopup {
class PreLessonConfirmationPopupLayout;
}
} // namespace Client::Layouts::Screens::TeacherPlatform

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

/// Before a lesson: its title and description, the materials to prepare and its activities,
/// and the button that starts it. A lesson with nothing to show starts at once.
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
    /// digital activity to preview.
    static bool HasContent(const ClassroomLesson& lesson, bool hasClass);
    /// Shows the popup for `lesson`, or calls `onStart` at once when it has nothing to show.
    static void Show(const Engine::Ref<ClassroomLesson>& lesson, std::function<void()> onStart);
    /// The height of the list, at most this share of the canvas's.
    static constexpr float MaxListShare = 0.7f;
    void Start();
    void Close();

protected:
    void PostInstantiate() override;

private:
    void Fill(const ClassroomLesson& lesson);
    std::unique_ptr<Layout> _layout;
    std::function<void()> _onStart;
};

/// How sections start a lesson: through the pre-lesson popup, then to lesson play.
struct LessonStarter {
    static void Start(Tech::Vexel::Scope& scope, const Engine::Ref<ClassroomLesson>& lesson);
};

} // namespace Client::Teacher::Platform
