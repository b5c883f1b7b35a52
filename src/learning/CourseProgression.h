#pragma once

#include "learning/AdaptiveLearning.h"
#include "learning/ProgressionLevel.h"

#include <unordered_map>
#include <unordered_set>

namespace GameWorld::Progression::Core {

using Learning::Core::LearningElementCollection;

/// Walks the chain of levels: levels unlock strictly in chain order.
class ICourseProgression : public Engine::Object {
public:
    /// Raised once every level is completed; a handler added after that is called at once.
    virtual Engine::Subscription AddAllLevelsCleared(std::function<void()> handler) = 0;
    virtual void RemoveAllLevelsCleared(const Engine::Subscription& subscription) = 0;
    /// Raised whenever a level is started.
    Engine::Event<> OnStateChanged;

    virtual Engine::Ref<ProgressionLevel> CurrentLevel() const = 0;
    virtual const CourseList& Courses() const = 0;
    virtual const std::vector<Engine::Ref<ProgressionLevel>>& Levels() const = 0;
    virtual void Start() = 0;
    virtual Engine::Ref<ProgressionLevel> Next() = 0;
    virtual void SetToLevel(const DocumentID& levelID) = 0;
};

class CourseProgression : public ICourseProgression {
public:
    CourseProgression(CourseList courses, Engine::Ref<LearningElementMasteryChecker> checker,
                      Engine::Ref<LearningElementCollection> retriever);

    Engine::Subscription AddAllLevelsCleared(std::function<void()> handler) override;
    void RemoveAllLevelsCleared(const Engine::Subscription& subscription) override {
        _onAllLevelsCleared.Remove(subscription);
    }
    Engine::Ref<ProgressionLevel> CurrentLevel() const override { return _currentLevel; }
    const CourseList& Courses() const override { return _courses; }
    const std::vector<Engine::Ref<ProgressionLevel>>& Levels() const override { return _levels; }
    /// Starts the first level; the chain must not be empty.
    void Start() override;
    void StartLevel(const Engine::Ref<ProgressionLevel>& level);
    /// Completes every consecutive level whose requirements are met and starts the first
    /// uncompleted one; returns the current level.
    Engine::Ref<ProgressionLevel> Next() override;
    /// The developer tools' jump: points are moved in memory so that the levels before the
    /// target are complete and the target is not.
    void SetToLevel(const DocumentID& levelID) override;

private:
    CourseList _courses;
    std::vector<Engine::Ref<ProgressionLevel>> _levels;
    Engine::Ref<ProgressionLevel> _currentLevel;
    Engine::Ref<LearningElementMasteryChecker> _learningElementMasteryChecker;
    Engine::Ref<LearningElementCollection> _learningElementRetriever;
    Engine::Event<> _onAllLevelsCleared;
    bool _allLevelsCleared = false;
};

/// No levels: nothing starts and nothing is raised.
class DummyCourseProgression : public ICourseProgression {
public:
    Engine::Subscription AddAllLevelsCleared(std::function<void()> handler) override {
        return _onAllLevelsCleared.Add(std::move(handler));
    }
    void RemoveAllLevelsCleared(const Engine::Subscription& subscription) override {
        _onAllLevelsCleared.Remove(subscription);
    }
    Engine::Ref<ProgressionLevel> CurrentLevel() const override { return {}; }
    const CourseList& Courses() const override { return _courses; }
    const std::vector<Engine::Ref<ProgressionLevel>>& Levels() const override { return _levels; }
    void Start() override {}
    Engine::Ref<ProgressionLevel> Next() override { return {}; }
    void SetToLevel(const DocumentID&) override {}

private:
    CourseList _courses;
    std::vector<Engine::Ref<ProgressionLevel>> _levels;
    Engine::Event<> _onAllLevelsCleared;
};

/// Passes the items of the levels unlocked when it was built: a snapshot.
class LevelLockFilter : public Learning::Core::Services::LearningElementFilter {
public:
    explicit LevelLockFilter(const ICourseProgression& courseProgression);
    bool IsValid(const Learning::Core::Elements::ILearningElement& element) const override {
        return _contentAvailability.contains(element.ElementID());
    }
    std::string ToString() const override { return "LevelLockFilter"; }

private:
    std::unordered_set<DocumentID> _contentAvailability;
};

/// Items of the most advanced level first; an item in several levels ranks by its earliest.
class SortByProgression : public Learning::Core::Services::Sorting::IAdaptiveLearningSorter {
public:
    explicit SortByProgression(const CourseList& courses);
    /// Walks the course data forwards instead: an item ranks by its latest level.
    explicit SortByProgression(const std::vector<Engine::Ref<Objects::ProgressionCourseData>>& courses);
    /// Throws KeyNotFoundError for an item of no level.
    int64_t SortKey(const Learning::Core::Elements::ILearningElement& element) const override;

private:
    std::unordered_map<DocumentID, int32_t> _sortingScores;
};

/// The home edition's model, over the world's courses: every item of every level in every
/// category, least mastered first and then the most advanced level first.
class ProgressionAdaptiveLearning : public Learning::Core::AdaptiveLearning<CourseList> {
public:
    ProgressionAdaptiveLearning(CourseList courses,
                                Engine::Ref<Learning::Core::IAdaptiveLearningDataStore> store,
                                std::shared_ptr<const Learning::Core::CurriculumFilterHashSet> set)
        : AdaptiveLearning(std::move(courses), std::move(store), std::move(set)) {}

protected:
    Learning::Core::SorterList CreateInitialSorters(const CourseList& courses) override;
    Engine::Ref<LearningElementCollection>
    CreateLearningElementCollection(const CourseList& courses) override;
};

} // namespace GameWorld::Progression::Core
