#pragma once

#include <string>

namespace Client::Activities::DigitalActivities::WordTwister {

/// A word's text as the game shows it: every bracketed note taken out, then trimmed, so that
/// "bat (animal)" reads "bat".
std::string WordWithoutNotes(const std::string& text);

/// The quarter turn a tap gives a piece turned `amount` quarters away from upright (0 to 3).
int NextRotation(int amount);

} // namespace Client::Activities::DigitalActivities::WordTwister
