/*
 * Holds the data from which a course is generated, as linked documents plus small records stored
 * inside them. A course ruleset is the root: it links to a lesson ruleset, a level ruleset and
 * subject rulesets, and can attach overrides to a subject entry. A level ruleset is made of
 * layers, which can link to a naming ruleset, and a subject ruleset carries weighted lists of data
 * sources. The static helpers at the end reach those lists through the field descriptions, by
 * document class instead of by member name.
 */
#pragma once
#include "curriculum/CourseTemplates.h"
#include "curriculum/LibraryDocuments.h"

namespace Orvane::Curriculum::Data::Documents::Rulesets {

// Declared early because the records and the course ruleset name these classes in links before the
// classes are defined.
class LessonRulesetDocument;
class LevelRulesetDocument;
class SubjectRulesetDocument;
class IterativeNameRulesetDocument;

/// One step of a lesson ruleset.
struct LessonRulesetEntry {
    Link<ActivityGroupDocument> ActivityGroup;
    /// Interpreted by the course generator.
    std::optional<int32_t> DatasourcePreference;
    BOOST_DESCRIBE_CLASS(LessonRulesetEntry, (), (ActivityGroup, DatasourcePreference), (), ())
};

// Pairs an index with a complete entry. The entry is stored by value, so an override carries its
// own activity group link and preference. An index missing from the JSON stays 0.
struct LessonRulesetOverride {
    int32_t LessonRulesetIndex = 0;
    Rulesets::LessonRulesetEntry LessonRuleset;
    BOOST_DESCRIBE_CLASS(LessonRulesetOverride, (), (LessonRulesetIndex, LessonRuleset), (), ())
};

// A subject as one course uses it. Overrides can stand both here and in the linked
// SubjectRulesetDocument, so a change to how overrides apply has to consider both lists.
struct SubjectRulesetEntry {
    Link<SubjectRulesetDocument> SubjectRuleset;
    List<LessonRulesetOverride> LessonRulesetOverrides = EmptyList<LessonRulesetOverride>();
    BOOST_DESCRIBE_CLASS(SubjectRulesetEntry, (), (SubjectRuleset, LessonRulesetOverrides), (), ())
};

/// The inputs a course is generated from.
class CourseRulesetDocument : public CurriculumDocument<CourseRulesetDocument> {
public:
    static constexpr std::string_view TypeName = "CourseRuleset";
    // BuildClassInfo copies these tags into the class description, where HasTag finds them.
    // Without SupportsEmbedded, a link to this document is written as link text even in embedded
    // mode.
    static constexpr DocumentInfoTag DocumentTags[] = {DocumentInfoTag::Template,
                                                       DocumentInfoTag::DontExportCollection};
    // Starts unset, unlike a member initialised with NewText, so the key is left out until a value
    // is assigned.
    Text DisplayName;
    Link<IconDocument> Icon;
    List<Link<Library::LibraryCategoryDocument>> LibraryCategories;
    // Starts as an empty list and is therefore written as [], whereas LibraryCategories above
    // starts absent and is not written.
    List<SubjectRulesetEntry> SubjectRulesets = EmptyList<SubjectRulesetEntry>();
    Link<LessonRulesetDocument> LessonRuleset;
    Link<LevelRulesetDocument> LevelRuleset;
    // A plain integer has no absent state, so the key is written even when the value is 0.
    int32_t LessonsPerSubject = 0;
    Link<SubjectRulesetDocument> DefaultSubjectRuleset;
    BOOST_DESCRIBE_CLASS(CourseRulesetDocument, (CurriculumDocument<CourseRulesetDocument>),
                         (DisplayName, Icon, LibraryCategories, SubjectRulesets, LessonRuleset, LevelRuleset,
                          LessonsPerSubject, DefaultSubjectRuleset),
                         (), ())
};

class LessonRulesetDocument : public CurriculumDocument<LessonRulesetDocument> {
public:
    static constexpr std::string_view TypeName = "LessonRuleset";
    static constexpr DocumentInfoTag DocumentTags[] = {DocumentInfoTag::Template,
                                                       DocumentInfoTag::DontExportCollection};
    // Order matters to anything that addresses an entry by index. The reader drops a null element
    // from a list of records: [a, null, b] gives two entries, with b at index 1.
    List<LessonRulesetEntry> Entries = EmptyList<LessonRulesetEntry>();
    BOOST_DESCRIBE_CLASS(LessonRulesetDocument, (CurriculumDocument<LessonRulesetDocument>), (Entries), (),
                         ())
};

// Gives one level index its own count, beside the layer-wide LevelCount in Layer.
struct LevelCountOverride {
    int32_t LevelIndex = 0;
    int32_t LevelCount = 0;
    BOOST_DESCRIBE_CLASS(LevelCountOverride, (), (LevelIndex, LevelCount), (), ())
};

/// One layer of a generated level tree.
struct Layer {
    int32_t LevelCount = 0;
    List<LevelCountOverride> LevelCountOverrides;
    // The qualified name is needed because the member shares its enumeration's name.
    // Serialization.h does not mark this enumeration with EnumAsName, so Write stores it as a
    // number, while ReadEnum takes a name or a number.
    Data::NamingScheme NamingScheme = Data::NamingScheme::Alphabetical;
    Link<IterativeNameRulesetDocument> NamingRuleset;
    List<Link<IconDocument>> Icons;
    BOOST_DESCRIBE_CLASS(Layer, (), (LevelCount, LevelCountOverrides, NamingScheme, NamingRuleset, Icons), (),
                         ())
};

// Its layers are records held inside the document, not documents of their own, so other documents
// cannot share a layer through a link.
class LevelRulesetDocument : public CurriculumDocument<LevelRulesetDocument> {
public:
    static constexpr std::string_view TypeName = "LevelRuleset";
    static constexpr DocumentInfoTag DocumentTags[] = {DocumentInfoTag::Template,
                                                       DocumentInfoTag::DontExportCollection};
    List<Rulesets::Layer> Layers;
    BOOST_DESCRIBE_CLASS(LevelRulesetDocument, (CurriculumDocument<LevelRulesetDocument>), (Layers), (), ())
};

// Reached from a layer through NamingRuleset. Its Template member is a text and has nothing to do
// with the Template tag, which marks the class.
class IterativeNameRulesetDocument : public CurriculumDocument<IterativeNameRulesetDocument> {
public:
    static constexpr std::string_view TypeName = "IterativeNameRuleset";
    static constexpr DocumentInfoTag DocumentTags[] = {DocumentInfoTag::Template,
                                                       DocumentInfoTag::DontExportCollection};
    Text Template = NewText();
    List<Text> Iterations = EmptyList<Text>();
    BOOST_DESCRIBE_CLASS(IterativeNameRulesetDocument, (CurriculumDocument<IterativeNameRulesetDocument>),
                         (Template, Iterations), (), ())
};

// The value_type of a List is the vector inside it, so value_type{} below makes a list that is
// present but empty. In JSON a weighted link has its weight in front, such as "#0.5#" followed by
// the ID.
template <class T>
using Weighted = List<WeightedLink<T>>;

/// The weighted data sources a subject's lessons draw their content from.
class SubjectRulesetDocument : public CurriculumDocument<SubjectRulesetDocument> {
public:
    // The type name differs from the class name; read errors that use ClassInfo::Name still show
    // the class name.
    static constexpr std::string_view TypeName = "Subject";
    // SupportsEmbedded lets WriteLinkValue put the whole subject in place of the link text when
    // the context is in embedded mode and the document is found. ReadLinkText takes only strings,
    // so a link field cannot be read from that form.
    static constexpr DocumentInfoTag DocumentTags[] = {DocumentInfoTag::DontExportCollection,
                                                       DocumentInfoTag::SupportsEmbedded};
    Text DisplayName;
    Link<IconDocument> Icon;
    Text Description;
    List<LessonRulesetOverride> LessonRulesetOverrides = EmptyList<LessonRulesetOverride>();
    // The 21 data-source lists start here. Each links to a different document class, which lets
    // GetDatasourceProperty find a list by class alone; a second list for the same class would
    // make that lookup ambiguous.
    Weighted<WordListDataSourceDocument> WordLists = Weighted<WordListDataSourceDocument>::value_type{};
    Weighted<TopicDataSourceDocument> Topics = Weighted<TopicDataSourceDocument>::value_type{};
    Weighted<URLDataSourceDocument> URLs = Weighted<URLDataSourceDocument>::value_type{};
    Weighted<GrowthMindsetDataSourceDocument> GrowthMindsets =
        Weighted<GrowthMindsetDataSourceDocument>::value_type{};
    Weighted<PhonicsLevelDataSourceDocument> PhonicsLevels =
        Weighted<PhonicsLevelDataSourceDocument>::value_type{};
    Weighted<NurseryRhymeDataSourceDocument> NurseryRhymes =
        Weighted<NurseryRhymeDataSourceDocument>::value_type{};
    Weighted<ByeByeSongDataSourceDocument> ByeByeSongDataSources =
        Weighted<ByeByeSongDataSourceDocument>::value_type{};
    // Links to an activity data class, not to a data-source class as most lists here do; the
    // lookup needs exactly that class.
    Weighted<LanguageCheckActivityDataDocument> LanguageCheckDataSources =
        Weighted<LanguageCheckActivityDataDocument>::value_type{};
    Weighted<Storybook2DataSourceDocument> LevelStorybookDataSources =
        Weighted<Storybook2DataSourceDocument>::value_type{};
    Weighted<TopicStorybookActivityDataDocument> TopicStorybookDataSources =
        Weighted<TopicStorybookActivityDataDocument>::value_type{};
    Weighted<SongsActivityDataSourceDocument> SongDataSources =
        Weighted<SongsActivityDataSourceDocument>::value_type{};
    Weighted<PhonicsWordListDataSourceDocument> PhonicsWordLists =
        Weighted<PhonicsWordListDataSourceDocument>::value_type{};
    Weighted<LetsCountDataSourceDocument> LetsCountDataSources =
        Weighted<LetsCountDataSourceDocument>::value_type{};
    Weighted<SortItOutDataSourceDocument> SortItOutDataSources =
        Weighted<SortItOutDataSourceDocument>::value_type{};
    Weighted<ThatsOddDataSourceDocument> ThatsOddDataSources =
        Weighted<ThatsOddDataSourceDocument>::value_type{};
    Weighted<BuildThePictureDataSourceDocument> BuildThePictureDataSources =
        Weighted<BuildThePictureDataSourceDocument>::value_type{};
    Weighted<Find5DataSourceDocument> Find5DataSources = Weighted<Find5DataSourceDocument>::value_type{};
    Weighted<WhoIsItDataSourceDocument> WhoIsItDataSources =
        Weighted<WhoIsItDataSourceDocument>::value_type{};
    Weighted<FinishThePatternDataSourceDocument> FinishThePatternDataSources =
        Weighted<FinishThePatternDataSourceDocument>::value_type{};
    Weighted<PictureRevealDataSourceDocument> PictureRevealDataSources =
        Weighted<PictureRevealDataSourceDocument>::value_type{};
    Weighted<SoundSortDataSourceDocument> SoundSortDataSources =
        Weighted<SoundSortDataSourceDocument>::value_type{};

    // The order here fixes the key order: four general keys, then the 21 lists. A new list needs a
    // member and an entry here, or ReadFields rejects its key and the walks over the fields miss
    // it. ID, Name and Tags are written after these because BuildClassInfo gives them the orders
    // 25 to 27.
    BOOST_DESCRIBE_CLASS(SubjectRulesetDocument, (CurriculumDocument<SubjectRulesetDocument>),
                         (DisplayName, Icon, Description, LessonRulesetOverrides, WordLists, Topics, URLs,
                          GrowthMindsets, PhonicsLevels, NurseryRhymes, ByeByeSongDataSources,
                          LanguageCheckDataSources, LevelStorybookDataSources, TopicStorybookDataSources,
                          SongDataSources, PhonicsWordLists, LetsCountDataSources, SortItOutDataSources,
                          ThatsOddDataSources, BuildThePictureDataSources, Find5DataSources,
                          WhoIsItDataSources, FinishThePatternDataSources, PictureRevealDataSources,
                          SoundSortDataSources),
                         (), ())
};

/// The data-source lists of a subject, by the class of the documents they hold.
struct SubjectRulesetDocumentExtensions {
    /// The 21 lists, in key order.
    static std::vector<const FieldInfo*> GetAllDatasourceProperties();
    /// Each list becomes a new empty list; the first four keys stay.
    static void Clear(SubjectRulesetDocument& ruleset);
    /// The list whose links name exactly `datasourceType`, or none.
    static const FieldInfo* GetDatasourceProperty(const std::type_info& datasourceType);
    /// Appends a weighted link; throws InvalidArgumentError "No datasource property found for "
    /// and the class name for a class without a list.
    static void AddDatasource(SubjectRulesetDocument& ruleset, const ICurriculumDocument& datasourceDocument,
                              const Engine::Ref<DocumentLinkCollection>& collection, float weight);
    /// The stored list's links (none when absent); throws like AddDatasource for a class without one.
    static std::optional<std::vector<Engine::Ref<DocumentLink>>>
    GetDatasourceList(const SubjectRulesetDocument& subject, const std::type_info& datasourceType);
    /// The links of each of the 21 lists, in key order; none for an absent list.
    static std::vector<std::optional<std::vector<Engine::Ref<DocumentLink>>>>
    IterateAllDatasources(const SubjectRulesetDocument& ruleset);
};

} // namespace Orvane::Curriculum::Data::Documents::Rulesets
