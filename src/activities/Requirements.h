#pragma once

#include "activities/RequirementCollection.h"

#include "learning/ClassroomCurriculumObjects.h"

#include <functional>
#include <unordered_set>

namespace Client::Entities::ActivityLauncher::Requirements {

using GameWorld::Learning::Core::Elements::ILearningElement;
using GameWorld::Learning::Core::Elements::LearningElementRef;
using Orvane::Curriculum::Data::DocumentID;
using Orvane::Curriculum::Data::PartOfSpeech;
using Orvane::Wrenfold::Shared::LearningCategory;
using CategoryList = std::shared_ptr<std::vector<LearningCategory>>;
using PartOfSpeechList = std::shared_ptr<std::vector<PartOfSpeech>>;

/// Leaves out the words of one exclusion list, when that list is loaded.
class RequireExclusion : public ILearningElementFilterRequirement {
public:
    static constexpr const char* GlobalGameWorldExclusionID = "b6bc3ea2-f621-4452-ae2f-0100fee51814";
    explicit RequireExclusion(DocumentID exclusionListId) : _exclusionListId(std::move(exclusionListId)) {}
    /// The world's global exclusion list.
    static Engine::Ref<RequireExclusion> Default();
    static Engine::Ref<Classroom::Curriculum::CurriculumExclusionList> GetGlobalExclusionList();
    static bool ShouldHaveNoExclusions();
    /// A pass-everything filter in the classroom edition or when the list is not loaded.
    FilterRef CreateFilter() const override;
    std::string ToString() const override { return "RequireExclusion"; }

private:
    static Engine::Ref<Classroom::Curriculum::CurriculumExclusionList> FindList(const DocumentID& id);
    DocumentID _exclusionListId;
};

/// Keeps only some learning categories; the filters share the held list.
class RequireLearningCategory : public ILearningElementFilterRequirement {
public:
    explicit RequireLearningCategory(LearningCategory category)
        : LearningCategories(std::make_shared<std::vector<LearningCategory>>(1, category)) {}
    explicit RequireLearningCategory(CategoryList categories) : LearningCategories(std::move(categories)) {}
    explicit RequireLearningCategory(const std::vector<LearningCategory>& categories)
        : LearningCategories(std::make_shared<std::vector<LearningCategory>>(categories)) {}
    /// ReadUnderstandWord and ListenUnderstandWord.
    static Engine::Ref<RequireLearningCategory> Both();
    CategoryList LearningCategories;
    FilterRef CreateFilter() const override;
    std::string ToString() const override;
};

class RequireQuestion : public ILearningElementFilterRequirement {
public:
    FilterRef CreateFilter() const override;
    std::string ToString() const override { return "RequireQuestion"; }
};

class RequiresStandaloneStructure : public ILearningElementFilterRequirement {
public:
    FilterRef CreateFilter() const override;
    std::string ToString() const override { return "RequiresStandaloneStructure"; }
};

/// Fill-the-gap sentences shown with their question: a gap's document on its own is not one.
class RequiresClozeStructureGroup : public ILearningElementFilterRequirement {
public:
    FilterRef CreateFilter() const override;
    std::string ToString() const override { return "RequiresClozeStructureGroup"; }
};

class RequireUnmasteredOrvaneMartChallenge : public ILearningElementFilterRequirement {
public:
    FilterRef CreateFilter() const override;
    std::string ToString() const override { return "RequireUnmasteredOrvaneMartChallenge"; }
};

class ExcludePartOfSpeech : public ILearningElementFilterRequirement {
public:
    explicit ExcludePartOfSpeech(PartOfSpeech part)
        : PartOfSpeeches(std::make_shared<std::vector<PartOfSpeech>>(1, part)) {}
    explicit ExcludePartOfSpeech(const std::vector<PartOfSpeech>& parts)
        : PartOfSpeeches(std::make_shared<std::vector<PartOfSpeech>>(parts)) {}
    PartOfSpeechList PartOfSpeeches;
    FilterRef CreateFilter() const override;
    std::string ToString() const override;
};

/// Passes the elements of the held categories; an empty list passes nothing.
class LearningCategoryFilter : public LearningElementFilter {
public:
    explicit LearningCategoryFilter(CategoryList categories) : _categories(std::move(categories)) {}
    bool IsValid(const ILearningElement& element) const override;
    std::string ToString() const override;

private:
    CategoryList _categories;
};

/// Rejects the words of an exclusion list.
class ExclusionFilter : public LearningElementFilter {
public:
    explicit ExclusionFilter(Engine::Ref<Classroom::Curriculum::CurriculumExclusionList> list);
    bool IsValid(const ILearningElement& element) const override {
        return !_excluded.contains(element.ElementID());
    }
    std::string ToString() const override;

private:
    Engine::Ref<Classroom::Curriculum::CurriculumExclusionList> _list;
    std::unordered_set<DocumentID> _excluded;
};

/// Leaves the listed identities out.
class ExclusiveSelectionFilter : public LearningElementFilter {
public:
    explicit ExclusiveSelectionFilter(std::vector<DocumentID> ids);
    bool IsValid(const ILearningElement& element) const override {
        return !_set.contains(element.ElementID());
    }
    std::string ToString() const override;

private:
    std::vector<DocumentID> _ids;
    std::unordered_set<DocumentID> _set;
};

/// Passes only the listed identities.
class MustIncludeIDsFilter : public LearningElementFilter {
public:
    explicit MustIncludeIDsFilter(const std::vector<DocumentID>& ids);
    bool IsValid(const ILearningElement& element) const override {
        return _set.contains(element.ElementID());
    }
    std::string ToString() const override;

private:
    std::vector<DocumentID> _ids;
    std::unordered_set<DocumentID> _set;
};

/// Passes only elements of the caller's list (the same identity and category).
class MustIncludeLearningElementsFilter : public LearningElementFilter {
public:
    explicit MustIncludeLearningElementsFilter(
        std::shared_ptr<const std::vector<LearningElementRef>> elements)
        : _elements(std::move(elements)) {}
    bool IsValid(const ILearningElement& element) const override;
    std::string ToString() const override;

private:
    std::shared_ptr<const std::vector<LearningElementRef>> _elements;
};

/// Passes word elements whose part of speech is not listed; any other element fails.
class PartOfSpeechExclusionFilter : public LearningElementFilter {
public:
    explicit PartOfSpeechExclusionFilter(PartOfSpeechList parts) : _parts(std::move(parts)) {}
    bool IsValid(const ILearningElement& element) const override;
    std::string ToString() const override;

private:
    PartOfSpeechList _parts;
};

class QuestionFilter : public LearningElementFilter {
public:
    bool IsValid(const ILearningElement& element) const override;
    std::string ToString() const override { return "QuestionFilter"; }
};

class StandaloneStructureFilter : public LearningElementFilter {
public:
    bool IsValid(const ILearningElement& element) const override;
    std::string ToString() const override { return "StandaloneStructureFilter"; }
};

class ClozeStructureGroupFilter : public LearningElementFilter {
public:
    bool IsValid(const ILearningElement& element) const override;
    std::string ToString() const override { return "ClozeStructureGroupFilter"; }
};

/// Shop scenarios not yet mastered. Filtering a whole list hands it back unchanged when
/// every scenario is mastered, so a shop can always be played again.
class UnmasteredOrvaneMartChallengeFilter : public LearningElementFilter {
public:
    std::vector<LearningElementRef> Filter(std::span<const LearningElementRef> elements) const override;
    bool IsValid(const ILearningElement& element) const override;
    std::string ToString() const override { return "UnmasteredOrvaneMartChallengeFilter"; }
};

/// Whether a text holds the English words of a whole number from 0 to 100, as a plain
/// substring: a longer word that holds a number word counts too.
struct FilterHelpers {
    static bool ContainsNumber(const std::string& text);
};

/// Sentences that start with one of the prefixes, compared ignoring case.
class StructuresWithPrefixFilter : public LearningElementFilter {
public:
    explicit StructuresWithPrefixFilter(std::vector<std::string> prefixes) : _prefixes(std::move(prefixes)) {}
    bool IsValid(const ILearningElement& element) const override;
    std::string ToString() const override;

private:
    std::vector<std::string> _prefixes;
};

/// Sentences without a number word.
class ExcludeStructuresWithNumbersFilter : public LearningElementFilter {
public:
    bool IsValid(const ILearningElement& element) const override;
    std::string ToString() const override { return "ExcludeStructuresWithNumbersFilter"; }
};

/// Fill-the-gap groups whose question, answer and distraction words hold no number word.
class ExcludeClozeStructuresWithNumbersFilter : public LearningElementFilter {
public:
    bool IsValid(const ILearningElement& element) const override;
    std::string ToString() const override { return "ExcludeClozeStructuresWithNumbersFilter"; }
};

/// Elements whose item is a T.
template <class T>
class ContentTypeFilter : public LearningElementFilter {
public:
    bool IsValid(const ILearningElement& element) const override {
        return dynamic_cast<const T*>(element.Target().Get()) != nullptr;
    }
    std::string ToString() const override {
        return "ContentTypeFilter<" + std::string(Engine::ShortTypeName(typeid(T))) + ">";
    }
};

/// Elements whose item is a T; the form the curriculum-object lists use.
template <class T>
class CurriculumObjectFilter : public LearningElementFilter {
public:
    bool IsValid(const ILearningElement& element) const override {
        return dynamic_cast<const T*>(element.Target().Get()) != nullptr;
    }
    std::string ToString() const override {
        return "CurriculumObjectFilter<" + std::string(Engine::ShortTypeName(typeid(T))) + ">";
    }
};

} // namespace Client::Entities::ActivityLauncher::Requirements
