#pragma once

namespace Client::Screens::Common {

/// Fills in the screens of the end of play time: the popup, the progress report, the
/// grown-ups' question with the minutes to add, and the overlay's mode around them. Also makes
/// the report collect the answers of every activity run.
void InstallPlayTimeScreens();

} // namespace Client::Screens::Common
