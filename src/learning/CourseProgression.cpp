/*
 * Flattens the levels of all courses into one chain, moves a current level along it, and builds
 * the filter, sorters and element collection that work over the same courses. Start, StartLevel or
 * SetToLevel must set the current level before Next is called. Each change of level goes through
 * StartLevel, which raises the state event. The filter and the sorter copy identities when built,
 * so they do not follow later unlocks or course changes.
 */
#include "learning/CourseProgression.h"

#include "learning/Sorters.h"

#include "framework/general/Assert.h"
#include "framework/general/EnumValues.h"

namespace GameWorld::Progression::Core {

using Learning::Core::LearningElementRef;

CourseProgression::CourseProgression(CourseList courses, Engine::Ref<LearningElementMasteryChecker> checker,
                                     Engine::Ref<LearningElementCollection> retriever)
    : _courses(std::move(courses)), _learningElementMasteryChecker(std::move(checker)),
      _learningElementRetriever(std::move(retriever)) {
    // Reads the member because the parameter has already been moved from. Both lists refer to the
    // same level objects.
    for (const auto& course : _courses)
        for (const auto& level : course->Levels)
            _levels.push_back(level);
}

Engine::Subscription CourseProgression::AddAllLevelsCleared(std::function<void()> handler) {
    // A late handler runs at once and is not stored, so the subscription handed back is empty.
    if (_allLevelsCleared) {
        handler();
        return {};
    }
    return _onAllLevelsCleared.Add(std::move(handler));
}

void CourseProgression::Start() {
    if (_levels.empty())
        throw Engine::InvalidOperationError("A course progression needs at least one level");
    StartLevel(_levels.front());
}

void CourseProgression::StartLevel(const Engine::Ref<ProgressionLevel>& level) {
    // Unlocking and recording come before the raise, so handlers that read CurrentLevel see the
    // new level.
    level->Unlock();
    _currentLevel = level;
    OnStateChanged.Raise();
}

Engine::Ref<ProgressionLevel> CourseProgression::Next() {
    Tech::General::Assert::NotNull(
        _currentLevel,
        "CurrentLevel must not be null, make sure Start or StartLevel have been called prior.");
    while (true) {
        if (!_currentLevel->CompletionRequirementsAreMet(*_learningElementMasteryChecker))
            return _currentLevel;
        _currentLevel->Complete();
        // A completed level that may not be left yet is started again: it stays current and the
        // state event is still raised.
        if (!_currentLevel->CanProgressToTheNextLevel()) {
            StartLevel(_currentLevel);
            return _currentLevel;
        }
        // Searches from the front of the chain, not from the current level, so an uncompleted
        // earlier level is taken first. With the requirements of L1 and L2 met but not those of
        // L3, one call completes both, raises the state event twice and returns L3.
        auto next = std::find_if(_levels.begin(), _levels.end(),
                                 [](const auto& level) { return !level->IsCompleted; });
        if (next == _levels.end())
            break;
        StartLevel(*next);
    }
    StartLevel(_currentLevel);
    // Set before the raise, so a handler added while the event runs is called at once.
    _allLevelsCleared = true;
    _onAllLevelsCleared.Raise();
    return _currentLevel;
}

void CourseProgression::SetToLevel(const DocumentID& levelID) {
    auto found =
        std::find_if(_levels.begin(), _levels.end(), [&](const auto& level) { return level->ID == levelID; });
    if (found == _levels.end())
        throw Learning::Core::KeyNotFoundError("No level " + levelID.ToString() + " in the course chain");
    auto target = static_cast<size_t>(found - _levels.begin());
    const auto& retriever = *_learningElementRetriever;
    const auto& checker = *_learningElementMasteryChecker;
    // Clears from the end back to the target itself: with five levels and target index 2 it visits
    // 4, 3 and 2. The test precedes the decrement, so a target of 0 also ends the loop correctly.
    for (size_t i = _levels.size(); i-- > target;)
        _levels[i]->SetProgress(0, retriever, checker);
    // Levels can share items, so filling the earlier ones may lift the target again; it is
    // therefore tested last.
    for (size_t i = 0; i <= target; ++i) {
        auto& level = *_levels[i];
        if (i < target) {
            if (level.GetProgress(checker) < ProgressionLevel::ProgressionRequirementThreshold)
                level.SetProgress(ProgressionLevel::ProgressionRequirementThreshold, retriever, checker);
        } else if (level.GetProgress(checker) >= ProgressionLevel::ProgressionRequirementThreshold) {
            level.SetProgress(0, retriever, checker);
        }
    }
    // Locking comes before the start because the target may itself be the current level and must
    // end up unlocked.
    if (_currentLevel)
        _currentLevel->Lock();
    StartLevel(*found);
}

// An item passes if at least one unlocked level holds it, even when locked levels hold it too.
LevelLockFilter::LevelLockFilter(const ICourseProgression& courseProgression) {
    for (const auto& course : courseProgression.Courses())
        for (const auto& level : course->Levels)
            if (level->IsUnlocked)
                for (const auto& element : level->ProgressionElements)
                    _contentAvailability.insert(element->ElementID());
}

// Scores count up from the last level, and a later write replaces an earlier one. For courses {L1,
// L2} and {L3}, L3 gets 0, L2 gets 1 and L1 gets 2; an item in both L1 and L3 keeps 2.
SortByProgression::SortByProgression(const CourseList& courses) {
    int32_t score = 0;
    for (auto course = courses.rbegin(); course != courses.rend(); ++course) {
        for (auto level = (*course)->Levels.rbegin(); level != (*course)->Levels.rend(); ++level) {
            for (const auto& element : (*level)->ProgressionElements)
                _sortingScores[element->ElementID()] = score;
            ++score;
        }
    }
}

SortByProgression::SortByProgression(
    const std::vector<Engine::Ref<Objects::ProgressionCourseData>>& courses) {
    // Here the first level gets 0, so an item in the first and third levels ends with 2, the score
    // of the third.
    int32_t score = 0;
    for (const auto& course : courses)
        for (const auto& level : course->ProgressionLevels) {
            for (const auto& element : level->ProgressionElements)
                _sortingScores[element->ElementID()] = score;
            ++score;
        }
}

int64_t SortByProgression::SortKey(const Learning::Core::Elements::ILearningElement& element) const {
    auto found = _sortingScores.find(element.ElementID());
    if (found == _sortingScores.end())
        throw Learning::Core::KeyNotFoundError("No level holds " + element.ElementID().ToString());
    return found->second;
}

Learning::Core::SorterList ProgressionAdaptiveLearning::CreateInitialSorters(const CourseList& courses) {
    using namespace Learning::Core::Services::Sorting;
    return {Engine::New<SortByMastery>(SortMode::Ascending), Engine::New<SortByProgression>(courses)};
}

// An item found in several levels is added once per level and category; the collection keeps the
// first of each pair. Two levels sharing one item, with three categories, add six entries for it
// and three remain.
Engine::Ref<LearningElementCollection>
ProgressionAdaptiveLearning::CreateLearningElementCollection(const CourseList& courses) {
    std::vector<LearningElementRef> elements;
    auto categories = Tech::General::EnumValues<Learning::Core::LearningCategory>();
    for (const auto& course : courses)
        for (const auto& level : course->Levels)
            for (const auto& item : level->ProgressionElements)
                for (auto category : categories)
                    elements.push_back(ToLearningElement(item, category));
    return Engine::New<LearningElementCollection>(elements);
}

} // namespace GameWorld::Progression::Core
