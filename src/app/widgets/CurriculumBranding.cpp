/*
 * Answers each question about the brand by looking up one named product flag through a shared
 * helper. Nothing is cached, so an answer can change as soon as the account service or its flags
 * do.
 */
#include "app/widgets/CurriculumBranding.h"

#include "services/accounts/Fernwick.h"
#include "services/accounts/FernwickService.h"

#include <string>

namespace Client::UiExtensions {

namespace {
// Gives false when there is no service or it has no flags, so callers cannot tell a missing
// account from a feature that is switched off.
bool Flag(const std::string& name) {
    auto* service = Tech::Fernwick::Fernwick::BaseService();
    return service && service->ProductFlags && service->ProductFlags->HasFlag(name);
}
} // namespace

bool CurriculumBranding::HasLevels() { return Flag("Levels"); }
bool CurriculumBranding::HasTopics() { return Flag("Topics"); }
bool CurriculumBranding::HasPhonics() { return Flag("Phonics"); }
bool CurriculumBranding::HasSidebar() { return Flag("Sidebar"); }
bool CurriculumBranding::HasLessonOverview() { return Flag("LessonOverview"); }
bool CurriculumBranding::HasResources() { return Flag("Resources"); }
bool CurriculumBranding::HasRollCall() { return Flag("RollCall"); }
bool CurriculumBranding::HasLearningJourneyRoadblock() { return Flag("LearningJourneyRoadblock"); }
bool CurriculumBranding::HasOneTouchStart() { return Flag("OneTouchStart"); }
bool CurriculumBranding::HasMyLessons() { return Flag("MyLessons"); }

} // namespace Client::UiExtensions
