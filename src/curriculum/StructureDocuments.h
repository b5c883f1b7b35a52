#pragma once
#include "curriculum/AssetDocuments.h"
#include "curriculum/LanguageDocuments.h"

namespace Orvane::Curriculum::Data::Documents {

/// A sentence made of raw words, some of them slots filled with curriculum words. Replaced by
/// simple structures; kept so they can name their origin.
class LegacyStructureDocument : public CurriculumDocument<LegacyStructureDocument> {
public:
    static constexpr std::string_view TypeName = "Structure";
    static constexpr DocumentInfoTag DocumentTags[] = {DocumentInfoTag::Legacy};
    static constexpr FieldMeta Meta[] = {{"Audio", {}, 40}};

    /// The raw words per culture; a word to replace contains "[input]".
    Engine::Ref<Translatables::TeachingTranslatable<std::vector<std::string>>> StructureWords =
        Engine::New<Translatables::TeachingTranslatable<std::vector<std::string>>>();
    /// For the word at an index, the curriculum words that may stand in its place; in file order.
    Engine::OrderedMap<int32_t, std::vector<Link<CurriculumWordDocument>>> InputWords;
    AssetDocuments::LineOfAudio Audio;
    Link<AssetDocuments::ImageAssetDocument> ImageAsset;

    /// Keeps each input word once per slot, first occurrence in place.
    void OnDeserialized();

    BOOST_DESCRIBE_CLASS(LegacyStructureDocument, (CurriculumDocument<LegacyStructureDocument>),
                         (StructureWords, InputWords, Audio, ImageAsset), (), ())
};

/// The text and assets of a reusable sentence.
class SimpleStructureDocument : public CurriculumDocument<SimpleStructureDocument> {
public:
    static constexpr std::string_view TypeName = "SimpleStructure";
    static constexpr std::string_view CollectionName = "SimpleStructureCollection";
    CultureText Sentence = NewCultureText();
    List<Link<CurriculumWordDocument>> FocusWords = EmptyList<Link<CurriculumWordDocument>>();
    List<Link<LegacyStructureDocument>> DerivedFrom = EmptyList<Link<LegacyStructureDocument>>();
    List<Link<AssetDocuments::ImageAssetDocument>> ImageAssets =
        EmptyList<Link<AssetDocuments::ImageAssetDocument>>();
    Link<AssetDocuments::SpeechDocument> Audio;
    BOOST_DESCRIBE_CLASS(SimpleStructureDocument, (CurriculumDocument<SimpleStructureDocument>),
                         (Sentence, FocusWords, DerivedFrom, ImageAssets, Audio), (), ())
};

/// Structures with some words hidden behind blanks and wrong words offered beside them.
class ClozeStructureDocument : public CurriculumDocument<ClozeStructureDocument> {
public:
    static constexpr std::string_view TypeName = "ClozeStructure";
    List<int32_t> ClozeIndices;
    List<std::string> DistractionWords;
    List<Link<SimpleStructureDocument>> Structures;
    BOOST_DESCRIBE_CLASS(ClozeStructureDocument, (CurriculumDocument<ClozeStructureDocument>),
                         (ClozeIndices, DistractionWords, Structures), (), ())
};

/// A question sentence and its answer.
struct QuestionAnswerPair {
    Link<SimpleStructureDocument> Question;
    Link<SimpleStructureDocument> Answer;
    BOOST_DESCRIBE_CLASS(QuestionAnswerPair, (), (Question, Answer), (), ())
};

/// A pair whose focus word stands in the question.
struct QuestionAnswerPairWithFocusWordInQuestion {
    Link<SimpleStructureDocument> Question;
    Link<SimpleStructureDocument> Answer;
    BOOST_DESCRIBE_CLASS(QuestionAnswerPairWithFocusWordInQuestion, (), (Question, Answer), (), ())
};

class QuestionAnswerListDocument : public CurriculumDocument<QuestionAnswerListDocument> {
public:
    static constexpr std::string_view TypeName = "QuestionAnswerList";
    static constexpr std::string_view CollectionName = "SimpleStructureCollection";
    List<QuestionAnswerPair> QuestionAnswers;
    BOOST_DESCRIBE_CLASS(QuestionAnswerListDocument, (CurriculumDocument<QuestionAnswerListDocument>),
                         (QuestionAnswers), (), ())
};

} // namespace Orvane::Curriculum::Data::Documents
