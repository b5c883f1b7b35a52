/*
 * Defines the data-source documents that supply activities with content such as words, videos,
 * counting ranges or question pages. A class that uses WF_DATASOURCE carries a compile-time type
 * name, the shared collection DataSources and one ActivityDataSourceType value, and the lookup
 * struct at the end translates between that value and the document class. The Boost.Describe lists
 * name the fields that reflection can see, so they have to follow the members. Classes with words
 * or structures also implement IWordList or IStructureList, which lets a caller ask for resolved
 * documents without knowing how the concrete class stores its links.
 */
#pragma once
#include "curriculum/StructureDocuments.h"

#include <typeinfo>

namespace Orvane::Curriculum::Data::Documents {

/// Data-source documents whose content is a list of words.
class IWordList {
public:
    // The interface stands apart from the document base, so code that holds a plain document has
    // to cross-cast to reach GetWords. The virtual destructor makes that cast possible and lets an
    // object be destroyed through this type.
    virtual ~IWordList() = default;
    /// The linked word documents in order; an entry is empty where a link does not resolve.
    virtual std::vector<Engine::Ref<CurriculumWordDocument>> GetWords() const = 0;
};

/// Data-source documents whose content is a list of structures.
class IStructureList {
public:
    virtual ~IStructureList() = default;
    // The vector comes back by value, so sorting or trimming it leaves the document's own list as
    // it was. The entries still refer to documents, so a change made through one of them is a
    // change to that document.
    virtual std::vector<Engine::Ref<SimpleStructureDocument>> GetStructures() const = 0;
};

// Gives a class its three compile-time constants. Kind is placed after ActivityDataSourceType::,
// so it must be a bare enumerator name: Topic turns into ActivityDataSourceType::Topic. Classes
// that use the macro share one collection, so the type name has to tell them apart there. Give a
// kind to one class only, because GetDatasourceDocumentType can return just one class for it.
#define WF_DATASOURCE(Class, Name, Kind)                                                                     \
    static constexpr std::string_view TypeName = Name;                                                       \
    static constexpr std::string_view CollectionName = "DataSources";                                        \
    static constexpr std::optional<ActivityDataSourceType> DataSourceKind = ActivityDataSourceType::Kind;

class WordListDataSourceDocument : public CurriculumDocument<WordListDataSourceDocument>, public IWordList {
public:
    WF_DATASOURCE(WordListDataSourceDocument, "WordListDataSource", WordList)
    static constexpr FieldMeta Meta[] = {{"Words", {}, 0, true}};
    // Has no EmptyList initialiser, unlike the word list of PhonicsWordListDataSourceDocument.
    // Code that reads a freshly made document should not count on both starting in the same state.
    List<Link<CurriculumWordDocument>> Words;
    // Keeps positions: with three links of which the second does not resolve, the result has three
    // entries and the second is empty. Callers must test an entry before using it.
    std::vector<Engine::Ref<CurriculumWordDocument>> GetWords() const override;
    // The first list names the described bases, the second the public fields. IWordList is left
    // out because it adds behaviour and no data. A new field must be added here as well, or code
    // that walks the described members will not see it.
    BOOST_DESCRIBE_CLASS(WordListDataSourceDocument, (CurriculumDocument<WordListDataSourceDocument>),
                         (Words), (), ())
};

class URLDataSourceDocument : public CurriculumDocument<URLDataSourceDocument> {
public:
    // The type name is written by hand and not derived from the class or the kind, so its spelling
    // may differ from both: UrlDataSource here, URL for the kind. Renaming the class does not
    // change it.
    WF_DATASOURCE(URLDataSourceDocument, "UrlDataSource", URL)
    static constexpr FieldMeta Meta[] = {{"URL", {}, 0, true}, {"DisplayName", {}, 0, true}};
    // Meta refers to its fields by string, which the compiler does not check against the members.
    // Rename a member and its Meta entry together.
    OptionalString URL;
    OptionalString DisplayName;
    BOOST_DESCRIBE_CLASS(URLDataSourceDocument, (CurriculumDocument<URLDataSourceDocument>),
                         (URL, DisplayName), (), ())
};

class TopicDataSourceDocument : public CurriculumDocument<TopicDataSourceDocument> {
public:
    WF_DATASOURCE(TopicDataSourceDocument, "TopicDataSource", Topic)
    WrenfoldTopic Topic = WrenfoldTopic::Introductions;
    // Topic is a plain enum with a starting value, so a document where nobody chose a topic looks
    // the same as one set to Introductions.
    BOOST_DESCRIBE_CLASS(TopicDataSourceDocument, (CurriculumDocument<TopicDataSourceDocument>), (Topic), (),
                         ())
};

class GrowthMindsetDataSourceDocument : public CurriculumDocument<GrowthMindsetDataSourceDocument> {
public:
    WF_DATASOURCE(GrowthMindsetDataSourceDocument, "GrowthMindsetDataSource", GrowthMindset)
    OptionalString AnimationName;
    BOOST_DESCRIBE_CLASS(GrowthMindsetDataSourceDocument,
                         (CurriculumDocument<GrowthMindsetDataSourceDocument>), (AnimationName), (), ())
};

class PhonicsLevelDataSourceDocument : public CurriculumDocument<PhonicsLevelDataSourceDocument> {
public:
    WF_DATASOURCE(PhonicsLevelDataSourceDocument, "PhonicsLevelDataSource", PhonicsLevel)
    WrenfoldPhonicsLevel PhonicsLevel = WrenfoldPhonicsLevel::A;
    // As with the topic, level A is both the starting value and a real choice; the field has no
    // state for "not set".
    BOOST_DESCRIBE_CLASS(PhonicsLevelDataSourceDocument, (CurriculumDocument<PhonicsLevelDataSourceDocument>),
                         (PhonicsLevel), (), ())
};

class NurseryRhymeDataSourceDocument : public CurriculumDocument<NurseryRhymeDataSourceDocument> {
public:
    WF_DATASOURCE(NurseryRhymeDataSourceDocument, "NurseryRhymeDataSource", NurseryRhymeName)
    static constexpr FieldMeta Meta[] = {{"NurseryRhymeID", "NurseryRhymeName"}};
    // Meta pairs this field with a second name, NurseryRhymeName, which is also the name of the
    // kind. The member itself is called NurseryRhymeID, so a search for one name does not find
    // every use.
    OptionalString NurseryRhymeID;
    // The initialiser runs for each new document, so NewText is called once per object and not
    // once for the class.
    Text DisplayName = NewText();
    Link<IconDocument> IconOverride;
    BOOST_DESCRIBE_CLASS(NurseryRhymeDataSourceDocument, (CurriculumDocument<NurseryRhymeDataSourceDocument>),
                         (NurseryRhymeID, DisplayName, IconOverride), (), ())
};

class PhonicsWordListDataSourceDocument : public CurriculumDocument<PhonicsWordListDataSourceDocument>,
                                          public IWordList {
public:
    WF_DATASOURCE(PhonicsWordListDataSourceDocument, "PhonicsWordListDataSource", PhonicsWordList)
    List<WordWithPhonic> Words = EmptyList<WordWithPhonic>();
    // Words holds pairs of a word and its phonic, but the result type has room for the word
    // documents only. A caller that needs the phonic has to read Words directly.
    std::vector<Engine::Ref<CurriculumWordDocument>> GetWords() const override;
    BOOST_DESCRIBE_CLASS(PhonicsWordListDataSourceDocument,
                         (CurriculumDocument<PhonicsWordListDataSourceDocument>), (Words), (), ())
};

// The field has the same name as its enum type. Inside the class the bare name means the field, so
// the type is written with Data:: in front; without it the declaration would clash with its own
// type name.
class ByeByeSongDataSourceDocument : public CurriculumDocument<ByeByeSongDataSourceDocument> {
public:
    WF_DATASOURCE(ByeByeSongDataSourceDocument, "ByeByeSongDataSource", ByeByeSong)
    Data::ByeByeSongType ByeByeSongType = Data::ByeByeSongType::Long;
    BOOST_DESCRIBE_CLASS(ByeByeSongDataSourceDocument, (CurriculumDocument<ByeByeSongDataSourceDocument>),
                         (ByeByeSongType), (), ())
};

class Storybook2DataSourceDocument : public CurriculumDocument<Storybook2DataSourceDocument> {
public:
    WF_DATASOURCE(Storybook2DataSourceDocument, "Storybook2DataSource", Storybook2)
    Link<IconDocument> Thumbnail;
    /// Load the simplified book instead of the regular one.
    bool Simplified = false;
    // Left without the NewCultureText initialiser that the song and topic storybook documents use,
    // so code that handles display names of all three must allow for a different starting state.
    CultureText DisplayName;
    // Overrides the text form of the document. CloneDocument puts that text in its error message,
    // so it should also work on a document that is only partly filled in.
    std::string ToString() const override;
    BOOST_DESCRIBE_CLASS(Storybook2DataSourceDocument, (CurriculumDocument<Storybook2DataSourceDocument>),
                         (Thumbnail, Simplified, DisplayName), (), ())
};

class SongsActivityDataSourceDocument : public CurriculumDocument<SongsActivityDataSourceDocument> {
public:
    WF_DATASOURCE(SongsActivityDataSourceDocument, "SongDataSource", Song)
    CultureText DisplayName = NewCultureText();
    // A plain Guid and not an optional one: a document without a song holds a default-constructed
    // value instead of an absent one. BookID in the topic storybook document is an OptionalString
    // and can be absent.
    Guid SongID;
    Text Description = NewText();
    std::string ToString() const override;
    BOOST_DESCRIBE_CLASS(SongsActivityDataSourceDocument,
                         (CurriculumDocument<SongsActivityDataSourceDocument>),
                         (DisplayName, SongID, Description), (), ())
};

class TopicStorybookActivityDataDocument : public CurriculumDocument<TopicStorybookActivityDataDocument> {
public:
    WF_DATASOURCE(TopicStorybookActivityDataDocument, "TopicStorybook", TopicStorybook)
    CultureText DisplayName = NewCultureText();
    Text Description = NewText();
    OptionalString BookID;
    std::string ToString() const override;
    BOOST_DESCRIBE_CLASS(TopicStorybookActivityDataDocument,
                         (CurriculumDocument<TopicStorybookActivityDataDocument>),
                         (DisplayName, Description, BookID), (), ())
};

/// A page of a language check.
class LanguageCheckPage : public Engine::Object {
public:
    OptionalString Description;
    /// A large flash card shows the picture.
    bool LargeFormatContent = false;
    // Virtual because pages are held through references to this base. The call then returns the
    // description of the actual page class, with its questions or structures, and not just the two
    // fields here.
    virtual const ClassInfo* Describe() const;
    BOOST_DESCRIBE_CLASS(LanguageCheckPage, (), (Description, LargeFormatContent), (), ())
};

// A page is no document of its own: it has a type name to tell page classes apart but no
// collection, since it lives inside the Pages list of a language check. A new page class needs its
// own TypeName, a Describe override and a branch in
// LanguageCheckActivityDataDocument::GetStructures, which otherwise throws on it.
class DynamicQuestionPage : public LanguageCheckPage {
public:
    static constexpr std::string_view TypeName = "DynamicQuestionPage";
    List<QuestionAnswerPair> QuestionAnswers = EmptyList<QuestionAnswerPair>();
    const ClassInfo* Describe() const override;
    BOOST_DESCRIBE_CLASS(DynamicQuestionPage, (LanguageCheckPage), (QuestionAnswers), (), ())
};

class SingleQuestionPage : public LanguageCheckPage {
public:
    static constexpr std::string_view TypeName = "SingleQuestionPage";
    Link<SimpleStructureDocument> Question;
    // One question goes with a list of answers here, while DynamicQuestionPage keeps a list of
    // question and answer pairs. Code that gathers structures therefore has to treat the two
    // classes separately.
    List<Link<SimpleStructureDocument>> Answers = EmptyList<Link<SimpleStructureDocument>>();
    const ClassInfo* Describe() const override;
    BOOST_DESCRIBE_CLASS(SingleQuestionPage, (LanguageCheckPage), (Question, Answers), (), ())
};

class StructureOnlyPage : public LanguageCheckPage {
public:
    static constexpr std::string_view TypeName = "StructureOnlyPage";
    List<Link<SimpleStructureDocument>> Structures = EmptyList<Link<SimpleStructureDocument>>();
    const ClassInfo* Describe() const override;
    BOOST_DESCRIBE_CLASS(StructureOnlyPage, (LanguageCheckPage), (Structures), (), ())
};

// The only class here that implements IStructureList. Its structures sit inside pages of different
// classes, so GetStructures must find out the class of each page before it can collect anything.
class LanguageCheckActivityDataDocument : public CurriculumDocument<LanguageCheckActivityDataDocument>,
                                          public IStructureList {
public:
    WF_DATASOURCE(LanguageCheckActivityDataDocument, "LanguageCheckData", LanguageCheck)
    std::optional<Data::BackgroundScene> BackgroundScene;
    // Elements are references to the base class, because a list of LanguageCheckPage values would
    // cut off the fields of the derived pages.
    List<Engine::Ref<LanguageCheckPage>> Pages = EmptyList<Engine::Ref<LanguageCheckPage>>();
    /// Throws ArgumentOutOfRangeError ("page") at a page of no known kind.
    std::vector<Engine::Ref<SimpleStructureDocument>> GetStructures() const override;
    BOOST_DESCRIBE_CLASS(LanguageCheckActivityDataDocument,
                         (CurriculumDocument<LanguageCheckActivityDataDocument>), (BackgroundScene, Pages),
                         (), ())
};

class LetsCountDataSourceDocument : public CurriculumDocument<LetsCountDataSourceDocument>, public IWordList {
public:
    WF_DATASOURCE(LetsCountDataSourceDocument, "LetsCountDataSource", LetsCount)
    int32_t StartNumber = 0;
    // Nothing in this class keeps EndNumber at or above StartNumber, so code that counts from one
    // to the other must handle a reversed range. In a new document both are 0.
    int32_t EndNumber = 0;
    // Starts at 0. A loop that steps by this value must rule out 0 first, or it never moves on
    // from StartNumber.
    int32_t IntervalSize = 0;
    // The length of this list is not tied to the three numbers above; check both before using a
    // counted number as an index.
    List<Link<CurriculumWordDocument>> Words;
    Text DisplayName = NewText();
    std::vector<Engine::Ref<CurriculumWordDocument>> GetWords() const override;
    BOOST_DESCRIBE_CLASS(LetsCountDataSourceDocument, (CurriculumDocument<LetsCountDataSourceDocument>),
                         (StartNumber, EndNumber, IntervalSize, Words, DisplayName), (), ())
};

/// Two input words and the word they make together.
struct MatrixCell {
    static constexpr FieldMeta Meta[] = {{"InputA", {}, 0, true}, {"InputB", {}, 0, true}};
    // The three links are separate and may resolve or fail independently, so a cell can have both
    // inputs and still lack its output. Meta has entries for the inputs only.
    Link<CurriculumWordDocument> InputA;
    Link<CurriculumWordDocument> InputB;
    Link<CurriculumWordDocument> Output;
    BOOST_DESCRIBE_CLASS(MatrixCell, (), (InputA, InputB, Output), (), ())
};

class WordMatrixDataSourceDocument : public CurriculumDocument<WordMatrixDataSourceDocument>,
                                     public IWordList {
public:
    WF_DATASOURCE(WordMatrixDataSourceDocument, "WordMatrixDataSource", WordMatrix)
    int32_t GridSize = 0;
    // The cells form one flat list, and this class does not tie its length to GridSize. Check the
    // size before working out a cell's position from a row and a column.
    List<MatrixCell> Matrix = EmptyList<MatrixCell>();
    std::vector<Engine::Ref<CurriculumWordDocument>> GetWords() const override;
    BOOST_DESCRIBE_CLASS(WordMatrixDataSourceDocument, (CurriculumDocument<WordMatrixDataSourceDocument>),
                         (GridSize, Matrix), (), ())
};

class SortItOutDataSourceDocument : public CurriculumDocument<SortItOutDataSourceDocument>, public IWordList {
public:
    WF_DATASOURCE(SortItOutDataSourceDocument, "SortItOutDataSource", SortItOut)
    bool StartWithExample = false;
    SortItOutBackgroundType BackgroundType = SortItOutBackgroundType::Shelves;
    // The outer list has one entry per shelf and the inner vector holds that shelf's words. An
    // inner vector can be empty but never absent, and GetWords returns one flat vector, so the
    // division into shelves can only be read here.
    List<std::vector<Link<CurriculumWordDocument>>> Shelves;
    std::vector<Engine::Ref<CurriculumWordDocument>> GetWords() const override;
    BOOST_DESCRIBE_CLASS(SortItOutDataSourceDocument, (CurriculumDocument<SortItOutDataSourceDocument>),
                         (StartWithExample, BackgroundType, Shelves), (), ())
};

/// One round of that's-odd: the words with their pictures and which one is odd.
struct ThatsOddRoundData {
    static constexpr FieldMeta Meta[] = {{"OddIndex", {}, 0, true}, {"Words", {}, 0, true}};
    bool WillHaveVocabAudio = true;
    // Starts at 0 while Words has no entries yet, so a new round points at no word. The struct
    // does not check the index against the list; whoever edits Words has to adjust OddIndex too.
    int32_t OddIndex = 0;
    // The variants are stored by value inside the round and not as links, so reading them needs no
    // lookup, and copying a round copies them as well.
    List<CurriculumWordVariantDocument> Words;
    BOOST_DESCRIBE_CLASS(ThatsOddRoundData, (), (WillHaveVocabAudio, OddIndex, Words), (), ())
};

class ThatsOddDataSourceDocument : public CurriculumDocument<ThatsOddDataSourceDocument>, public IWordList {
public:
    WF_DATASOURCE(ThatsOddDataSourceDocument, "ThatsOddDataSource", ThatsOdd)
    List<ThatsOddRoundData> RoundData;
    std::vector<Engine::Ref<CurriculumWordDocument>> GetWords() const override;
    BOOST_DESCRIBE_CLASS(ThatsOddDataSourceDocument, (CurriculumDocument<ThatsOddDataSourceDocument>),
                         (RoundData), (), ())
};

// Has no fields of its own: the class exists to carry its kind and type name. The describe macro
// is still needed, with empty lists, because Boost.Describe knows nothing of a class without it.
class BuildThePictureDataSourceDocument : public CurriculumDocument<BuildThePictureDataSourceDocument> {
public:
    WF_DATASOURCE(BuildThePictureDataSourceDocument, "BuildThePictureDataSource", BuildThePicture)
    BOOST_DESCRIBE_CLASS(BuildThePictureDataSourceDocument,
                         (CurriculumDocument<BuildThePictureDataSourceDocument>), (), (), ())
};

class FinishThePatternDataSourceDocument : public CurriculumDocument<FinishThePatternDataSourceDocument>,
                                           public IWordList {
public:
    WF_DATASOURCE(FinishThePatternDataSourceDocument, "FinishThePatternDataSource", FinishThePattern)
    static constexpr FieldMeta Meta[] = {{"Words", {}, 0, true}};
    List<Link<CurriculumWordDocument>> Words;
    // The mode has a starting value and no Meta entry, while Words has one.
    FinishThePatternGameMode GameMode = FinishThePatternGameMode::Normal;
    std::vector<Engine::Ref<CurriculumWordDocument>> GetWords() const override;
    BOOST_DESCRIBE_CLASS(FinishThePatternDataSourceDocument,
                         (CurriculumDocument<FinishThePatternDataSourceDocument>), (Words, GameMode), (), ())
};

class PictureRevealDataSourceDocument : public CurriculumDocument<PictureRevealDataSourceDocument>,
                                        public IWordList {
public:
    WF_DATASOURCE(PictureRevealDataSourceDocument, "PictureRevealDataSource", PictureReveal)
    static constexpr FieldMeta Meta[] = {{"Words", {}, 0, true}};
    List<Link<CurriculumWordDocument>> Words;
    PictureRevealAnswerType AnswerType = PictureRevealAnswerType::Buttons;
    std::vector<Engine::Ref<CurriculumWordDocument>> GetWords() const override;
    BOOST_DESCRIBE_CLASS(PictureRevealDataSourceDocument,
                         (CurriculumDocument<PictureRevealDataSourceDocument>), (Words, AnswerType), (), ())
};

class VideoDataSourceDocument : public CurriculumDocument<VideoDataSourceDocument> {
public:
    WF_DATASOURCE(VideoDataSourceDocument, "VideoDataSource", Video)
    static constexpr FieldMeta Meta[] = {{"DisplayName", {}, 0, true}};
    CultureText DisplayName;
    // The three addresses are independent optional strings, so a document may have some and lack
    // others. A player has to check the one it wants and be ready to fall back to another.
    OptionalString StandardDefinitionURL;
    OptionalString HighDefinitionURL;
    OptionalString UltraHighDefinitionURL;
    std::string ToString() const override;
    BOOST_DESCRIBE_CLASS(VideoDataSourceDocument, (CurriculumDocument<VideoDataSourceDocument>),
                         (DisplayName, StandardDefinitionURL, HighDefinitionURL, UltraHighDefinitionURL), (),
                         ())
};

class Find5DataSourceDocument : public CurriculumDocument<Find5DataSourceDocument> {
public:
    WF_DATASOURCE(Find5DataSourceDocument, "Find5DataSource", Find5)
    BOOST_DESCRIBE_CLASS(Find5DataSourceDocument, (CurriculumDocument<Find5DataSourceDocument>), (), (), ())
};

// Another class without fields. Its kind is what a lookup finds, so a lesson can refer to such a
// document although it holds no content itself.
class WhoIsItDataSourceDocument : public CurriculumDocument<WhoIsItDataSourceDocument> {
public:
    WF_DATASOURCE(WhoIsItDataSourceDocument, "WhoIsItDataSource", WhoIsIt)
    BOOST_DESCRIBE_CLASS(WhoIsItDataSourceDocument, (CurriculumDocument<WhoIsItDataSourceDocument>), (), (),
                         ())
};

class SoundSortDataSourceDocument : public CurriculumDocument<SoundSortDataSourceDocument>, public IWordList {
public:
    // This type name ends in Document, unlike those of the other data sources above. Code must
    // compare with the constant and not build the name from a pattern.
    WF_DATASOURCE(SoundSortDataSourceDocument, "SoundSortDataSourceDocument", SoundSort)
    static constexpr FieldMeta Meta[] = {{"Words", {}, 0, true}};
    List<WordWithPhonic> Words;
    // Kept as a separate list with the same element type, so the role of a word depends only on
    // which list holds it.
    List<WordWithPhonic> DistractionWords;
    std::vector<Engine::Ref<CurriculumWordDocument>> GetWords() const override;
    BOOST_DESCRIBE_CLASS(SoundSortDataSourceDocument, (CurriculumDocument<SoundSortDataSourceDocument>),
                         (Words, DistractionWords), (), ())
};

/// A customer's request in the shop game and the items that fulfil it.
class OrvaneMartChallengeDocument : public CurriculumDocument<OrvaneMartChallengeDocument> {
public:
    // Declared without WF_DATASOURCE: the class has a type name and sits in the same collection,
    // but states no DataSourceKind, so it does not take part in the lookup by kind.
    static constexpr std::string_view TypeName = "OrvaneMartChallengeDocument";
    static constexpr std::string_view CollectionName = "DataSources";
    Link<SimpleStructureDocument> Challenge;
    /// An item may repeat: three apples are three entries.
    List<Link<CurriculumWordDocument>> Items;
    BOOST_DESCRIBE_CLASS(OrvaneMartChallengeDocument, (CurriculumDocument<OrvaneMartChallengeDocument>),
                         (Challenge, Items), (), ())
};

/// The challenges the shop's customers present, in order.
class OrvaneMartScenarioDocument : public CurriculumDocument<OrvaneMartScenarioDocument> {
public:
    static constexpr std::string_view TypeName = "OrvaneMartScenarioDocument";
    static constexpr std::string_view CollectionName = "DataSources";
    // Links to challenge documents, not the challenges themselves, so several scenarios can share
    // one challenge and an edit to it shows up in all of them.
    List<Link<OrvaneMartChallengeDocument>> Challenges;
    BOOST_DESCRIBE_CLASS(OrvaneMartScenarioDocument, (CurriculumDocument<OrvaneMartScenarioDocument>),
                         (Challenges), (), ())
};

#undef WF_DATASOURCE

/// The document class of each kind of data source.
struct ActivityDataSourceTypeExtensions {
    /// The field description of the class that carries `type`; none when no class does.
    static const ClassInfo* GetDatasourceDocumentType(ActivityDataSourceType type);
    /// The kind a document class carries; none for classes that are no data source.
    static std::optional<ActivityDataSourceType> KindOf(const std::type_info& documentClass);
};

} // namespace Orvane::Curriculum::Data::Documents
