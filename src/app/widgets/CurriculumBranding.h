#pragma once

namespace Client::UiExtensions {

/// What the account's brand offers, read from the product flags of the run's account service
/// (the classroom's or the home edition's) at each ask; none of it without an account.
class CurriculumBranding {
public:
    static bool HasLevels();
    static bool HasTopics();
    static bool HasPhonics();
    /// The teacher's screen has its side bar of tabs.
    static bool HasSidebar();
    /// The pre-lesson popup previews the lesson's activities.
    static bool HasLessonOverview();
    /// The library offers the brand's printable resources; nothing here reads it, as nothing
    /// here shows resources.
    static bool HasResources();
    /// A lesson's roll call is played from the teacher's screen; without it the lesson leaves
    /// its roll call out.
    static bool HasRollCall();
    /// The world waits behind the learning journey until the child has walked it to its end.
    static bool HasLearningJourneyRoadblock();
    static bool HasOneTouchStart();
    static bool HasMyLessons();
};

} // namespace Client::UiExtensions
