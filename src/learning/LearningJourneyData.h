#pragma once

#include "learning/LearningJourneyAdaptiveLearningContext.h"

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace Client::ClientProgression {

/// The child's way through the learning journey as the device keeps it: one stop for each
/// topic of a level, in the order the journey visits them, with what was learnt there.
///
/// The save is a JSON object whose "Stops" array holds, for each stop, "Level" (its number,
/// from 1), "Topic" (its name), "Completed" and "LearningElements" (each element as the
/// converter of learning elements writes it).
struct LearningJourneyData {
    struct Stop {
        int Level = 1;
        std::string Topic;
        bool Completed = false;
        /// The names of the stop's elements that the model still knows, each once.
        std::vector<std::string> Words;
    };

    static constexpr std::string_view FileName = "learningJourneyData.json";

    std::vector<Stop> Stops;

    /// The first stop not yet completed; the number of stops when all are.
    size_t CurrentStop() const;
    bool Complete() const { return CurrentStop() == Stops.size(); }

    /// Reads a save. Text that is not such an object throws InvalidArgumentError with the reason;
    /// an element the model lacks is left out of its stop.
    static LearningJourneyData Parse(std::string_view text,
                                     const LearningJourneyAdaptiveLearningContext& context);
    /// The save of the application's data folder, or of `path` when given. A missing save is an
    /// empty journey; an unreadable or damaged one is logged with the reason and is empty too.
    static LearningJourneyData Load(const LearningJourneyAdaptiveLearningContext& context,
                                    const std::filesystem::path& path = {});
    static std::filesystem::path DefaultPath();
};

} // namespace Client::ClientProgression
