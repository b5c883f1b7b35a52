/*
 * Fills a level from its document, switches its unlocked and completed flags, and measures
 * progress as the share of its words that are fully mastered. Completion combines that share with
 * quest and custom conditions that a concrete level may override. OnConstructed has to succeed
 * first, since later methods rely on the elements it checked. A course then picks its own levels
 * out of a longer list.
 */
#include "learning/ProgressionLevel.h"

#include "framework/general/Rand.h"

#include <algorithm>
#include <cmath>

namespace GameWorld::Progression::Core {

void ProgressionLevel::OnConstructed() {
    // A level without a link and a link without a document end in the same error; only the second
    // can put an ID in the message.
    auto link = GetProgressionLevelDataLink();
    auto data = link ? link->GetObjectAs<Objects::ProgressionLevelData>()
                     : Engine::Ref<Objects::ProgressionLevelData>();
    if (!data)
        throw Engine::InvalidOperationError("ProgressionLevelData of ID " +
                                            (link ? link->ToString() : std::string()) +
                                            " could not be found!");
    ID = data->ID;
    Name = data->Name;
    // An absent, empty or all-blank display name falls back to Name; all_of is true for an empty
    // string, so that case needs no test of its own. The unsigned char parameter keeps isspace
    // defined for bytes above 127.
    bool blank = !data->DisplayName || std::all_of(data->DisplayName->begin(), data->DisplayName->end(),
                                                   [](unsigned char c) { return std::isspace(c) != 0; });
    DisplayName = blank ? Name : *data->DisplayName;
    ProgressionElements = data->ProgressionElements;
    Storybook2Books = data->Storybook2Books;
    IsMoversLevel = data->Tags && data->Tags->Contains("movers");
    // Refusing empty elements here is what lets GetAllProgressionElementIDs dereference each one
    // without a test.
    for (const auto& element : ProgressionElements)
        if (!element)
            throw Engine::InvalidOperationError(
                "There are missing Progression Elements, please check in warning messages.");
}

void ProgressionLevel::Unlock() {
    // The flag is set before the hook and the event, so both see the level as unlocked. A repeated
    // call is not filtered out and raises the event again.
    IsUnlocked = true;
    OnUnlocked();
    Unlocked.Raise(*this);
}

void ProgressionLevel::Complete() {
    IsCompleted = true;
    OnCompleted();
    Completed.Raise(*this);
}

std::vector<Objects::MasterableRef> ProgressionLevel::GetMasterableElements() const {
    std::vector<Objects::MasterableRef> words;
    // Elements that do not convert to a masterable are skipped, so the result can be shorter than
    // ProgressionElements and their indexes need not match.
    for (const auto& element : ProgressionElements)
        if (auto word = Objects::MasterableRef::FromObject(element.Object()))
            words.push_back(word);
    return words;
}

std::vector<DocumentID> ProgressionLevel::GetAllProgressionElementIDs() const {
    std::vector<DocumentID> ids;
    for (const auto& element : ProgressionElements)
        ids.push_back(element->ElementID());
    return ids;
}

float ProgressionLevel::GetProgress(const LearningElementMasteryChecker& checker) const {
    auto words = GetMasterableElements();
    // A word counts only when all its categories are mastered; a partly mastered word adds
    // nothing.
    int mastered = 0;
    for (const auto& word : words)
        if (checker.AllCategoriesMastered(word->MasterableID()))
            ++mastered;
    return static_cast<float>(mastered) / static_cast<float>(words.size());
}

bool ProgressionLevel::ProgressionElementMasteryRequirementsMet(
    const LearningElementMasteryChecker& checker) const {
    // 0 / 0 is not a number, and no comparison with it holds: a level without words never completes.
    return GetProgress(checker) >= ProgressionRequirementThreshold;
}

bool ProgressionLevel::CompletionRequirementsAreMet(const LearningElementMasteryChecker& checker) const {
    return ProgressionElementMasteryRequirementsMet(checker) && QuestRequirementsMet() &&
           CustomRequirementsMet();
}

void ProgressionLevel::SetProgress(float progress, const ILearningElementRetriever& retriever,
                                   const LearningElementMasteryChecker& checker) {
    auto ids = GetAllProgressionElementIDs();
    // The split is by single element, while GetProgress counts whole words, so changing one
    // element need not move the progress.
    std::vector<Learning::Core::LearningElementRef> mastered, unmastered;
    for (const auto& element : retriever.Get(ids))
        (element->Mastery().IsMastered() ? mastered : unmastered).push_back(element);
    float target = std::clamp(progress, 0.0f, 1.0f);
    // Puts a drawn element back into the list that fits its new points, so one that needs several
    // steps to cross the mastery line can be drawn again.
    auto file = [&](const Learning::Core::LearningElementRef& element) {
        (element->Mastery().IsMastered() ? mastered : unmastered).push_back(element);
    };
    // The progress is measured anew after each point. Without words it is not a number, both loop
    // conditions are false and no points change.
    while (GetProgress(checker) > target && !mastered.empty()) {
        auto element = Tech::General::Rand::PopRandom(mastered);
        element->Mastery().Points -= 1;
        file(element);
    }
    // Also makes up for a first loop that went too far. With five words, all mastered, and a
    // target of 0.5, lowering stops at 0.4 and this loop then raises the progress to 0.6, the
    // first share not below the target.
    while (GetProgress(checker) < target && !unmastered.empty()) {
        auto element = Tech::General::Rand::PopRandom(unmastered);
        element->Mastery().Points += 1;
        file(element);
    }
}

std::string ProgressionLevel::ToString() const {
    return "ProgressionLevel(" + Name + ":" + ID.ToString() + ")";
}

ProgressionCourse::ProgressionCourse(const Objects::ProgressionCourseData& data,
                                     const std::vector<Engine::Ref<ProgressionLevel>>& levels)
    : DisplayName(data.DisplayName) {
    // Walking the given levels, not the document's list, is what fixes the order. Empty document
    // entries are passed over, and a listed ID with no matching level adds nothing.
    for (const auto& level : levels) {
        bool listed =
            std::any_of(data.ProgressionLevels.begin(), data.ProgressionLevels.end(),
                        [&](const auto& levelData) { return levelData && levelData->ID == level->ID; });
        if (listed)
            Levels.push_back(level);
    }
}

} // namespace GameWorld::Progression::Core
