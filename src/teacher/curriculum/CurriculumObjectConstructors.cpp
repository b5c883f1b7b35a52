/*
 * Lists which document type is turned into which object class, as tables from a document's type to
 * the constructor for it. Each entry pairs the two types with an action that calls the object's
 * Initialize, and the constructor hands that action on to run later, after the object is
 * registered. The public functions build a new table on each call, for one group or for all three.
 * A new document type needs a line in one of the groups to be covered by these tables.
 */
#include "teacher/curriculum/CurriculumObjectConstructors.h"

#include "curriculum/CurriculumLocale.h"
#include "curriculum/objects/ProgressionObjects.h"
#include "teacher/curriculum/CurriculumCourse.h"
#include "teacher/curriculum/CurriculumLibraryCategory.h"

namespace Client::Teacher {

namespace Docs = Data::Documents;
namespace Obj = Data::Objects;
namespace CC = Classroom::Curriculum;

namespace {
// TObject must have an Initialize that accepts a TDocument, so a pair that does not fit together
// fails to compile rather than at load time.
template <class TObject, class TDocument>
void Add(ConstructorTable& table) {
    // One action exists for each pair of types, however many tables are built; every constructor
    // gets its own copy of it.
    static const typename CurriculumObjectConstructor<TObject, TDocument>::Action action =
        [](TObject& object, const TDocument& document) { object.Initialize(document); };
    // The key is the document type, not the object type, so a table holds one object class for a
    // given document type.
    table.Set(std::type_index(typeid(TDocument)),
              std::make_shared<CurriculumObjectConstructor<TObject, TDocument>>(action));
}

/// Initializers that also take the teaching culture, read when they run.
template <class TObject, class TDocument>
void AddWithCulture(ConstructorTable& table) {
    // CurriculumWord, CurriculumSimpleStructure and CurriculumStorybook2 are added this way.
    // Reading the culture inside the action matters because a table can be built well before its
    // actions run; a value taken while building would stay fixed in them.
    static const typename CurriculumObjectConstructor<TObject, TDocument>::Action action =
        [](TObject& object, const TDocument& document) {
            object.Initialize(document, Data::CurriculumLocale::CurrentTeachingCulture());
        };
    table.Set(std::type_index(typeid(TDocument)),
              std::make_shared<CurriculumObjectConstructor<TObject, TDocument>>(action));
}

// The words, sounds, sentences, images, audio and other small pieces of content. A class whose
// Initialize takes the teaching culture has to use AddWithCulture, the others Add.
void AddLearningElements(ConstructorTable& t) {
    AddWithCulture<Obj::CurriculumWord, Docs::CurriculumWordDocument>(t);
    Add<Obj::CurriculumGrapheme, Docs::GraphemeDocument>(t);
    Add<Obj::CurriculumClozeStructure, Docs::ClozeStructureDocument>(t);
    Add<Obj::CurriculumPhonic, Docs::PhonicDocument>(t);
    Add<Obj::CurriculumSentence, Docs::SentenceDocument>(t);
    Add<Obj::CurriculumPhoneme, Docs::PhonemeDocument>(t);
    Add<Obj::CurriculumAssetObjects::CurriculumImageAsset, Docs::AssetDocuments::ImageAssetDocument>(t);
    Add<Obj::CurriculumAssetObjects::CurriculumAudioAsset, Docs::AssetDocuments::AudioAssetDocument>(t);
    Add<Obj::CurriculumAssetObjects::CurriculumSpeech, Docs::AssetDocuments::SpeechDocument>(t);
    AddWithCulture<Obj::CurriculumSimpleStructure, Docs::SimpleStructureDocument>(t);
    Add<Obj::CurriculumIcon, Docs::IconDocument>(t);
    Add<Obj::CurriculumQuestionAnswerList, Docs::QuestionAnswerListDocument>(t);
}

// The data that activities work on. The pairing rests on the two types alone and not on matching
// names: a WordMatrixDataSourceDocument, for example, becomes a CurriculumMatrixMatch.
void AddDatasources(ConstructorTable& t) {
    Add<CC::CurriculumWordList, Docs::WordListDataSourceDocument>(t);
    Add<CC::CurriculumNurseryRhyme, Docs::NurseryRhymeDataSourceDocument>(t);
    Add<CC::CurriculumSong, Docs::SongsActivityDataSourceDocument>(t);
    Add<CC::CurriculumTopicStorybook, Docs::TopicStorybookActivityDataDocument>(t);
    Add<CC::CurriculumLanguageCheck, Docs::LanguageCheckActivityDataDocument>(t);
    Add<CC::CurriculumTopic, Docs::TopicDataSourceDocument>(t);
    Add<CC::CurriculumPhonicsWordList, Docs::PhonicsWordListDataSourceDocument>(t);
    AddWithCulture<Obj::CurriculumStorybook2, Docs::Storybook2DataSourceDocument>(t);
    Add<CC::CurriculumLetsCount, Docs::LetsCountDataSourceDocument>(t);
    Add<Obj::CurriculumBuildThePicture, Docs::BuildThePictureDataSourceDocument>(t);
    Add<Obj::CurriculumFind5, Docs::Find5DataSourceDocument>(t);
    Add<Obj::CurriculumWhoIsIt, Docs::WhoIsItDataSourceDocument>(t);
    Add<Obj::CurriculumOrvaneMartScenario, Docs::OrvaneMartScenarioDocument>(t);
    Add<Obj::CurriculumOrvaneMartChallenge, Docs::OrvaneMartChallengeDocument>(t);
    Add<Obj::CurriculumMatrixMatch, Docs::WordMatrixDataSourceDocument>(t);
    Add<Obj::CurriculumSortItOut, Docs::SortItOutDataSourceDocument>(t);
    Add<Obj::CurriculumThatsOdd, Docs::ThatsOddDataSourceDocument>(t);
    Add<CC::CurriculumPhonicsLevel, Docs::PhonicsLevelDataSourceDocument>(t);
    Add<CC::CurriculumPictureReveal, Docs::PictureRevealDataSourceDocument>(t);
    Add<CC::CurriculumFinishThePattern, Docs::FinishThePatternDataSourceDocument>(t);
    Add<CC::CurriculumGrowthMindset, Docs::GrowthMindsetDataSourceDocument>(t);
    Add<CC::CurriculumByeByeSong, Docs::ByeByeSongDataSourceDocument>(t);
    Add<CC::CurriculumVideo, Docs::VideoDataSourceDocument>(t);
    Add<CC::CurriculumUrl, Docs::URLDataSourceDocument>(t);
    Add<CC::CurriculumSoundSort, Docs::SoundSortDataSourceDocument>(t);
}

void AddContent(ConstructorTable& t) {
    Add<CC::CurriculumLesson, Docs::LessonDocument>(t);
    Add<ClassroomActivity, Docs::ActivityDocument>(t);
    Add<CurriculumCourse, Docs::CourseDocument>(t);
    // Library categories have no line of their own, because CurriculumLibraryData makes and fills
    // them itself while it is initialized.
    Add<CurriculumLibraryData, Docs::Library::LibraryDocument>(t);
    Add<CC::CurriculumExclusionList, Docs::ExclusionListDocument>(t);
    Add<Obj::ProgressionLevelData, Docs::Progression::ProgressionLevelDataDocument>(t);
    Add<Obj::ProgressionCourseData, Docs::Progression::ProgressionCourseDocument>(t);
    Add<Obj::WorldProgressionData, Docs::WorldProgressionDocument>(t);
}
} // namespace

ConstructorTable CurriculumObjectContructors::LearningElements() {
    ConstructorTable table;
    AddLearningElements(table);
    return table;
}

ConstructorTable CurriculumObjectContructors::Datasources() {
    ConstructorTable table;
    AddDatasources(table);
    return table;
}

ConstructorTable CurriculumObjectContructors::Content() {
    ConstructorTable table;
    AddContent(table);
    return table;
}

// Fills one table from the three groups. No document type appears in two of them, so no group
// replaces an entry of another; a new line should keep it that way.
ConstructorTable CurriculumObjectContructors::All() {
    ConstructorTable table;
    AddLearningElements(table);
    AddDatasources(table);
    AddContent(table);
    return table;
}

} // namespace Client::Teacher
