/*
 * Fills the sentence-based objects from their documents and lets them report identity, name and
 * masterable elements. Links are turned into object references on Initialize, except DerivedFrom
 * and the question-answer list, which keep just IDs. Masterable elements are collected from the
 * bottom up: words feed sentences, sentences feed pairs and cloze structures, and these feed the
 * cloze group. Repeats are kept at every step.
 */
#include "curriculum/objects/StructureObjects.h"

namespace Orvane::Curriculum::Data::Objects {

namespace {
// Accepts a null element and adds nothing for it, which is why the callers below pass their
// references unchecked.
template <class Element>
void Append(std::vector<MasterableRef>& out, const Element& element) {
    if (!element)
        return;
    for (auto& item : element->GetMasterableElements())
        out.push_back(item);
}

// Puts the separator before every item but the first: "a" and "b" give "a, b", and an empty list
// gives an empty text.
std::string Join(const std::vector<std::string>& items) {
    std::string text;
    for (size_t i = 0; i < items.size(); ++i)
        text += (i ? ", " : "") + items[i];
    return text;
}
} // namespace

// Sets the ID, the sentence and the two lists; ImageAssets and Speech stay as they were. The
// sentence is looked up for the given culture, so another culture needs another call.
void CurriculumSimpleStructure::Initialize(const Documents::SimpleStructureDocument& document,
                                           TeachingCulture culture) {
    ID = document.ID;
    Sentence = Translatables::Lookup(document.Sentence, culture);
    FocusWords.clear();
    if (document.FocusWords)
        for (const auto& link : *document.FocusWords)
            FocusWords.push_back(link ? link->GetObjectAs<CurriculumWord>() : Engine::Ref<CurriculumWord>());
    DerivedFrom.clear();
    if (document.DerivedFrom)
        for (const auto& link : *document.DerivedFrom)
            DerivedFrom.push_back(link ? link->ID() : DocumentID());
}

std::vector<MasterableRef> CurriculumSimpleStructure::GetMasterableElements() const {
    std::vector<MasterableRef> elements;
    for (const auto& word : FocusWords)
        Append(elements, word);
    return elements;
}

std::string CurriculumSimpleStructure::ToString() const {
    std::vector<std::string> derived, focus;
    for (const auto& id : DerivedFrom)
        derived.push_back(id.ToString());
    for (const auto& word : FocusWords)
        focus.push_back(word ? word->ToString() : std::string());
    return CurriculumObject::ToString() + "  Sentence=\"" + Sentence.value_or("") + "\", DerivedFrom=\"" +
           Join(derived) + "\", FocusWords=\"" + Join(focus) + "\"";
}

// Absent lists read as empty ones, so calling this again leaves nothing over from the earlier
// document.
void CurriculumClozeStructure::Initialize(const Documents::ClozeStructureDocument& document) {
    DistractionWords = document.DistractionWords.value_or(std::vector<std::string>{});
    ClozeIndices = document.ClozeIndices.value_or(std::vector<int32_t>{});
    Structures.clear();
    if (document.Structures)
        for (const auto& link : *document.Structures)
            Structures.push_back(link ? link->GetObjectAs<CurriculumSimpleStructure>()
                                      : Engine::Ref<CurriculumSimpleStructure>());
}

std::vector<MasterableRef> CurriculumClozeStructure::GetMasterableElements() const {
    std::vector<MasterableRef> elements;
    for (const auto& structure : Structures)
        Append(elements, structure);
    return elements;
}

// The order matters: question first, then answer. A missing part goes into Combine as an empty
// DocumentID.
DocumentID CurriculumQuestionAnswerPair::ElementID() const {
    return DocumentIdExtensions::Combine(Question ? Question->ID : DocumentID(),
                                         Answer ? Answer->ID : DocumentID());
}

// Stricter than ToString, which prints a missing sentence as empty text. A structure without a
// sentence in its culture is accepted and shows as an empty pair of quotes.
std::string CurriculumQuestionAnswerPair::ElementName() const {
    if (!Question || !Answer)
        throw Engine::NullReferenceError("A question-answer pair needs both its sentences for a name");
    return "\"" + Question->Sentence.value_or("") + "\" : \"" + Answer->Sentence.value_or("") + "\"";
}

std::vector<MasterableRef> CurriculumQuestionAnswerPair::GetMasterableElements() const {
    std::vector<MasterableRef> elements;
    Append(elements, Question);
    Append(elements, Answer);
    return elements;
}

std::string CurriculumQuestionAnswerPair::ToString() const {
    return "Q: " + (Question ? Question->ToString() : std::string()) +
           ", A: " + (Answer ? Answer->ToString() : std::string());
}

// Nests two combinations: the pair's own combined ID becomes the second half, after the cloze
// structure's ID.
DocumentID CurriculumClozeStructureGroup::ElementID() const {
    return DocumentIdExtensions::Combine(ClozeStructure ? ClozeStructure->ID : DocumentID(),
                                         QuestionAnswerPair ? QuestionAnswerPair->ElementID() : DocumentID());
}

// Lists the question's words, then the answer's, then those of the cloze sentences; a word used in
// two of them appears twice.
std::vector<MasterableRef> CurriculumClozeStructureGroup::GetMasterableElements() const {
    std::vector<MasterableRef> elements;
    Append(elements, QuestionAnswerPair);
    Append(elements, ClozeStructure);
    return elements;
}

std::string CurriculumClozeStructureGroup::ToString() const {
    return (ClozeStructure ? ClozeStructure->ToString() : std::string()) + " - " +
           (QuestionAnswerPair ? QuestionAnswerPair->ToString() : std::string());
}

// Reads the IDs from the links without asking for the objects, so a pair can be listed without its
// sentences being fetched here.
CurriculumQuestionAnswerList::QuestionAnswerLinks::QuestionAnswerLinks(
    const Documents::QuestionAnswerPair& pair)
    : Question(pair.Question ? pair.Question->ID() : DocumentID()),
      Answer(pair.Answer ? pair.Answer->ID() : DocumentID()) {}

void CurriculumQuestionAnswerList::Initialize(const Documents::QuestionAnswerListDocument& document) {
    QuestionAnswers.clear();
    if (document.QuestionAnswers)
        for (const auto& pair : *document.QuestionAnswers)
            QuestionAnswers.emplace_back(pair);
}

} // namespace Orvane::Curriculum::Data::Objects
