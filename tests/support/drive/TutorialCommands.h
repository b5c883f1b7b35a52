#pragma once

namespace Drive {

/// `monkey SCRIPT ID...` has the tutorial monkey present lines of a monkey script over the
/// current screen, with the background darkened; the condition `monkey` holds while it does.
/// `hand GESTURE X Y` shows the tutorial hand's gesture at a canvas point until `hand none`.
void RegisterTutorialCommands();

} // namespace Drive
