#pragma once
#include "curriculum/DataSourceDocuments.h"

namespace Orvane::Curriculum::Data {

namespace Documents {
class ActivityDocument;
}

/// One step of a lesson: an activity and the data source it plays. One slot per kind of data
/// source; the activity's required kind says which slot counts.
struct LessonEntry {
    template <class T>
    using Link = Documents::Link<T>;

    Link<Documents::ActivityDocument> Activity;
    Link<Documents::WordListDataSourceDocument> WordListDataSource;
    Link<Documents::URLDataSourceDocument> UrlDataSource;
    Link<Documents::TopicDataSourceDocument> TopicDataSource;
    Link<Documents::GrowthMindsetDataSourceDocument> GrowthMindsetDataSource;
    Link<Documents::PhonicsLevelDataSourceDocument> PhonicsLevelDataSource;
    Link<Documents::NurseryRhymeDataSourceDocument> NurseryRhymeDataSource;
    Link<Documents::PhonicsWordListDataSourceDocument> PhonicsWordListDataSource;
    Link<Documents::ByeByeSongDataSourceDocument> ByeByeSongDataSource;
    Link<Documents::Storybook2DataSourceDocument> Storybook2DataSource;
    Link<Documents::SongsActivityDataSourceDocument> SongDataSource;
    Link<Documents::TopicStorybookActivityDataDocument> TopicStorybookDataSource;
    Link<Documents::LanguageCheckActivityDataDocument> LanguageCheckDataSource;
    Link<Documents::LetsCountDataSourceDocument> LetsCountDataSource;
    Link<Documents::WordMatrixDataSourceDocument> WordMatrixDataSource;
    Link<Documents::VideoDataSourceDocument> VideoDataSource;
    Link<Documents::SortItOutDataSourceDocument> SortItOutDataSource;
    Link<Documents::ThatsOddDataSourceDocument> ThatsOddDataSource;
    Link<Documents::BuildThePictureDataSourceDocument> BuildThePictureDataSource;
    Link<Documents::Find5DataSourceDocument> Find5DataSource;
    Link<Documents::WhoIsItDataSourceDocument> WhoIsItDataSource;
    Link<Documents::FinishThePatternDataSourceDocument> FinishThePatternDataSource;
    /// Spelt so in the files.
    Link<Documents::PictureRevealDataSourceDocument> PicturRevealDataSource;
    Link<Documents::SoundSortDataSourceDocument> SoundSortDataSource;
    /// A custom description; no longer used.
    Documents::OptionalString Description;

    /// "Empty" without an activity, else the activity document's name.
    std::string ToString() const;

    BOOST_DESCRIBE_CLASS(LessonEntry, (),
                         (Activity, WordListDataSource, UrlDataSource, TopicDataSource,
                          GrowthMindsetDataSource, PhonicsLevelDataSource, NurseryRhymeDataSource,
                          PhonicsWordListDataSource, ByeByeSongDataSource, Storybook2DataSource,
                          SongDataSource, TopicStorybookDataSource, LanguageCheckDataSource,
                          LetsCountDataSource, WordMatrixDataSource, VideoDataSource, SortItOutDataSource,
                          ThatsOddDataSource, BuildThePictureDataSource, Find5DataSource, WhoIsItDataSource,
                          FinishThePatternDataSource, PicturRevealDataSource, SoundSortDataSource,
                          Description),
                         (), ())
};

/// Picks, sets and lists the data sources of an entry.
struct LessonEntryExtensions {
    /// The slot of the entry's activity's required kind, as stored; none when the activity is
    /// absent, unresolved or needs no data source.
    static Engine::Ref<DocumentLink> GetDatasource(const LessonEntry& entry);
    /// The slot for a kind; throws ArgumentOutOfRangeError outside the 23 kinds.
    static Engine::Ref<DocumentLink> GetDatasource(const LessonEntry& entry, ActivityDataSourceType kind);
    /// Links `datasourceDocument` in the slot of its class; throws InvalidArgumentError
    /// "No datasource property found for " and the class name when there is none.
    static void SetDatasource(LessonEntry& entry, const ICurriculumDocument& datasourceDocument,
                              const Engine::Ref<DocumentLinkCollection>& collection);
    /// The slot whose link names exactly `datasourceType` (Activity included), or none.
    static const FieldInfo* GetDatasourceProperty(const std::type_info& datasourceType);
    /// The linked data-source documents, in slot order; an entry is empty where a link does
    /// not resolve.
    static std::vector<Engine::Ref<ICurriculumDocument>> GetAllDatasources(const LessonEntry& entry);
};

} // namespace Orvane::Curriculum::Data
