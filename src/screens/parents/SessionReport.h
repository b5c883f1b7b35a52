#pragma once

#include <chrono>
#include <string>
#include <vector>

namespace Client::Screens::Parents {

/// What the child did since the application started: every answer's word and whether it was
/// right, collected from the runs of activities. The progress report and its button read it.
class SessionReport {
public:
    struct Answer {
        std::string Word;
        bool Success;
    };

    /// Starts listening to the runs of activities; a second call does nothing.
    static void Install();
    static void Record(std::string word, bool success);
    static void Clear();
    static const std::vector<Answer>& Answers();
    /// The words answered right at least once: those the learning model counted in this stay in
    /// the world first, then those recorded here, each once.
    static std::vector<std::string> WordsLearnt();
    static bool MadeProgress() { return !WordsLearnt().empty(); }
    /// Whole minutes since the report started.
    static int Minutes();
};

} // namespace Client::Screens::Parents
