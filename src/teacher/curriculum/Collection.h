/*
 * Names the curriculum collections in two ways: one enumeration stands for the packaged assets,
 * the other is a set of bit flags that callers combine into one request. The map in
 * CollectionManager joins the two, so a flag without a row there loads no file. The describe
 * macros make the enumerators' names available at run time.
 */
#pragma once
#include <boost/describe/enum.hpp>

#include <cstdint>

namespace Client::Assets {

/// The packaged curriculum assets.
enum class Curriculum {
    ActivityCollection,
    ClozeStructureCollection,
    CourseCollection,
    Curriculum,
    CurriculumAssetMap,
    CurriculumFilter,
    DataSources,
    ExclusionListCollection,
    GraphemeCollection,
    IconCollection,
    LessonCollection,
    LevelCollection,
    LibraryCategoryCollection,
    LibraryCollection,
    LibraryResourceEntryCollection,
    PhonemeCollection,
    PhonicCollection,
    ProgressionCollection,
    RawAudioCollection,
    SentenceCollection,
    SimpleStructureCollection,
    StructureCollection,
    WordCollection
};
// Boost.Describe knows just the enumerators listed here, so a new one goes into both lists.
// CollectionManager::FileName is built from these names, so a renamed enumerator looks for a
// differently named file.
BOOST_DESCRIBE_ENUM(Curriculum, ActivityCollection, ClozeStructureCollection, CourseCollection, Curriculum,
                    CurriculumAssetMap, CurriculumFilter, DataSources, ExclusionListCollection,
                    GraphemeCollection, IconCollection, LessonCollection, LevelCollection,
                    LibraryCategoryCollection, LibraryCollection, LibraryResourceEntryCollection,
                    PhonemeCollection, PhonicCollection, ProgressionCollection, RawAudioCollection,
                    SentenceCollection, SimpleStructureCollection, StructureCollection, WordCollection)

} // namespace Client::Assets

namespace Client::Teacher {

/// Flags that name the curriculum collections a caller wants.
enum class Collection : int32_t {
    Lessons = 1,
    DataSources = 2,
    Activities = 4,
    Levels = 8,
    Courses = 16,
    Sentences = 32,
    Icons = 64,
    Library = 128,
    LibraryCategories = 256,
    LibraryResourceEntries = 512,
    Graphemes = 1024,
    Phonemes = 2048,
    Words = 4096,
    ClozeStructures = 16384,
    Progression = 32768,
    Phonics = 65536,
    Exclusions = 131072,
    CurriculumImageAssets = 262144,
    CurriculumAudioAssets = 524288,
    Speech = 1048576,
    SimpleStructures = 2097152,
    // 4194303 (bits 0 to 21) less 40960: Progression (32768) is left out, and so is 8192, which
    // has no flag of its own.
    Classroom = 4153343,
    // 4194303 less 9113: Lessons, Levels, Courses, the three Library flags and 8192 are left out,
    // while Progression is in.
    GameWorld = 4185190,
    All = 2147483647
};
BOOST_DESCRIBE_ENUM(Collection, Lessons, DataSources, Activities, Levels, Courses, Sentences, Icons, Library,
                    LibraryCategories, LibraryResourceEntries, Graphemes, Phonemes, Words, ClozeStructures,
                    Progression, Phonics, Exclusions, CurriculumImageAssets, CurriculumAudioAssets, Speech,
                    SimpleStructures, Classroom, GameWorld, All)

constexpr Collection operator|(Collection a, Collection b) {
    // Lessons | Activities gives 5, a valid value without a name, because the underlying type is
    // fixed.
    return static_cast<Collection>(static_cast<int32_t>(a) | static_cast<int32_t>(b));
}

} // namespace Client::Teacher
