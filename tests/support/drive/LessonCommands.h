#pragma once

namespace Drive {

/// `lesson COURSE LEVEL LESSON` starts a lesson of the teacher's main screen as its card does,
/// from the pre-lesson popup on: the course by its name, the level by its name or 1-based
/// place, the lesson by its 1-based place. The condition `lesson STATE [N]` holds while lesson
/// play shows `card N` (the N-th activity's card, 1-based), `playing N` (its game) or `end`;
/// `teacher-section NAME` while the main screen shows that section (LevelSelect,
/// LevelLessonSelect, PlayLessons, Settings).
void RegisterLessonCommands();

} // namespace Drive
