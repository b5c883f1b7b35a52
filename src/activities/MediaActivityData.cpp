/*
 * Builds activity data for songs, topic storybooks, videos, topics and addresses out of curriculum
 * objects or plain values. Most constructors copy what they need once, while a storybook made from
 * a document keeps its translatable texts and fills its display strings again when the teaching
 * culture changes. Lesson entries reach these types through makers registered by name, so
 * RegisterMediaActivityDataMakers has to run before such a name can be found. Each maker answers
 * null for a source of another kind, whereas the storybook constructor that takes a general
 * curriculum object throws.
 */
#include "activities/MediaActivityData.h"
#include "activities/ActivityDataInterfaces.h"

#include "activities/ActivityConfiguration.h"

#include "teacher/curriculum/ClassroomActivity.h"
#include "teacher/curriculum/CurriculumLessonEntry.h"

#include "curriculum/CurriculumLocale.h"
#include "curriculum/Translatable.h"

#include "engine/core/Enum.h"

#include <unordered_map>

namespace Client::Activities {

namespace {
using Orvane::Curriculum::Data::CurriculumLocale;
using Orvane::Curriculum::Data::Translatables::TextOf;
} // namespace

// Created on the first call and then handed to every caller as the same object. Topic is a public,
// writable field, so changing it through this reference changes the default for all of them.
const Engine::Ref<TopicActivityData>& TopicActivityData::DefaultTopic() {
    static const Engine::Ref<TopicActivityData> shared = Engine::New<TopicActivityData>(DefaultTopicValue);
    return shared;
}

SongActivityData::SongActivityData(const Classroom::Curriculum::CurriculumSong& song)
    : ActivityData(song.ID.ToString()), _songId(song.SongId) {
    // An absent name or description becomes an empty string, so readers of these fields need not
    // tell missing from blank.
    DisplayName = song.DisplayName.value_or(std::string());
    Description = song.Description.value_or(std::string());
}

// The translatables are set in the initialiser list because the body reads them at once to fill
// the display strings.
TopicStorybookActivityData::TopicStorybookActivityData(
    const Docs::TopicStorybookActivityDataDocument& document)
    : ActivityData(document.ID.ToString()), _bookId(document.BookID.value_or(std::string())),
      _displayNameTranslatable(document.DisplayName), _descriptionTranslatable(document.Description) {
    SetLocalisedDisplayValues();
    // The handler ignores the culture passed to it; SetLocalisedDisplayValues asks
    // CurriculumLocale for the current one. Anything written to DisplayName or Description by hand
    // is lost at the next change.
    _cultureSet = CurriculumLocale::TeachingCultureSet().Add(
        this, [this](Orvane::Curriculum::Data::TeachingCulture) { SetLocalisedDisplayValues(); });
}

// Takes finished strings rather than translatables and does not subscribe, so the name and
// description stay as they were when the object was made.
TopicStorybookActivityData::TopicStorybookActivityData(
    const Classroom::Curriculum::CurriculumTopicStorybook& storybook)
    : ActivityData(storybook.ID.ToString()), _bookId(storybook.BookId) {
    DisplayName = storybook.DisplayName.value_or(std::string());
    Description = storybook.Description.value_or(std::string());
}

namespace {
const Classroom::Curriculum::CurriculumTopicStorybook&
AsTopicStorybook(const Engine::Ref<Orvane::Curriculum::Data::Objects::CurriculumObject>& object) {
    // A dynamic_cast of a null pointer gives null, so an empty reference takes the same path as an
    // object of the wrong kind, and the message then says nothing in place of the object's text.
    auto* book = dynamic_cast<const Classroom::Curriculum::CurriculumTopicStorybook*>(object.Get());
    if (!book)
        throw Entities::ActivityLauncher::NotImplementedError(
            "A topic storybook is read from a topic storybook, not " +
            (object ? object->ToString() : std::string("nothing")));
    return *book;
}
} // namespace

// The check runs while the argument for the delegated constructor is evaluated, so a refused
// object throws before any part of this one is built. The returned reference points into the
// caller's object and is used only during that construction.
TopicStorybookActivityData::TopicStorybookActivityData(
    const Engine::Ref<Orvane::Curriculum::Data::Objects::CurriculumObject>& object)
    : TopicStorybookActivityData(AsTopicStorybook(object)) {}

// Sets only the book: no document ID goes to the base, and the display strings are not filled from
// the topic.
TopicStorybookActivityData::TopicStorybookActivityData(WrenfoldTopic topic)
    : _bookId(GetTopicStorybookID(topic)) {}

TopicStorybookActivityData::~TopicStorybookActivityData() {
    if (_displayNameTranslatable || _descriptionTranslatable)
        CurriculumLocale::TeachingCultureSet().Remove(_cultureSet);
}

// Replaces both strings from the stored translatables, which only the document constructor fills.
// Calling it on data made from a CurriculumTopicStorybook would therefore discard the strings
// copied from there.
void TopicStorybookActivityData::SetLocalisedDisplayValues() {
    DisplayName = TextOf(_displayNameTranslatable, CurriculumLocale::CurrentTeachingCulture());
    Description = TextOf(_descriptionTranslatable, CurriculumLocale::CurrentLanguage());
}

std::string TopicStorybookActivityData::GetTopicStorybookID(WrenfoldTopic topic) {
    using T = WrenfoldTopic;
    // Lists books whose identifier is not simply the topic's name, though a few entries, such as
    // Animals1, match it. Numbers1To6 gives HowMany. The map is built once, on the first call.
    static const std::unordered_map<T, std::string> table = {
        {T::Numbers1To6, "HowMany"},
        {T::Animals1, "Animals1"},
        {T::Numbers7To12, "Numbers7_12"},
        {T::Animals2, "WhatIsIt"},
        {T::Things1, "CommonObjects1"},
        {T::IntroToColours, "WhatColourIsIt"},
        {T::IntroToPlurals, "Plurals"},
        {T::Animals3, "Animals3"},
        {T::PeopleAndOtherBeings, "PeopleAndBeings"},
        {T::Instructions1, "Instructions"},
        {T::IntroToYesNoQuestions, "YesAndNo"},
        {T::ColouredThings, "ColouredObjects"},
        {T::RoomsInAHouse, "HomePlaces"},
        {T::BasicDescriptions, "BasicDescriptions"},
        {T::IntroToPossessiveAdjectives, "PossessiveAdjectives"},
        {T::Things2, "CanYouSee"},
    };
    if (auto found = table.find(topic); found != table.end())
        return found->second;
    // A topic outside the table uses its enumerator's name as the book identifier, so renaming
    // such an enumerator changes which book is asked for.
    return Engine::EnumName(topic);
}

// The three addresses are copied as given, with no fallback from one quality to another, and
// Description is not set here.
VideoActivityData::VideoActivityData(const Classroom::Curriculum::CurriculumVideo& video)
    : ActivityData(video.ID.ToString()), _sd(video.StandardDefinitionURL), _hd(video.HighDefinitionURL),
      _uhd(video.UltraHighDefinitionURL) {
    DisplayName = video.DisplayName.value_or(std::string());
}

// Made from plain values, this data passes no ID to the base, unlike the constructor that takes a
// CurriculumUrl.
URLActivityData::URLActivityData(std::string displayName, std::string url) : ContentUrl(std::move(url)) {
    DisplayName = std::move(displayName);
}

URLActivityData::URLActivityData(const Classroom::Curriculum::CurriculumUrl& url)
    : ActivityData(url.ID.ToString()), ContentUrl(url.URL) {
    DisplayName = url.DisplayName.value_or(std::string());
}

// The strings are lookup keys and must match the names used by whoever asks for a maker; the
// compiler does not check them against the class names. The makers ignore their bool argument.
void RegisterMediaActivityDataMakers() {
    using Classroom::Curriculum::ActivityDataMakers;
    ActivityDataMakers::Register("SongActivityData", [](const Engine::Ref<Engine::Object>& source, bool) {
        // The cast is tested before the dereference, so a source that is not a song yields null
        // instead of data; the makers below follow the same pattern.
        auto song = Engine::Cast<Classroom::Curriculum::CurriculumSong>(source);
        return song ? Engine::Ref<Engine::Object>(Engine::New<SongActivityData>(*song)) : nullptr;
    });
    ActivityDataMakers::Register("TopicStorybookActivityData", [](const Engine::Ref<Engine::Object>& source,
                                                                  bool) {
        auto book = Engine::Cast<Classroom::Curriculum::CurriculumTopicStorybook>(source);
        return book ? Engine::Ref<Engine::Object>(Engine::New<TopicStorybookActivityData>(*book)) : nullptr;
    });
    ActivityDataMakers::Register("VideoActivityData", [](const Engine::Ref<Engine::Object>& source, bool) {
        auto video = Engine::Cast<Classroom::Curriculum::CurriculumVideo>(source);
        return video ? Engine::Ref<Engine::Object>(Engine::New<VideoActivityData>(*video)) : nullptr;
    });
    ActivityDataMakers::Register("TopicActivityData", [](const Engine::Ref<Engine::Object>& source, bool) {
        auto topic = Engine::Cast<Classroom::Curriculum::CurriculumTopic>(source);
        return topic ? Engine::Ref<Engine::Object>(Engine::New<TopicActivityData>(*topic)) : nullptr;
    });
    ActivityDataMakers::Register("URLActivityData", [](const Engine::Ref<Engine::Object>& source, bool) {
        auto url = Engine::Cast<Classroom::Curriculum::CurriculumUrl>(source);
        return url ? Engine::Ref<Engine::Object>(Engine::New<URLActivityData>(*url)) : nullptr;
    });
}

// Games and loaders ask for its content by the names of its kind.
static_assert(ITopic<TopicActivityData> && IURL<URLActivityData>);

} // namespace Client::Activities
