#pragma once

#include "learning/LearningElementResultRegistrar.h"

#include "curriculum/objects/ProgressionObjects.h"

#include "engine/core/Event.h"

namespace GameWorld::Progression::Core {

namespace Objects = Orvane::Curriculum::Data::Objects;
namespace Documents = Orvane::Curriculum::Data::Documents;
using GameWorld::Learning::Core::ILearningElementRetriever;
using GameWorld::Learning::Core::Services::LearningElementMasteryChecker;
using Orvane::Curriculum::Data::DocumentID;

/// One level of the course chain: a fixed set of curriculum items taken from its level
/// document. Its flags are not stored; they are derived from the points at each start.
class ProgressionLevel : public Engine::Object {
public:
    static constexpr float ProgressionRequirementThreshold = 0.8f;

    DocumentID ID;
    std::string Name;
    std::string DisplayName;
    std::vector<Objects::ProgressionElementRef> ProgressionElements;
    std::vector<Engine::Ref<Objects::CurriculumStorybook2>> Storybook2Books;
    bool IsUnlocked = false;
    bool IsCompleted = false;
    bool IsMoversLevel = false;

    Engine::Event<ProgressionLevel&> Unlocked;
    Engine::Event<ProgressionLevel&> Completed;

    virtual Documents::Link<Documents::Progression::ProgressionLevelDataDocument>
    GetProgressionLevelDataLink() const = 0;

    void Unlock();
    void Complete();
    /// Clears the flag only; nothing is raised.
    void Lock() { IsUnlocked = false; }

    /// The level's words, in order.
    std::vector<Objects::MasterableRef> GetMasterableElements() const;
    std::vector<DocumentID> GetAllProgressionElementIDs() const;
    /// At least 80 % of the level's words mastered in every category; never for a level without words.
    bool ProgressionElementMasteryRequirementsMet(const LearningElementMasteryChecker& checker) const;
    bool CompletionRequirementsAreMet(const LearningElementMasteryChecker& checker) const;
    /// The share of the level's words mastered in every category; not a number without words.
    float GetProgress(const LearningElementMasteryChecker& checker) const;
    /// Moves random points, in memory only, until the progress reaches `progress` (developer tools).
    void SetProgress(float progress, const ILearningElementRetriever& retriever,
                     const LearningElementMasteryChecker& checker);

    std::string ToString() const override;

protected:
    virtual void OnUnlocked() = 0;
    virtual void OnCompleted() = 0;
    virtual bool QuestRequirementsMet() const { return true; }
    virtual bool CustomRequirementsMet() const { return true; }

public:
    virtual bool CanProgressToTheNextLevel() const { return true; }

protected:
    /// Reads the level document once the concrete level, which names it, exists.
    void OnConstructed() override;

    friend class CourseProgression;
};

/// One course: its display name and its levels in chain order.
class ProgressionCourse : public Engine::Object {
public:
    /// Keeps the given levels, in their order, that the course document lists.
    ProgressionCourse(const Objects::ProgressionCourseData& data,
                      const std::vector<Engine::Ref<ProgressionLevel>>& levels);

    Documents::Text DisplayName;
    std::vector<Engine::Ref<ProgressionLevel>> Levels;
};

using CourseList = std::vector<Engine::Ref<ProgressionCourse>>;

} // namespace GameWorld::Progression::Core
