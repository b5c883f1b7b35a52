#pragma once

namespace Drive {

/// `story-talk ACTOR` has the character hold the dialogue it has now, as a tap on it does;
/// `story-current POINT` holds while that point of the story is the current one.
void RegisterStoryCommands();
/// The story and the dialogue manager, as a world entry makes them, when none exist yet.
void EnsureStory();

} // namespace Drive
