#pragma once
#include "curriculum/DocumentTypes.h"

namespace Orvane::Curriculum::Data::Documents {

namespace AssetDocuments {
class ImageAssetDocument;
class SpeechDocument;
} // namespace AssetDocuments

class PhonicDocument;

/// A teachable word of the curriculum.
class CurriculumWordDocument : public CurriculumDocument<CurriculumWordDocument> {
public:
    static constexpr std::string_view TypeName = "Word";
    static constexpr FieldMeta Meta[] = {{"Phonics", {}, 0, true}};

    Data::PartOfSpeech PartOfSpeech = Data::PartOfSpeech::Noun;
    /// The phonics that make up the word, per teaching culture, in order.
    Engine::Ref<Translatables::TeachingTranslatable<std::vector<Link<PhonicDocument>>>> Phonics =
        Engine::New<Translatables::TeachingTranslatable<std::vector<Link<PhonicDocument>>>>();
    Link<CurriculumWordDocument> Plural;
    List<Link<CurriculumWordDocument>> RelatedWords = EmptyList<Link<CurriculumWordDocument>>();
    CultureText Text = NewCultureText();
    List<Link<AssetDocuments::ImageAssetDocument>> ImageAssets =
        EmptyList<Link<AssetDocuments::ImageAssetDocument>>();
    Link<AssetDocuments::SpeechDocument> Audio;

    std::string ToString() const override { return GetName(); }

    BOOST_DESCRIBE_CLASS(CurriculumWordDocument, (CurriculumDocument<CurriculumWordDocument>),
                         (PartOfSpeech, Phonics, Plural, RelatedWords, Text, ImageAssets, Audio), (), ())
};

/// One word shown with a particular picture.
struct CurriculumWordVariantDocument {
    Link<CurriculumWordDocument> Word;
    Link<AssetDocuments::ImageAssetDocument> Variant;
    BOOST_DESCRIBE_CLASS(CurriculumWordVariantDocument, (), (Word, Variant), (), ())
};

/// A sound of speech; the client maps it to a sound of its own.
class PhonemeDocument : public CurriculumDocument<PhonemeDocument> {
public:
    static constexpr std::string_view TypeName = "Phoneme";
    std::string ToString() const override { return "Phoneme: " + ID.ToString(); }
    BOOST_DESCRIBE_CLASS(PhonemeDocument, (CurriculumDocument<PhonemeDocument>), (), (), ())
};

/// The written form of a sound.
class GraphemeDocument : public CurriculumDocument<GraphemeDocument> {
public:
    static constexpr std::string_view TypeName = "Grapheme";
    static constexpr FieldMeta Meta[] = {{"Symbol", {}, 0, true}};
    OptionalString Symbol;
    std::string ToString() const override { return Symbol.value_or("") + " | " + ID.ToString(); }
    BOOST_DESCRIBE_CLASS(GraphemeDocument, (CurriculumDocument<GraphemeDocument>), (Symbol), (), ())
};

/// A phoneme together with a grapheme.
class PhonicDocument : public CurriculumDocument<PhonicDocument> {
public:
    static constexpr std::string_view TypeName = "Phonic";
    Link<Documents::PhonemeDocument> PhonemeDocument;
    Link<Documents::GraphemeDocument> GraphemeDocument;
    BOOST_DESCRIBE_CLASS(PhonicDocument, (CurriculumDocument<PhonicDocument>),
                         (PhonemeDocument, GraphemeDocument), (), ())
};

/// A word paired with the phonic an activity is about.
struct WordWithPhonic {
    Link<CurriculumWordDocument> Word;
    Link<PhonicDocument> Phonic;

    bool operator==(const WordWithPhonic& other) const {
        return LinksEqual(Word.Get(), other.Word.Get()) && LinksEqual(Phonic.Get(), other.Phonic.Get());
    }
    size_t Hash() const noexcept {
        size_t word = Word ? Word->Hash() : 0, phonic = Phonic ? Phonic->Hash() : 0;
        return word * 397 ^ phonic;
    }
    BOOST_DESCRIBE_CLASS(WordWithPhonic, (), (Word, Phonic), (), ())
};

/// A raw sentence of the older revision content.
class SentenceDocument : public CurriculumDocument<SentenceDocument> {
public:
    static constexpr std::string_view TypeName = "Sentence";
    CultureText SentenceText = NewCultureText();
    BOOST_DESCRIBE_CLASS(SentenceDocument, (CurriculumDocument<SentenceDocument>), (SentenceText), (), ())
};

/// Stands for a picture of the client that represents a course, level, activity or book.
class IconDocument : public CurriculumDocument<IconDocument> {
public:
    static constexpr std::string_view TypeName = "Icon";
    /// Internal; never shown to the user.
    OptionalString Description;
    std::string ToString() const override {
        return GetName() + ": " + Description.value_or("") + " (" + ID.ToString() + ")";
    }
    BOOST_DESCRIBE_CLASS(IconDocument, (CurriculumDocument<IconDocument>), (Description), (), ())
};

} // namespace Orvane::Curriculum::Data::Documents
