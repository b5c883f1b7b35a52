#pragma once

namespace Client::UiExtensions {

/// What the classroom account's brand offers, read from its product flags at each ask; none of
/// it without a classroom account.
class CurriculumBranding {
public:
    static bool HasLevels();
    static bool HasTopics();
    static bool HasPhonics();
    /// The teacher's screen has its side bar of tabs.
    static bool HasSidebar();
    /// The pre-lesson popup previews the lesson's activities.
    static bool HasLessonOverview();
    static bool HasOneTouchStart();
    static bool HasMyLessons();
};

} // namespace Client::UiExtensions
