#pragma once
// The run-time objects of the language content, structures, assets and data sources.
#include "curriculum/CurriculumDocuments.h"
#include "curriculum/CurriculumObject.h"
#include "curriculum/objects/InterfaceRef.h"

namespace Orvane::Curriculum::Data::Objects {

class IMasterable;
using MasterableRef = InterfaceRef<IMasterable>;

/// What the learning model tracks for a level.
class IProgressionElement {
public:
    virtual ~IProgressionElement() = default;
    virtual DocumentID ElementID() const = 0;
    /// The text shown for the element.
    virtual std::string ElementName() const = 0;
    /// The words the element teaches.
    virtual std::vector<MasterableRef> GetMasterableElements() const = 0;
};
using ProgressionElementRef = InterfaceRef<IProgressionElement>;

/// An element whose mastery is counted; only words are.
class IMasterable {
public:
    virtual ~IMasterable() = default;
    virtual DocumentID MasterableID() const = 0;
};

/// Marks the object classes rebuilt from their documents when the teaching culture changes.
template <class T>
struct RequiresReload : std::false_type {};

class CurriculumGrapheme;
class CurriculumPhoneme;

/// Objects keep their own identity as progression elements unless they say otherwise.
class ProgressionObject : public CurriculumObject, public IProgressionElement {
public:
    DocumentID ElementID() const override { return ID; }
    std::string ElementName() const override { return Name; }
};

class CurriculumPhonic : public ProgressionObject {
public:
    Engine::Ref<CurriculumGrapheme> Grapheme;
    Engine::Ref<CurriculumPhoneme> Phoneme;
    void Initialize(const Documents::PhonicDocument& document);
    /// The grapheme's symbol.
    std::string ElementName() const override;
    std::vector<MasterableRef> GetMasterableElements() const override { return {}; }
};

/// A word of the curriculum in the current teaching culture.
class CurriculumWord : public ProgressionObject, public IMasterable {
public:
    const std::optional<std::string>& Text() const noexcept { return _text; }
    const std::optional<std::string>& PluralText() const noexcept { return _pluralText; }
    Data::PartOfSpeech PartOfSpeech() const noexcept { return _partOfSpeech; }
    /// The word's phonics in the teaching culture, or none.
    const std::optional<std::vector<Engine::Ref<CurriculumPhonic>>>& Phonics() const noexcept {
        return _phonics;
    }
    /// Never filled; kept for readers of older data.
    const std::optional<std::vector<WrenfoldPhonicsLevel>>& WrenfoldPhonicsLevelList() const noexcept {
        return _levels;
    }
    const std::optional<std::vector<WrenfoldTopic>>& WrenfoldTopicList() const noexcept { return _topics; }

    void Initialize(const Documents::CurriculumWordDocument& document, TeachingCulture culture);

    /// The word's text.
    std::string ElementName() const override { return _text.value_or(std::string()); }
    DocumentID MasterableID() const override { return ID; }
    std::vector<MasterableRef> GetMasterableElements() const override;

private:
    std::optional<std::string> _text;
    std::optional<std::string> _pluralText;
    Data::PartOfSpeech _partOfSpeech = Data::PartOfSpeech::Noun;
    std::optional<std::vector<Engine::Ref<CurriculumPhonic>>> _phonics;
    std::optional<std::vector<WrenfoldPhonicsLevel>> _levels;
    std::optional<std::vector<WrenfoldTopic>> _topics;
};
template <>
struct RequiresReload<CurriculumWord> : std::true_type {};

class CurriculumGrapheme : public CurriculumObject {
public:
    std::string Symbol;
    void Initialize(const Documents::GraphemeDocument& document) { Symbol = document.Symbol.value_or(""); }
};

class CurriculumPhoneme : public CurriculumObject {
public:
    void Initialize(const Documents::PhonemeDocument&) {}
};

class CurriculumSentence : public CurriculumObject {
public:
    /// The document's own table, not resolved to one culture.
    Documents::CultureText SentenceText;
    void Initialize(const Documents::SentenceDocument& document) { SentenceText = document.SentenceText; }
};

class CurriculumIcon : public CurriculumObject {
public:
    std::string Description;
    /// Copies the identity itself: icons are also made outside the object store.
    void Initialize(const Documents::IconDocument& document);
    /// A new icon filled from the document a link names; none for an absent or unknown link.
    static Engine::Ref<CurriculumIcon> FromLink(const Documents::Link<Documents::IconDocument>& link);
};

} // namespace Orvane::Curriculum::Data::Objects
