#pragma once

namespace Client::Activities {

/// Lets the classroom edition's activities start through this framework: it tells a lesson
/// entry which data each activity type expects, turns a classroom word list into the words of
/// a game, and builds and starts the run of a lesson entry.
void InstallClassroomActivityStarter();

} // namespace Client::Activities
