/*
 * Turns a curriculum picture-reveal source, or a ready list of words, into the data the game is
 * played from. A curriculum object passes through the checked conversion in the unnamed namespace,
 * and both routes end in the constructor that takes words and an answer type. WithWords builds a
 * sibling with the same settings.
 */
#include "activities/picturereveal/PictureRevealActivityData.h"
#include "activities/ActivityDataExtensions.h"

#include "activities/ActivityConfiguration.h"
#include "activities/ClassroomActivityStarter.h"

#include "learning/ClassroomCurriculumObjects.h"

namespace Client::Activities::Activities2D::PictureReveal {

namespace {
constexpr const char* DisplayNameOfGame = "Picture Reveal";

std::vector<WordElement>
WordsOf(const Engine::Ref<Orvane::Curriculum::Data::Objects::CurriculumObject>& object, bool withRetriever) {
    // The cast gives null both for a missing object and for one of another type, so one test
    // refuses both; the message then tells them apart.
    auto source = Engine::Cast<Classroom::Curriculum::CurriculumPictureReveal>(object);
    if (!source)
        throw Entities::ActivityLauncher::NotImplementedError(
            "Picture reveal is played from a picture-reveal data source, not from " +
            (object ? object->ToString() : std::string("nothing")));
    return ActivityDataExtensions::Convert(
        source->Words, ActivityDataExtensions::ModelRetriever(withRetriever), source->ToString());
}
} // namespace

// AllowNoWords lets an empty list through to the base class.
PictureRevealActivityData::PictureRevealActivityData(std::vector<WordElement> words, AnswerKind answerType)
    : WordListActivityData(std::move(words), DisplayNameOfGame, AllowNoWords{}), AnswerType(answerType) {}

PictureRevealActivityData::PictureRevealActivityData(
    const Engine::Ref<Orvane::Curriculum::Data::Objects::CurriculumObject>& object, bool withRetriever)
    : PictureRevealActivityData(
          WordsOf(object, withRetriever),
          Engine::Cast<Classroom::Curriculum::CurriculumPictureReveal>(object)->AnswerType) {
    SourceCurriculumDocumentId = object->ID.ToString();
}

Engine::Ref<WordListActivityData> PictureRevealActivityData::WithWords(std::vector<WordElement> words) const {
    // The constructor used here knows nothing of the source document, so its ID has to be copied
    // separately or the new data would lose its link to the lesson.
    auto data = Engine::New<PictureRevealActivityData>(std::move(words), AnswerType);
    data->SourceCurriculumDocumentId = SourceCurriculumDocumentId;
    return data;
}

} // namespace Client::Activities::Activities2D::PictureReveal
