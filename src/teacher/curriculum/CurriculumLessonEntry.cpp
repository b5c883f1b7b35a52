/*
 * Resolves lesson-entry records into an activity and its data source, and later turns that source
 * into activity data. The loader follows the links and reports a required source that is missing;
 * the contract's Resolve then goes through the entry, which finds the row for the source's class
 * and calls the maker registered under that row's name. Makers must therefore be registered before
 * Resolve is called: a row without a maker throws, while a missing source or row gives the shared
 * default. Makers and default share one static state, which a static reset empties.
 */
#include "teacher/curriculum/CurriculumLessonEntry.h"

#include "engine/core/Diagnostics.h"
#include "engine/core/Format.h"
#include "engine/core/StaticReset.h"
#include "teacher/curriculum/ClassroomActivity.h"

#include <unordered_map>

namespace Client::Classroom::Curriculum {

namespace {
struct MakerState {
    std::unordered_map<std::string, ActivityDataMakers::Maker> makers;
    Engine::Ref<Engine::Object> defaultData;
};

MakerState& State() {
    static MakerState state;
    // Initialising this static registers the reset callback exactly once, on first use. The
    // callback may call State() only after registration has finished, because re-entering the
    // initialisation of `registered` would be undefined behaviour. After a reset the makers and
    // the default must be set again.
    static const bool registered = [] {
        Engine::StaticReset::Register("ActivityDataMakers", [] { State() = {}; });
        return true;
    }();
    (void)registered;
    return state;
}

// The row stores a pointer and a view, not copies. A type_info lives until the program ends, and
// `name` must do so too, which string literals satisfy.
template <class T>
ActivityDataMakers::Row RowOf(std::string_view name, ActivityDataMakers::Row::Retriever retriever) {
    return {&typeid(T), name, retriever};
}
} // namespace

// Compares the exact dynamic class, not "is a": an object of a class derived from a listed one
// does not match and needs a row of its own.
bool ActivityDataMakers::Row::Matches(const Engine::Object& datasource) const {
    return typeid(datasource) == *DatasourceClass;
}

const std::vector<ActivityDataMakers::Row>& ActivityDataMakers::Rows() {
    using R = Row::Retriever;
    // Names cannot be derived from the classes (CurriculumMatrixMatch maps to
    // "WordMatrixActivityData"), so each pair is spelled out. Since matching is exact, row order
    // would matter only if a class were listed twice. No and NonePassed both reach the maker as
    // false.
    static const std::vector<Row> rows = {
        RowOf<CurriculumWordList>("WordListActivityData", R::Yes),
        RowOf<CurriculumPhonicsWordList>("PhonicsWordListActivityData", R::No),
        RowOf<CurriculumUrl>("URLActivityData", R::No),
        RowOf<CurriculumTopic>("TopicActivityData", R::No),
        RowOf<CurriculumGrowthMindset>("GMAnimationActivityData", R::No),
        RowOf<CurriculumPhonicsLevel>("PhonicsLevelActivityData", R::No),
        RowOf<CurriculumNurseryRhyme>("NurseryRhymeActivityData", R::No),
        RowOf<CurriculumByeByeSong>("ByeByeSongActivityData", R::No),
        RowOf<Objects::CurriculumStorybook2>("Storybook2ActivityData", R::No),
        RowOf<CurriculumSong>("SongActivityData", R::No),
        RowOf<CurriculumTopicStorybook>("TopicStorybookActivityData", R::No),
        RowOf<CurriculumLanguageCheck>("LanguageCheckActivityData", R::No),
        RowOf<CurriculumLetsCount>("LetsCountActivityData", R::Yes),
        RowOf<CurriculumVideo>("VideoActivityData", R::No),
        RowOf<Objects::CurriculumThatsOdd>("ThatsOddActivityData", R::No),
        RowOf<Objects::CurriculumBuildThePicture>("BuildThePictureActivityData", R::No),
        RowOf<Objects::CurriculumFind5>("Find5ActivityData", R::No),
        RowOf<Objects::CurriculumWhoIsIt>("WhoIsItActivityData", R::No),
        RowOf<Objects::CurriculumMatrixMatch>("WordMatrixActivityData", R::Yes),
        RowOf<Objects::CurriculumSortItOut>("SortItOutActivityData", R::Yes),
        RowOf<CurriculumPictureReveal>("PictureRevealActivityData", R::NonePassed),
        RowOf<CurriculumFinishThePattern>("FinishThePatternActivityData", R::Yes),
        RowOf<CurriculumSoundSort>("SoundSortActivityData", R::Yes),
    };
    return rows;
}

const ActivityDataMakers::Row* ActivityDataMakers::Find(const Engine::Object& datasource) {
    for (const Row& row : Rows())
        if (row.Matches(datasource))
            return &row;
    return nullptr;
}

// The name must equal a row's ActivityDataName exactly, or CreateActivityData will not find the
// maker. Registering a name again replaces its maker.
void ActivityDataMakers::Register(std::string_view activityDataName, Maker maker) {
    State().makers[std::string(activityDataName)] = std::move(maker);
}

// The pointer refers into the map. It survives later registrations, since unordered_map does not
// move its elements, but not a static reset, so it should not be kept.
const ActivityDataMakers::Maker* ActivityDataMakers::MakerOf(std::string_view activityDataName) {
    auto found = State().makers.find(std::string(activityDataName));
    return found == State().makers.end() ? nullptr : &found->second;
}

// Null until SetDefault is called, and null again after a static reset.
Engine::Ref<Engine::Object> ActivityDataMakers::Default() { return State().defaultData; }
void ActivityDataMakers::SetDefault(Engine::Ref<Engine::Object> data) {
    State().defaultData = std::move(data);
}

CurriculumLessonEntry::CurriculumLessonEntry(Engine::Ref<Teacher::ClassroomActivity> activity,
                                             Engine::Ref<Engine::Object> datasource)
    : ClassroomActivity(std::move(activity)), Datasource(std::move(datasource)) {}

// None can mean either no data source or a source whose class has no row.
std::optional<std::string> CurriculumLessonEntry::GetActivityDataType() const {
    if (!Datasource)
        return std::nullopt;
    const auto* row = ActivityDataMakers::Find(*Datasource);
    return row ? std::optional<std::string>(std::string(row->ActivityDataName)) : std::nullopt;
}

Engine::Ref<Engine::Object> CurriculumLessonEntry::CreateActivityData() const {
    // An activity that requires no data gets the default even when a source is attached.
    if (!ClassroomActivity || !ClassroomActivity->RequiresDataSource() || !Datasource)
        return ActivityDataMakers::Default();
    const auto* row = ActivityDataMakers::Find(*Datasource);
    if (!row)
        return ActivityDataMakers::Default();
    const auto* maker = ActivityDataMakers::MakerOf(row->ActivityDataName);
    // A class in the table without a maker means registration was not done, so this throws rather
    // than falling back to the default as the cases above do.
    if (!maker)
        throw Engine::InvalidOperationError("No activity data maker is registered for " +
                                            std::string(row->ActivityDataName));
    // A CurriculumWordList reaches the "WordListActivityData" maker with true, a CurriculumSong
    // the "SongActivityData" maker with false.
    return (*maker)(Datasource, row->PassRetriever == ActivityDataMakers::Row::Retriever::Yes);
}

// Members initialise in declaration order, so `_entry` is set first, and the others must read it
// rather than `entry`, which has been moved from. Source and expected type are snapshots: changing
// the entry's Datasource later affects Resolve, which asks the entry, but not the other accessors.
ActivityDataContract::ActivityDataContract(Engine::Ref<CurriculumLessonEntry> entry)
    : _entry(std::move(entry)), _datasource(_entry ? _entry->Datasource : nullptr),
      _expected(_entry ? _entry->GetActivityDataType() : std::nullopt) {}

// Null both when there is no source and when the object does not implement IDatasource. The
// accessors built on this then return null or none, although DatasourceValid may still be true in
// the second case.
const Docs::IDatasource* ActivityDataContract::Source() const {
    return dynamic_cast<const Docs::IDatasource*>(_datasource.Get());
}

Engine::Ref<Objects::CurriculumIcon> ActivityDataContract::IconOverride() const {
    return Source() ? Source()->GetIconOverride() : nullptr;
}
std::optional<std::string> ActivityDataContract::Description() const {
    return Source() ? Source()->GetDescription() : std::nullopt;
}
std::optional<std::string> ActivityDataContract::DisplayName() const {
    return Source() ? Source()->GetDisplayName() : std::nullopt;
}
const std::type_info* ActivityDataContract::DataSourceType() const {
    if (!_datasource)
        return nullptr;
    // typeid applied to a reference to a polymorphic object gives its concrete class; applied to
    // the Ref itself it would give the type of the Ref.
    const Engine::Object& datasource = *_datasource;
    return &typeid(datasource);
}
std::optional<Data::DocumentID> ActivityDataContract::DatasourceID() const {
    return Source() ? std::optional<Data::DocumentID>(Source()->DatasourceID()) : std::nullopt;
}
// Without an entry this gives the shared default, and it passes on the exception for an
// unregistered maker.
Engine::Ref<Engine::Object> ActivityDataContract::Resolve() const {
    return _entry ? _entry->CreateActivityData() : ActivityDataMakers::Default();
}
std::string ActivityDataContract::ToString() const {
    if (!_datasource)
        return "N/A";
    std::string text = _datasource->ToString();
    return text.empty() ? "N/A" : text;
}

// An empty result has several causes: no source required, a kind out of range, no link, or a link
// that yields no object. Callers must check RequiresDataSource to tell whether it matters.
Engine::Ref<Engine::Object> LessonEntryLoader::GetDatasource(const Teacher::ClassroomActivity& activity,
                                                             const Data::LessonEntry& entry) {
    if (!activity.RequiresDataSource())
        return {};
    auto kind = *activity.RequiredDataSource;
    // Only kinds 0 to 22 are looked up, so -1 or 23 counts as no source. A kind added past 22
    // needs this bound raised.
    if (static_cast<int>(kind) < 0 || static_cast<int>(kind) > 22)
        return {};
    auto link = Data::LessonEntryExtensions::GetDatasource(entry, kind);
    if (!link)
        return {};
    auto object = link->GetObject();
    return object ? Engine::Ref<Engine::Object>(object) : Engine::Ref<Engine::Object>();
}

Engine::Ref<CurriculumLessonEntry>
LessonEntryLoader::GetCurriculumLessonEntry(const Data::LessonEntry& entry) {
    auto activity = entry.Activity ? entry.Activity->GetObjectAs<Teacher::ClassroomActivity>()
                                   : Engine::Ref<Teacher::ClassroomActivity>();
    // CurriculumLesson::Initialize catches this and drops only the one entry.
    if (!activity)
        throw Engine::NullReferenceError("The lesson entry names no classroom activity");
    auto datasource = GetDatasource(*activity, entry);
    // A missing source is reported but the entry is still returned. Its contract then has
    // DatasourceValid false, and resolving it gives the default data.
    if (!datasource && activity->RequiresDataSource())
        Engine::Diagnostics::Report(
            Engine::Severity::Error, "LessonEntryLoader",
            Engine::Format("activity requires \"{0}\" data but it wasn't provided. activity: \"{1}\"",
                           Engine::EnumName(*activity->RequiredDataSource), activity->ToString()));
    return Engine::New<CurriculumLessonEntry>(activity, datasource);
}

} // namespace Client::Classroom::Curriculum
