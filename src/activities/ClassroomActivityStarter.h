#pragma once

#include "activities/WordListActivityData.h"

#include <string>
#include <vector>

namespace Client::Teacher {
class ClassroomActivity;
}
namespace Client::Entities::ActivityLauncher {
class ActivityConfiguration;
}

namespace Client::Activities {

/// The words of a lesson's word list as a game's learning elements: the elements the learning
/// model tracks when asked and it has them, else fresh ones. Anything but a word list is
/// refused with NotImplementedError.
std::vector<WordElement> LessonWords(const Engine::Ref<Engine::Object>& source, bool withRetriever);

/// The data a lesson entry gives its game: what the entry's data source makes, or, for an entry
/// with none (a game that takes nothing from its lesson), the data the game makes of no content.
Engine::Ref<ActivityData>
LessonActivityData(const Entities::ActivityLauncher::ActivityConfiguration& configuration,
                   const Teacher::ClassroomActivity& activity);

/// Lets the classroom edition's activities start through this framework: it tells a lesson
/// entry which data each activity type expects, turns a classroom word list into the words of
/// a game, and builds and starts the run of a lesson entry.
void InstallClassroomActivityStarter();

} // namespace Client::Activities
