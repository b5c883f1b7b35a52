#pragma once

#include "activities/ActivityData.h"
#include "activities/WordListActivityData.h"

#include "learning/ClassroomCurriculumObjects.h"

#include <concepts>
#include <ranges>

/// The kinds of content an activity's data holds, by the names activities and loaders ask for
/// them. A data class has a kind when it offers its members under those names; loaders and
/// games that work on a kind rather than one class are written against these, and each data
/// class checks the kinds it is meant to have where it is defined.
namespace Client::Activities {

/// What an activity's asset loader can be given: any activity data.
template <class T>
concept ILoadableActivityData = std::derived_from<T, ActivityData>;

namespace Detail {
template <class R, class E>
concept RangeOf = std::ranges::range<R> && std::convertible_to<std::ranges::range_value_t<R>, E>;
} // namespace Detail

/// `Words`: the word elements.
template <class T>
concept IWordList = ILoadableActivityData<T> && requires(const T& data) {
    { data.Words() } -> Detail::RangeOf<WordElement>;
};
/// `Words`: the words, each with the phonic the game is about.
template <class T>
concept IPhonicsWordList = ILoadableActivityData<T> && requires(const T& data) {
    { data.Words() } -> Detail::RangeOf<Engine::Ref<Classroom::Curriculum::CurriculumWordWithPhonic>>;
};
/// `GridX`, `GridY` and `Matrix`: the cells of a word matrix and its size.
template <class T>
concept IWordMatrix = ILoadableActivityData<T> && requires(const T& data) {
    { data.GridX() } -> std::convertible_to<int32_t>;
    { data.GridY() } -> std::convertible_to<int32_t>;
    { data.Matrix() } -> std::ranges::range;
};
/// `PhonicsLevel`: a letter of the phonics levels.
template <class T>
concept IPhonicsLevel = ILoadableActivityData<T> && requires(const T& data) {
    { data.PhonicsLevel } -> std::convertible_to<Orvane::Curriculum::Data::WrenfoldPhonicsLevel>;
};
/// `Topic`: a topic of the curriculum.
template <class T>
concept ITopic = ILoadableActivityData<T> && requires(const T& data) {
    { data.Topic } -> std::convertible_to<Orvane::Curriculum::Data::WrenfoldTopic>;
};
/// `ContentUrl`: the address of a piece of content.
template <class T>
concept IURL = ILoadableActivityData<T> && requires(const T& data) {
    { data.ContentUrl } -> std::convertible_to<std::string>;
};
/// `RoundData`: the rounds of a that's-odd game.
template <class T>
concept IThatsOddRounds = ILoadableActivityData<T> && requires(const T& data) {
    { data.RoundData } -> std::ranges::range;
};
/// `Pages`: the pages of a language check.
template <class T>
concept ILanguageCheckPages = ILoadableActivityData<T> && requires(const T& data) {
    { data.Pages } -> std::ranges::range;
};
/// `AnimationType`: the part of the growth-mindset film.
template <class T>
concept IGrowthMindsetAnimation = ILoadableActivityData<T> && requires(const T& data) { data.AnimationType; };
/// `Scenario`: the learning element of the shop's scenario.
template <class T>
concept IOrvaneMartScenarios = ILoadableActivityData<T> && requires(const T& data) {
    { data.Scenario } -> std::convertible_to<GameWorld::Learning::Core::Elements::LearningElementRef>;
};
/// `ClozeStructures`: the sentence groups of a cloze game.
template <class T>
concept IClozeStructures = ILoadableActivityData<T> && requires(const T& data) {
    { data.ClozeStructures() } -> std::ranges::range;
};
/// `Structures`: the simple structures, sentences, of a game.
template <class T>
concept ISimpleStructures = ILoadableActivityData<T> && requires(const T& data) {
    { data.Structures() } -> std::ranges::range;
};
/// `Shelves`, `StartWithExample` and `BackgroundType`: the groups of a sorting game.
template <class T>
concept ISortItOutData = ILoadableActivityData<T> && requires(const T& data) {
    { data.Shelves } -> std::ranges::range;
    { data.StartWithExample } -> std::convertible_to<bool>;
    data.BackgroundType;
};
/// `SongType`: which goodbye song.
template <class T>
concept IByeByeSongType = ILoadableActivityData<T> && requires(const T& data) { data.SongType; };
/// `GameMode` and `BackgroundImageKey`: how a painting game asks and what it is painted on.
template <class T>
concept IDrawingData = ILoadableActivityData<T> && requires(const T& data) {
    data.GameMode;
    data.BackgroundImageKey;
};
/// `Find5Data`: the find-five scene.
template <class T>
concept IFind5Data = ILoadableActivityData<T> && requires(const T& data) { data.Find5Data; };

} // namespace Client::Activities
