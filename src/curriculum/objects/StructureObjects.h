#pragma once
#include "curriculum/objects/AssetObjects.h"
#include "curriculum/objects/CurriculumObjects.h"

namespace Orvane::Curriculum::Data::Objects {

/// A reusable sentence in the current teaching culture.
class CurriculumSimpleStructure : public ProgressionObject {
public:
    std::optional<std::string> Sentence;
    std::vector<Engine::Ref<CurriculumWord>> FocusWords;
    std::vector<DocumentID> DerivedFrom;
    std::vector<Engine::Ref<CurriculumAssetObjects::CurriculumImageAsset>> ImageAssets;
    Engine::Ref<CurriculumAssetObjects::CurriculumSpeech> Speech;

    void Initialize(const Documents::SimpleStructureDocument& document, TeachingCulture culture);
    std::string ElementName() const override { return Sentence.value_or(std::string()); }
    std::vector<MasterableRef> GetMasterableElements() const override;
    std::string ToString() const override;
};
template <>
struct RequiresReload<CurriculumSimpleStructure> : std::true_type {};

class CurriculumClozeStructure : public ProgressionObject {
public:
    std::vector<std::string> DistractionWords;
    std::vector<int32_t> ClozeIndices;
    std::vector<Engine::Ref<CurriculumSimpleStructure>> Structures;
    void Initialize(const Documents::ClozeStructureDocument& document);
    std::vector<MasterableRef> GetMasterableElements() const override;
};

/// A question and its answer; identified by the pair of their identities.
class CurriculumQuestionAnswerPair : public Engine::Object, public IProgressionElement {
public:
    Engine::Ref<CurriculumSimpleStructure> Question;
    Engine::Ref<CurriculumSimpleStructure> Answer;
    /// Combine(question, answer); throws when a part is missing.
    DocumentID ElementID() const override;
    /// "\"question\" : \"answer\"".
    std::string ElementName() const override;
    std::vector<MasterableRef> GetMasterableElements() const override;
    std::string ToString() const override;
};

/// A pair whose focus word stands in the question.
class CurriculumQuestionWithFocusWord : public CurriculumQuestionAnswerPair {};

/// A cloze structure shown with a question-answer pair.
class CurriculumClozeStructureGroup : public Engine::Object, public IProgressionElement {
public:
    Engine::Ref<CurriculumQuestionAnswerPair> QuestionAnswerPair;
    Engine::Ref<CurriculumClozeStructure> ClozeStructure;
    /// Combine(cloze structure, pair).
    DocumentID ElementID() const override;
    std::string ElementName() const override {
        return QuestionAnswerPair ? QuestionAnswerPair->ElementName() : "";
    }
    std::vector<MasterableRef> GetMasterableElements() const override;
    std::string ToString() const override;
};

class CurriculumQuestionAnswerList : public CurriculumObject {
public:
    struct QuestionAnswerLinks {
        DocumentID Question;
        DocumentID Answer;
        explicit QuestionAnswerLinks(const Documents::QuestionAnswerPair& pair);
    };
    std::vector<QuestionAnswerLinks> QuestionAnswers;
    void Initialize(const Documents::QuestionAnswerListDocument& document);
};

/// The content that belongs to one word; its identity is the word's.
class CurriculumLearningElementDataGroup : public Engine::Object {
public:
    Engine::Ref<CurriculumWord> Word;
    Engine::Ref<CurriculumSimpleStructure> StandaloneStructure;
    Engine::Ref<CurriculumQuestionAnswerPair> Question;
    Engine::Ref<CurriculumQuestionAnswerPair> QuestionWhichContainsWord;
    Engine::Ref<CurriculumClozeStructureGroup> ClozeStructureGroup;
    DocumentID ID() const { return Word ? Word->ID : DocumentID(); }
    /// Has no effect: the identity is the word's.
    void SetID(const DocumentID&) {}
};

} // namespace Orvane::Curriculum::Data::Objects
