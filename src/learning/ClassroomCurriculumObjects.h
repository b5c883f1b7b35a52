/*
 * Declares the objects that classroom activities read in place of the raw curriculum documents.
 * Those the learning model follows derive from ClassroomProgressionDatasource, which supplies an
 * identifier, a name and an empty list of masterable elements; the others are plain data sources
 * or curriculum objects. Some can be built from their document in one step, through a constructor
 * that calls Initialize, while others are created empty and need a separate Initialize call before
 * their fields mean anything. Links between objects are held as references that may be null, and
 * the pages of a language check share a base class so that one list can hold several kinds.
 */
#pragma once
#include "curriculum/objects/DataSourceObjects.h"

namespace Client::Classroom::Curriculum {

namespace Data = Orvane::Curriculum::Data;
namespace Docs = Orvane::Curriculum::Data::Documents;
namespace Objects = Orvane::Curriculum::Data::Objects;
using Objects::CurriculumWord;
using Objects::DatasourceObject;
using Objects::MasterableRef;

/// A data source that the learning model tracks.
class ClassroomProgressionDatasource : public DatasourceObject, public Objects::IProgressionElement {
public:
    // The identifier comes straight from the document's ID, so it is only meaningful after
    // Initialize.
    Data::DocumentID ElementID() const override { return ID; }
    std::string ElementName() const override { return Name; }
    // Nothing to master by default. CurriculumLetsCount overrides this to pass on the elements of
    // its words.
    std::vector<MasterableRef> GetMasterableElements() const override { return {}; }
};

class CurriculumByeByeSong : public DatasourceObject {
public:
    // The value in place until Initialize copies the document's type over it.
    Data::ByeByeSongType SongType = Data::ByeByeSongType::Long;
    CurriculumByeByeSong() = default;
    explicit CurriculumByeByeSong(const Docs::ByeByeSongDataSourceDocument& document) {
        Initialize(document);
    }
    void Initialize(const Docs::ByeByeSongDataSourceDocument& document);
};

/// Words that content selection leaves out.
class CurriculumExclusionList : public Objects::CurriculumObject {
public:
    // Holds a null for each absent link in the document, so test an entry before comparing a word
    // with it.
    std::vector<Engine::Ref<CurriculumWord>> ExcludedWords;
    void Initialize(const Docs::ExclusionListDocument& document);
};

class CurriculumFinishThePattern : public DatasourceObject {
public:
    // In document order, with nulls where a link is absent; the length equals the number of links.
    std::vector<Engine::Ref<CurriculumWord>> Words;
    Data::FinishThePatternGameMode GameMode = Data::FinishThePatternGameMode::Normal;
    CurriculumFinishThePattern() = default;
    explicit CurriculumFinishThePattern(const Docs::FinishThePatternDataSourceDocument& document) {
        Initialize(document);
    }
    void Initialize(const Docs::FinishThePatternDataSourceDocument& document);
};

class CurriculumGrowthMindset : public DatasourceObject {
public:
    // Empty when the document names no animation.
    std::string AnimationName;
    CurriculumGrowthMindset() = default;
    explicit CurriculumGrowthMindset(const Docs::GrowthMindsetDataSourceDocument& document) {
        Initialize(document);
    }
    void Initialize(const Docs::GrowthMindsetDataSourceDocument& document);
};

// A counting activity, tracked through its words: what can be mastered is whatever those words
// offer, not the numbers.
class CurriculumLetsCount : public ClassroomProgressionDatasource {
public:
    // The three numbers are copied as they are, with no check that the interval is positive or
    // that the end can be reached from the start. They are 0 until Initialize, so a loop that
    // steps by IntervalSize must guard against 0.
    int32_t StartNumber = 0;
    int32_t EndNumber = 0;
    int32_t IntervalSize = 0;
    std::optional<std::string> DisplayName;
    // Absent links were skipped, so the length may be less than the document's list; it is empty
    // when the document has no list.
    std::vector<Engine::Ref<CurriculumWord>> Words;
    void Initialize(const Docs::LetsCountDataSourceDocument& document);
    std::optional<std::string> GetDisplayName() const override { return DisplayName; }
    /// Every masterable element of every word.
    std::vector<MasterableRef> GetMasterableElements() const override;
};

class CurriculumNurseryRhyme : public ClassroomProgressionDatasource {
public:
    std::string NurseryRhymeId;
    // The text for the interface language at the time of Initialize.
    std::optional<std::string> DisplayName;
    // Null unless the document overrides the icon, so the caller of GetIconOverride has to handle
    // null.
    Engine::Ref<Objects::CurriculumIcon> IconOverride;
    void Initialize(const Docs::NurseryRhymeDataSourceDocument& document);
    std::optional<std::string> GetDisplayName() const override { return DisplayName; }
    Engine::Ref<Objects::CurriculumIcon> GetIconOverride() const override { return IconOverride; }
};

class CurriculumPhonicsLevel : public DatasourceObject {
public:
    Data::WrenfoldPhonicsLevel PhonicsLevel = Data::WrenfoldPhonicsLevel::A;
    CurriculumPhonicsLevel() = default;
    explicit CurriculumPhonicsLevel(const Docs::PhonicsLevelDataSourceDocument& document) {
        Initialize(document);
    }
    void Initialize(const Docs::PhonicsLevelDataSourceDocument& document);
};

/// A word with the phonic an activity is about; identified by the pair.
class CurriculumWordWithPhonic : public Objects::CurriculumObject, public Objects::IProgressionElement {
public:
    // Either side may be null when the document's link is absent. The methods below allow for
    // that, and code that reads the fields directly must do the same.
    Engine::Ref<CurriculumWord> Word;
    Engine::Ref<Objects::CurriculumPhonic> Phonic;
    /// Combine(phonic, word).
    Data::DocumentID ElementID() const override;
    /// "(phonic)word".
    std::string ElementName() const override;
    // The word's elements followed by the phonic's.
    std::vector<MasterableRef> GetMasterableElements() const override;
    // Joins the two sides as "phonic - word"; the separator stays even when a side is absent.
    std::string ToString() const override;
    // Compares the ID and both sides by value, so two separately converted pairs can be equal.
    bool Equals(const CurriculumWordWithPhonic& other) const;
    // Built to go with Equals: change the two together.
    size_t Hash() const noexcept;
};

class CurriculumPhonicsWordList : public DatasourceObject {
public:
    // Every pair of the document, even one that lacks its word or phonic. Empty also when the
    // document has no list.
    std::vector<Engine::Ref<CurriculumWordWithPhonic>> Words;
    void Initialize(const Docs::PhonicsWordListDataSourceDocument& document);
};

class CurriculumPictureReveal : public DatasourceObject {
public:
    // May contain nulls, as in CurriculumFinishThePattern.
    std::vector<Engine::Ref<CurriculumWord>> Words;
    Data::PictureRevealAnswerType AnswerType = Data::PictureRevealAnswerType::Buttons;
    CurriculumPictureReveal() = default;
    explicit CurriculumPictureReveal(const Docs::PictureRevealDataSourceDocument& document) {
        Initialize(document);
    }
    void Initialize(const Docs::PictureRevealDataSourceDocument& document);
};

class CurriculumSong : public ClassroomProgressionDatasource {
public:
    Data::Guid SongId;
    // Looked up by teaching culture, while Description follows the interface language.
    std::optional<std::string> DisplayName;
    std::optional<std::string> Description;
    void Initialize(const Docs::SongsActivityDataSourceDocument& document);
    std::optional<std::string> GetDisplayName() const override { return DisplayName; }
    std::optional<std::string> GetDescription() const override { return Description; }
};

class CurriculumSoundSort : public DatasourceObject {
public:
    // Always present, if only as an empty list, whereas DistractionWords can be missing
    // altogether. Test the optional before reading it.
    std::vector<Engine::Ref<CurriculumWordWithPhonic>> Words;
    /// None when the document has no distraction list.
    std::optional<std::vector<Engine::Ref<CurriculumWordWithPhonic>>> DistractionWords;
    void Initialize(const Docs::SoundSortDataSourceDocument& document);
};

class CurriculumTopic : public ClassroomProgressionDatasource {
public:
    // Introductions is also the value before Initialize, so it doesn't show on its own that a
    // document was read.
    Data::WrenfoldTopic Topic = Data::WrenfoldTopic::Introductions;
    void Initialize(const Docs::TopicDataSourceDocument& document);
};

class CurriculumTopicStorybook : public ClassroomProgressionDatasource {
public:
    // Empty when the document gives no book.
    std::string BookId;
    std::optional<std::string> DisplayName;
    std::optional<std::string> Description;
    void Initialize(const Docs::TopicStorybookActivityDataDocument& document);
    std::optional<std::string> GetDisplayName() const override { return DisplayName; }
    std::optional<std::string> GetDescription() const override { return Description; }
};

class CurriculumUrl : public DatasourceObject {
public:
    std::string URL;
    // The document's own text, the same in every language.
    std::optional<std::string> DisplayName;
    CurriculumUrl() = default;
    explicit CurriculumUrl(const Docs::URLDataSourceDocument& document) { Initialize(document); }
    void Initialize(const Docs::URLDataSourceDocument& document);
    std::optional<std::string> GetDisplayName() const override { return DisplayName; }
};

class CurriculumVideo : public DatasourceObject {
public:
    // Each of the three addresses is empty when the document lacks it, and none is filled in from
    // another, so choosing a fallback quality is up to the reader.
    std::string StandardDefinitionURL;
    std::string HighDefinitionURL;
    std::string UltraHighDefinitionURL;
    std::optional<std::string> DisplayName;
    CurriculumVideo() = default;
    explicit CurriculumVideo(const Docs::VideoDataSourceDocument& document) { Initialize(document); }
    void Initialize(const Docs::VideoDataSourceDocument& document);
    std::optional<std::string> GetDisplayName() const override { return DisplayName; }
};

class CurriculumWordList : public DatasourceObject {
public:
    // Unlike the lists built link by link with nulls, this one leaves absent links out.
    std::vector<Engine::Ref<CurriculumWord>> Words;
    void Initialize(const Docs::WordListDataSourceDocument& document);
};

/// The pages of a language check.
class CurriculumLanguageCheckPage : public Engine::Object {
public:
    explicit CurriculumLanguageCheckPage(const Docs::LanguageCheckPage& page)
        : Description(page.Description.value_or("")), LargeFormatContent(page.LargeFormatContent) {}
    // Const, so the text is fixed at construction and a page can't be assigned over; pages are
    // created anew and shared by reference. A missing description becomes an empty string.
    const std::string Description;
    bool LargeFormatContent = false;
};

class CurriculumSingleQuestionPage : public CurriculumLanguageCheckPage {
public:
    explicit CurriculumSingleQuestionPage(const Docs::SingleQuestionPage& page);
    // Null when the page has no question. Answers keeps a null for each absent link, so answer
    // positions match the document.
    Engine::Ref<Objects::CurriculumSimpleStructure> Question;
    std::vector<Engine::Ref<Objects::CurriculumSimpleStructure>> Answers;
};

class CurriculumDynamicQuestionPage : public CurriculumLanguageCheckPage {
public:
    explicit CurriculumDynamicQuestionPage(const Docs::DynamicQuestionPage& page);
    // One entry per pair in the document; the entry itself is never null, but its question or
    // answer may be.
    std::vector<Engine::Ref<Objects::CurriculumQuestionAnswerPair>> QuestionAnswers;
};

class CurriculumStructureOnlyPage : public CurriculumLanguageCheckPage {
public:
    explicit CurriculumStructureOnlyPage(const Docs::StructureOnlyPage& page);
    // Filled in the constructor's initialiser list, in document order with nulls for absent links.
    std::vector<Engine::Ref<Objects::CurriculumSimpleStructure>> Structures;
};

class CurriculumLanguageCheck : public DatasourceObject {
public:
    std::optional<Data::BackgroundScene> BackgroundScene;
    // Held by base class, so a reader needs a cast to learn which kind of page it has. The order
    // follows the document, with unconvertible pages left out.
    std::vector<Engine::Ref<CurriculumLanguageCheckPage>> Pages;
    void Initialize(const Docs::LanguageCheckActivityDataDocument& document);
};

} // namespace Client::Classroom::Curriculum
