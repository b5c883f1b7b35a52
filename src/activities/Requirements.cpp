/*
 * Implements the requirements an activity can state and the filters that do the testing. A
 * requirement holds the settings, and its CreateFilter makes a new filter from them; the filter's
 * IsValid then judges one element at a time. Most type tests go through TargetAs, so an element
 * whose target is of another kind fails the filter. Exclusion alone depends on outside state, the
 * activity host and the loaded curriculum documents, which it reads when the filter is created.
 */
#include "activities/Requirements.h"

#include "activities/ActivityHost.h"

#include "teacher/curriculum/CollectionManager.h"

#include "curriculum/objects/StructureObjects.h"

#include "framework/general/StringExtensions.h"

#include "engine/core/Enum.h"
#include "engine/core/Format.h"

#include <algorithm>

namespace Client::Entities::ActivityLauncher::Requirements {

namespace Objects = Orvane::Curriculum::Data::Objects;
using Classroom::Curriculum::CurriculumExclusionList;

namespace {
// Gives null when the target is not a T; a class derived from T also matches. The pointer is
// borrowed from the element, so use it only while the element is held.
template <class T>
T* TargetAs(const ILearningElement& element) {
    return dynamic_cast<T*>(element.Target().Get());
}

template <class T, class F>
std::string Joined(const std::vector<T>& items, F&& text) {
    std::string joined;
    for (size_t i = 0; i < items.size(); ++i)
        joined += (i ? ", " : "") + text(items[i]);
    return joined;
}

// A null list and an empty one both give an empty text.
std::string CategoryText(const CategoryList& categories) {
    return categories ? Joined(*categories, [](LearningCategory c) { return Engine::EnumName(c); }) : "";
}
} // namespace

Engine::Ref<RequireExclusion> RequireExclusion::Default() {
    return Engine::New<RequireExclusion>(DocumentID(GlobalGameWorldExclusionID));
}

// Scans the loaded documents for one that has both the right type and the right ID. The result is
// null when the manager is not yet initialized as well as when no document matches.
Engine::Ref<CurriculumExclusionList> RequireExclusion::FindList(const DocumentID& id) {
    if (!Client::Teacher::CollectionManager::IsInitialized())
        return {};
    for (const auto& document : Client::Teacher::CollectionManager::CurriculumObjects().Documents())
        if (auto list = Engine::Cast<CurriculumExclusionList>(document); list && list->ID == id)
            return list;
    return {};
}

Engine::Ref<CurriculumExclusionList> RequireExclusion::GetGlobalExclusionList() {
    return FindList(DocumentID(GlobalGameWorldExclusionID));
}

bool RequireExclusion::ShouldHaveNoExclusions() {
    // The classroom edition leaves excluded words in, as a teacher chooses the content herself.
    return Client::Activities::ActivityHost::Get().ClassroomEdition();
}

// The list is looked up now, not when elements are tested: a filter made before the list is loaded
// goes on passing everything, and a new one must be created to pick the list up.
FilterRef RequireExclusion::CreateFilter() const {
    if (ShouldHaveNoExclusions())
        return Engine::New<GameWorld::Learning::Core::Services::DummyFilter>();
    if (auto list = FindList(_exclusionListId))
        return Engine::New<ExclusionFilter>(list);
    return Engine::New<GameWorld::Learning::Core::Services::DummyFilter>();
}

Engine::Ref<RequireLearningCategory> RequireLearningCategory::Both() {
    return Engine::New<RequireLearningCategory>(std::vector<LearningCategory>{
        LearningCategory::ReadUnderstandWord, LearningCategory::ListenUnderstandWord});
}

// The filter holds the same list object, so a later change to its contents also changes filters
// already made.
FilterRef RequireLearningCategory::CreateFilter() const {
    return Engine::New<LearningCategoryFilter>(LearningCategories);
}

std::string RequireLearningCategory::ToString() const {
    return "RequireLearningCategory(" + CategoryText(LearningCategories) + ")";
}

FilterRef RequireQuestion::CreateFilter() const { return Engine::New<QuestionFilter>(); }
FilterRef RequiresStandaloneStructure::CreateFilter() const {
    return Engine::New<StandaloneStructureFilter>();
}
FilterRef RequiresClozeStructureGroup::CreateFilter() const {
    return Engine::New<ClozeStructureGroupFilter>();
}
FilterRef RequireUnmasteredOrvaneMartChallenge::CreateFilter() const {
    return Engine::New<UnmasteredOrvaneMartChallengeFilter>();
}

FilterRef ExcludePartOfSpeech::CreateFilter() const {
    return Engine::New<PartOfSpeechExclusionFilter>(PartOfSpeeches);
}

std::string ExcludePartOfSpeech::ToString() const {
    return "ExcludePartOfSpeech(" +
           Joined(*PartOfSpeeches, [](PartOfSpeech p) { return Engine::EnumName(p); }) + ")";
}

// A null list passes nothing, just as an empty one does.
bool LearningCategoryFilter::IsValid(const ILearningElement& element) const {
    return _categories && std::ranges::find(*_categories, element.Category()) != _categories->end();
}

std::string LearningCategoryFilter::ToString() const {
    return "LearningCategoryFilter(" + CategoryText(_categories) + ")";
}

// The list must not be null; CreateFilter gets here only after finding one. The IDs are copied
// into a set for quick lookup, so words added to the list afterwards are not excluded by this
// filter.
ExclusionFilter::ExclusionFilter(Engine::Ref<CurriculumExclusionList> list) : _list(std::move(list)) {
    for (const auto& word : _list->ExcludedWords)
        if (word)
            _excluded.insert(word->ID);
}

std::string ExclusionFilter::ToString() const {
    return Engine::Format("{0}({1})", "ExclusionFilter", _list->ToString());
}

// The set is filled from the member, as the parameter has been moved from by then. This relies on
// _ids being declared before _set in the class.
ExclusiveSelectionFilter::ExclusiveSelectionFilter(std::vector<DocumentID> ids)
    : _ids(std::move(ids)), _set(_ids.begin(), _ids.end()) {}

std::string ExclusiveSelectionFilter::ToString() const {
    return "ExclusiveSelectionFilter(" + Joined(_ids, [](const DocumentID& id) { return id.ToString(); }) +
           ")";
}

MustIncludeIDsFilter::MustIncludeIDsFilter(const std::vector<DocumentID>& ids)
    : _set(ids.begin(), ids.end()) {
    // The set does the testing; this list serves ToString, keeping the order of first appearance
    // without repeats, so IDs a, b, a are shown as a, b.
    for (const auto& id : ids)
        if (std::ranges::find(_ids, id) == _ids.end())
            _ids.push_back(id);
}

std::string MustIncludeIDsFilter::ToString() const {
    return "MustIncludeIDsFilter(" + Joined(_ids, [](const DocumentID& id) { return id.ToString(); }) + ")";
}

bool MustIncludeLearningElementsFilter::IsValid(const ILearningElement& element) const {
    return _elements && std::ranges::any_of(
                            *_elements, [&](const LearningElementRef& e) { return element.Equals(e.Get()); });
}

std::string MustIncludeLearningElementsFilter::ToString() const {
    return "MustIncludeLearningElementsFilter(" +
           (_elements ? Joined(*_elements, [](const LearningElementRef& e) { return e->ToString(); }) : "") +
           ")";
}

// The word test comes first, so a non-word element fails even when no part of speech is listed.
bool PartOfSpeechExclusionFilter::IsValid(const ILearningElement& element) const {
    auto* word = TargetAs<Objects::CurriculumWord>(element);
    return word && std::ranges::find(*_parts, word->PartOfSpeech()) == _parts->end();
}

std::string PartOfSpeechExclusionFilter::ToString() const {
    return "PartOfSpeechExclusionFilter(" +
           Joined(*_parts, [](PartOfSpeech p) { return Engine::EnumName(p); }) + ")";
}

bool QuestionFilter::IsValid(const ILearningElement& element) const {
    return TargetAs<Objects::CurriculumQuestionAnswerPair>(element) != nullptr;
}

bool StandaloneStructureFilter::IsValid(const ILearningElement& element) const {
    return TargetAs<Objects::CurriculumSimpleStructure>(element) != nullptr;
}

bool ClozeStructureGroupFilter::IsValid(const ILearningElement& element) const {
    return TargetAs<Objects::CurriculumClozeStructureGroup>(element) != nullptr;
}

bool UnmasteredOrvaneMartChallengeFilter::IsValid(const ILearningElement& element) const {
    return TargetAs<Objects::CurriculumOrvaneMartScenario>(element) && !element.Mastery().IsMastered();
}

// Falls back to the full input when nothing passes: two mastered scenarios both come back, while
// one mastered and one unmastered give only the unmastered one. The fallback exists only here;
// IsValid on its own still rejects a mastered scenario.
std::vector<LearningElementRef>
UnmasteredOrvaneMartChallengeFilter::Filter(std::span<const LearningElementRef> elements) const {
    // The qualified call runs the base version; an unqualified one would call this override again
    // without end.
    auto passing = LearningElementFilter::Filter(elements);
    return passing.empty() ? std::vector<LearningElementRef>(elements.begin(), elements.end()) : passing;
}

// Tries each number in turn and stops at the first hit, so a text without numbers costs all 101
// searches. As a substring match, "phone" counts because it holds "one".
bool FilterHelpers::ContainsNumber(const std::string& text) {
    for (int32_t n = 0; n <= 100; ++n)
        if (text.find(Tech::General::NumberToWords(n)) != std::string::npos)
            return true;
    return false;
}

bool StructuresWithPrefixFilter::IsValid(const ILearningElement& element) const {
    auto* structure = TargetAs<Objects::CurriculumSimpleStructure>(element);
    // A structure without a sentence fails whatever the prefixes are.
    if (!structure || !structure->Sentence)
        return false;
    const std::string& sentence = *structure->Sentence;
    return std::ranges::any_of(_prefixes, [&](const std::string& prefix) {
        // The length test must come first: std::equal is given no end for the sentence and would
        // read past it if the prefix were longer. An empty prefix matches every sentence.
        return sentence.size() >= prefix.size() &&
               std::equal(prefix.begin(), prefix.end(), sentence.begin(), [](char a, char b) {
                   // The casts are needed because std::tolower is undefined for negative values,
                   // which a plain char can hold for non-ASCII bytes.
                   return std::tolower(static_cast<unsigned char>(a)) ==
                          std::tolower(static_cast<unsigned char>(b));
               });
    });
}

std::string StructuresWithPrefixFilter::ToString() const {
    return "StructuresWithPrefixFilter(" + Joined(_prefixes, [](const std::string& p) { return p; }) + ")";
}

bool ExcludeStructuresWithNumbersFilter::IsValid(const ILearningElement& element) const {
    auto* structure = TargetAs<Objects::CurriculumSimpleStructure>(element);
    // A missing sentence is searched as empty text here, whereas StructuresWithPrefixFilter
    // rejects it outright.
    return structure && !FilterHelpers::ContainsNumber(structure->Sentence.value_or(std::string()));
}

bool ExcludeClozeStructuresWithNumbersFilter::IsValid(const ILearningElement& element) const {
    auto* group = TargetAs<Objects::CurriculumClozeStructureGroup>(element);
    if (!group)
        return false;
    auto sentenceOf = [](const Engine::Ref<Objects::CurriculumSimpleStructure>& s) {
        return s ? s->Sentence.value_or(std::string()) : std::string();
    };
    const auto& pair = group->QuestionAnswerPair;
    std::string distractions;
    // The space keeps a number word from forming across two neighbours: "to" and "nest" run
    // together would hold "one".
    if (group->ClozeStructure)
        for (size_t i = 0; i < group->ClozeStructure->DistractionWords.size(); ++i)
            distractions += (i ? " " : "") + group->ClozeStructure->DistractionWords[i];
    // A group without a question and answer pair is judged by its distraction words alone; with a
    // pair, a number in any of the three texts rejects it.
    return !(pair && (FilterHelpers::ContainsNumber(sentenceOf(pair->Question)) ||
                      FilterHelpers::ContainsNumber(sentenceOf(pair->Answer)))) &&
           !FilterHelpers::ContainsNumber(distractions);
}

} // namespace Client::Entities::ActivityLauncher::Requirements
