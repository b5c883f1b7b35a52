/*
 * Defines the closed sets of values used by curriculum data and makes each set readable at run
 * time. Each enum is followed by a Boost.Describe declaration that lists its enumerators again, so
 * generic code can turn a value into its name and a name into its value. The two lists must change
 * together: an enumerator left out of the second still compiles but is not found by name. The
 * numbers are written out, so inserting or reordering lines does not shift them. Scoped enums keep
 * equal names apart, such as Introductions in both WrenfoldStorybookSubLevel and WrenfoldTopic.
 */
#pragma once
#include <boost/describe/enum.hpp>

namespace Orvane::Curriculum::Data {

/// The grammatical kind of a word.
enum class PartOfSpeech {
    // Zero is a real kind here, so a value-initialised PartOfSpeech reads as Noun. An unknown kind
    // has to be expressed in another way, for example with an optional.
    Noun = 0,
    Verb = 1,
    Adjective = 2,
    Number = 3,
    Pronoun = 4,
    Adverb = 5,
    Conjunction = 6,
    Preposition = 7,
    Interjection = 8,
    // Other is not the end of the range, so comparing with it does not separate the named kinds
    // from the rest: ProperNoun, Contraction and Plural are all greater.
    Other = 9,
    ProperNoun = 10,
    Contraction = 11,
    Plural = 12
};
// Boost.Describe finds this declaration by argument-dependent lookup, so it must stay in the
// namespace of the enum. The names become text exactly as spelt, so renaming an enumerator also
// changes the string that a look-up by name matches.
BOOST_DESCRIBE_ENUM(PartOfSpeech, Noun, Verb, Adjective, Number, Pronoun, Adverb, Conjunction, Preposition,
                    Interjection, Other, ProperNoun, Contraction, Plural)

/// A phonics level, the letters A to Z.
enum class WrenfoldPhonicsLevel {
    // The value is the letter's distance from A, so the letter can be computed as 'A' + value: H
    // is 7, and 'A' + 7 gives 'H'. The reverse, letter - 'A', holds for capitals only.
    A = 0,
    B = 1,
    C = 2,
    D = 3,
    E = 4,
    F = 5,
    G = 6,
    H = 7,
    I = 8,
    J = 9,
    K = 10,
    L = 11,
    M = 12,
    N = 13,
    O = 14,
    P = 15,
    Q = 16,
    R = 17,
    S = 18,
    T = 19,
    U = 20,
    V = 21,
    W = 22,
    X = 23,
    Y = 24,
    Z = 25
};
BOOST_DESCRIBE_ENUM(WrenfoldPhonicsLevel, A, B, C, D, E, F, G, H, I, J, K, L, M, N, O, P, Q, R, S, T, U, V, W,
                    X, Y, Z)

/// A storybook band and its step: 6 x band + step, band A = 0.
enum class WrenfoldStorybookSubLevel {
    // Lies before the first band, so it has no step. Code that splits a value into band and step
    // has to handle 0 first, since the split starts from value - 1.
    Introductions = 0,
    // Steps count from 1 and not from 0. To split a value, take band = (value - 1) / 6 and step =
    // (value - 1) % 6 + 1: for A1, 0 / 6 gives band 0 and 0 % 6 + 1 gives step 1.
    A1 = 1,
    A2 = 2,
    A3 = 3,
    A4 = 4,
    A5 = 5,
    // The last step of a band shows why 1 is subtracted before dividing: 5 / 6 = 0 keeps A6 in
    // band A, while 6 / 6 = 1 would move it to band B.
    A6 = 6,
    B1 = 7,
    B2 = 8,
    B3 = 9,
    B4 = 10,
    B5 = 11,
    B6 = 12,
    C1 = 13,
    C2 = 14,
    C3 = 15,
    C4 = 16,
    C5 = 17,
    C6 = 18,
    D1 = 19,
    D2 = 20,
    D3 = 21,
    D4 = 22,
    D5 = 23,
    D6 = 24,
    E1 = 25,
    E2 = 26,
    E3 = 27,
    E4 = 28,
    E5 = 29,
    E6 = 30,
    F1 = 31,
    F2 = 32,
    F3 = 33,
    F4 = 34,
    F5 = 35,
    F6 = 36,
    G1 = 37,
    G2 = 38,
    G3 = 39,
    G4 = 40,
    G5 = 41,
    G6 = 42,
    H1 = 43,
    H2 = 44,
    H3 = 45,
    H4 = 46,
    H5 = 47,
    H6 = 48,
    I1 = 49,
    I2 = 50,
    I3 = 51,
    I4 = 52,
    I5 = 53,
    I6 = 54
};
// With 55 enumerators this enum is too long for the argument list of BOOST_DESCRIBE_ENUM, so it
// uses the form with one entry per line. Each enumerator needs its own entry between BEGIN and
// END.
BOOST_DESCRIBE_ENUM_BEGIN(WrenfoldStorybookSubLevel)
BOOST_DESCRIBE_ENUM_ENTRY(WrenfoldStorybookSubLevel, Introductions)
BOOST_DESCRIBE_ENUM_ENTRY(WrenfoldStorybookSubLevel, A1)
BOOST_DESCRIBE_ENUM_ENTRY(WrenfoldStorybookSubLevel, A2)
BOOST_DESCRIBE_ENUM_ENTRY(WrenfoldStorybookSubLevel, A3)
BOOST_DESCRIBE_ENUM_ENTRY(WrenfoldStorybookSubLevel, A4)
BOOST_DESCRIBE_ENUM_ENTRY(WrenfoldStorybookSubLevel, A5)
BOOST_DESCRIBE_ENUM_ENTRY(WrenfoldStorybookSubLevel, A6)
BOOST_DESCRIBE_ENUM_ENTRY(WrenfoldStorybookSubLevel, B1)
BOOST_DESCRIBE_ENUM_ENTRY(WrenfoldStorybookSubLevel, B2)
BOOST_DESCRIBE_ENUM_ENTRY(WrenfoldStorybookSubLevel, B3)
BOOST_DESCRIBE_ENUM_ENTRY(WrenfoldStorybookSubLevel, B4)
BOOST_DESCRIBE_ENUM_ENTRY(WrenfoldStorybookSubLevel, B5)
BOOST_DESCRIBE_ENUM_ENTRY(WrenfoldStorybookSubLevel, B6)
BOOST_DESCRIBE_ENUM_ENTRY(WrenfoldStorybookSubLevel, C1)
BOOST_DESCRIBE_ENUM_ENTRY(WrenfoldStorybookSubLevel, C2)
BOOST_DESCRIBE_ENUM_ENTRY(WrenfoldStorybookSubLevel, C3)
BOOST_DESCRIBE_ENUM_ENTRY(WrenfoldStorybookSubLevel, C4)
BOOST_DESCRIBE_ENUM_ENTRY(WrenfoldStorybookSubLevel, C5)
BOOST_DESCRIBE_ENUM_ENTRY(WrenfoldStorybookSubLevel, C6)
BOOST_DESCRIBE_ENUM_ENTRY(WrenfoldStorybookSubLevel, D1)
BOOST_DESCRIBE_ENUM_ENTRY(WrenfoldStorybookSubLevel, D2)
BOOST_DESCRIBE_ENUM_ENTRY(WrenfoldStorybookSubLevel, D3)
BOOST_DESCRIBE_ENUM_ENTRY(WrenfoldStorybookSubLevel, D4)
BOOST_DESCRIBE_ENUM_ENTRY(WrenfoldStorybookSubLevel, D5)
BOOST_DESCRIBE_ENUM_ENTRY(WrenfoldStorybookSubLevel, D6)
BOOST_DESCRIBE_ENUM_ENTRY(WrenfoldStorybookSubLevel, E1)
BOOST_DESCRIBE_ENUM_ENTRY(WrenfoldStorybookSubLevel, E2)
BOOST_DESCRIBE_ENUM_ENTRY(WrenfoldStorybookSubLevel, E3)
BOOST_DESCRIBE_ENUM_ENTRY(WrenfoldStorybookSubLevel, E4)
BOOST_DESCRIBE_ENUM_ENTRY(WrenfoldStorybookSubLevel, E5)
BOOST_DESCRIBE_ENUM_ENTRY(WrenfoldStorybookSubLevel, E6)
BOOST_DESCRIBE_ENUM_ENTRY(WrenfoldStorybookSubLevel, F1)
BOOST_DESCRIBE_ENUM_ENTRY(WrenfoldStorybookSubLevel, F2)
BOOST_DESCRIBE_ENUM_ENTRY(WrenfoldStorybookSubLevel, F3)
BOOST_DESCRIBE_ENUM_ENTRY(WrenfoldStorybookSubLevel, F4)
BOOST_DESCRIBE_ENUM_ENTRY(WrenfoldStorybookSubLevel, F5)
BOOST_DESCRIBE_ENUM_ENTRY(WrenfoldStorybookSubLevel, F6)
BOOST_DESCRIBE_ENUM_ENTRY(WrenfoldStorybookSubLevel, G1)
BOOST_DESCRIBE_ENUM_ENTRY(WrenfoldStorybookSubLevel, G2)
BOOST_DESCRIBE_ENUM_ENTRY(WrenfoldStorybookSubLevel, G3)
BOOST_DESCRIBE_ENUM_ENTRY(WrenfoldStorybookSubLevel, G4)
BOOST_DESCRIBE_ENUM_ENTRY(WrenfoldStorybookSubLevel, G5)
BOOST_DESCRIBE_ENUM_ENTRY(WrenfoldStorybookSubLevel, G6)
BOOST_DESCRIBE_ENUM_ENTRY(WrenfoldStorybookSubLevel, H1)
BOOST_DESCRIBE_ENUM_ENTRY(WrenfoldStorybookSubLevel, H2)
BOOST_DESCRIBE_ENUM_ENTRY(WrenfoldStorybookSubLevel, H3)
BOOST_DESCRIBE_ENUM_ENTRY(WrenfoldStorybookSubLevel, H4)
BOOST_DESCRIBE_ENUM_ENTRY(WrenfoldStorybookSubLevel, H5)
BOOST_DESCRIBE_ENUM_ENTRY(WrenfoldStorybookSubLevel, H6)
BOOST_DESCRIBE_ENUM_ENTRY(WrenfoldStorybookSubLevel, I1)
BOOST_DESCRIBE_ENUM_ENTRY(WrenfoldStorybookSubLevel, I2)
BOOST_DESCRIBE_ENUM_ENTRY(WrenfoldStorybookSubLevel, I3)
BOOST_DESCRIBE_ENUM_ENTRY(WrenfoldStorybookSubLevel, I4)
BOOST_DESCRIBE_ENUM_ENTRY(WrenfoldStorybookSubLevel, I5)
BOOST_DESCRIBE_ENUM_ENTRY(WrenfoldStorybookSubLevel, I6)
BOOST_DESCRIBE_ENUM_END(WrenfoldStorybookSubLevel)

/// The topics that words and data sources are grouped by.
enum class WrenfoldTopic {
    Introductions = 0,
    Numbers1To6 = 1,
    // Numbered topics of one family are not neighbours: Animals1 is 2, Animals2 is 5 and Animals3
    // is 16. The next part of a family therefore cannot be reached by adding 1.
    Animals1 = 2,
    Numbers7To12 = 3,
    HowOldAreYou = 4,
    Animals2 = 5,
    Fruit1 = 6,
    Things1 = 7,
    HowAreYou = 8,
    IntroToColours = 9,
    BodyParts = 10,
    PartsOfTheFace = 11,
    Vehicles = 12,
    Pets = 13,
    GardenAnimals = 14,
    IntroToPlurals = 15,
    Animals3 = 16,
    PeopleAndOtherBeings = 17,
    // Distinct from Instructions1 and Instructions2, so the name without a digit is not an alias:
    // the three are 18, 19 and 44.
    Instructions = 18,
    Instructions1 = 19,
    LetsMove = 20,
    SchoolItems = 21,
    IntroToYesNoQuestions = 22,
    ColouredThings = 23,
    MusicalInstruments = 24,
    RoomsInAHouse = 25,
    Furniture = 26,
    SubjectPronouns = 27,
    ThisAndThat = 28,
    BasicDescriptions = 29,
    Clothes = 30,
    IntroToPresentContinuous = 31,
    IntroToPossessiveAdjectives = 32,
    Fruit2 = 33,
    Family = 34,
    TheseAndThose = 35,
    Toys = 36,
    Shapes = 37,
    PresentContinuous2 = 38,
    Descriptions2 = 39,
    Things2 = 40,
    YesNoQuestionsWithAdjectives = 41,
    LetsCreate = 42,
    Numbers13To20 = 43,
    Instructions2 = 44,
    FoodAndDrink = 45,
    YesNoQuestionsWithPresentContinuous = 46,
    Weather = 47,
    PlacesToGo = 48,
    TheBeach = 49,
    SeaAnimals = 50,
    PlacesInTown = 51,
    IntroToNegatives = 52,
    OurWorld1 = 53,
    PrepositionOfPlace = 54,
    DoYouLike = 55,
    Sports = 56,
    LetsPlay = 57,
    Vegetables = 58,
    Seasons = 59,
    // The highest topic. The 61 topics fill 0 to 60 without gaps, so a table indexed by topic
    // needs 61 places.
    WinterSports = 60
};
BOOST_DESCRIBE_ENUM_BEGIN(WrenfoldTopic)
BOOST_DESCRIBE_ENUM_ENTRY(WrenfoldTopic, Introductions)
BOOST_DESCRIBE_ENUM_ENTRY(WrenfoldTopic, Numbers1To6)
BOOST_DESCRIBE_ENUM_ENTRY(WrenfoldTopic, Animals1)
BOOST_DESCRIBE_ENUM_ENTRY(WrenfoldTopic, Numbers7To12)
BOOST_DESCRIBE_ENUM_ENTRY(WrenfoldTopic, HowOldAreYou)
BOOST_DESCRIBE_ENUM_ENTRY(WrenfoldTopic, Animals2)
BOOST_DESCRIBE_ENUM_ENTRY(WrenfoldTopic, Fruit1)
BOOST_DESCRIBE_ENUM_ENTRY(WrenfoldTopic, Things1)
BOOST_DESCRIBE_ENUM_ENTRY(WrenfoldTopic, HowAreYou)
BOOST_DESCRIBE_ENUM_ENTRY(WrenfoldTopic, IntroToColours)
BOOST_DESCRIBE_ENUM_ENTRY(WrenfoldTopic, BodyParts)
BOOST_DESCRIBE_ENUM_ENTRY(WrenfoldTopic, PartsOfTheFace)
BOOST_DESCRIBE_ENUM_ENTRY(WrenfoldTopic, Vehicles)
BOOST_DESCRIBE_ENUM_ENTRY(WrenfoldTopic, Pets)
BOOST_DESCRIBE_ENUM_ENTRY(WrenfoldTopic, GardenAnimals)
BOOST_DESCRIBE_ENUM_ENTRY(WrenfoldTopic, IntroToPlurals)
BOOST_DESCRIBE_ENUM_ENTRY(WrenfoldTopic, Animals3)
BOOST_DESCRIBE_ENUM_ENTRY(WrenfoldTopic, PeopleAndOtherBeings)
BOOST_DESCRIBE_ENUM_ENTRY(WrenfoldTopic, Instructions)
BOOST_DESCRIBE_ENUM_ENTRY(WrenfoldTopic, Instructions1)
BOOST_DESCRIBE_ENUM_ENTRY(WrenfoldTopic, LetsMove)
BOOST_DESCRIBE_ENUM_ENTRY(WrenfoldTopic, SchoolItems)
BOOST_DESCRIBE_ENUM_ENTRY(WrenfoldTopic, IntroToYesNoQuestions)
BOOST_DESCRIBE_ENUM_ENTRY(WrenfoldTopic, ColouredThings)
BOOST_DESCRIBE_ENUM_ENTRY(WrenfoldTopic, MusicalInstruments)
BOOST_DESCRIBE_ENUM_ENTRY(WrenfoldTopic, RoomsInAHouse)
BOOST_DESCRIBE_ENUM_ENTRY(WrenfoldTopic, Furniture)
BOOST_DESCRIBE_ENUM_ENTRY(WrenfoldTopic, SubjectPronouns)
BOOST_DESCRIBE_ENUM_ENTRY(WrenfoldTopic, ThisAndThat)
BOOST_DESCRIBE_ENUM_ENTRY(WrenfoldTopic, BasicDescriptions)
BOOST_DESCRIBE_ENUM_ENTRY(WrenfoldTopic, Clothes)
BOOST_DESCRIBE_ENUM_ENTRY(WrenfoldTopic, IntroToPresentContinuous)
BOOST_DESCRIBE_ENUM_ENTRY(WrenfoldTopic, IntroToPossessiveAdjectives)
BOOST_DESCRIBE_ENUM_ENTRY(WrenfoldTopic, Fruit2)
BOOST_DESCRIBE_ENUM_ENTRY(WrenfoldTopic, Family)
BOOST_DESCRIBE_ENUM_ENTRY(WrenfoldTopic, TheseAndThose)
BOOST_DESCRIBE_ENUM_ENTRY(WrenfoldTopic, Toys)
BOOST_DESCRIBE_ENUM_ENTRY(WrenfoldTopic, Shapes)
BOOST_DESCRIBE_ENUM_ENTRY(WrenfoldTopic, PresentContinuous2)
BOOST_DESCRIBE_ENUM_ENTRY(WrenfoldTopic, Descriptions2)
BOOST_DESCRIBE_ENUM_ENTRY(WrenfoldTopic, Things2)
BOOST_DESCRIBE_ENUM_ENTRY(WrenfoldTopic, YesNoQuestionsWithAdjectives)
BOOST_DESCRIBE_ENUM_ENTRY(WrenfoldTopic, LetsCreate)
BOOST_DESCRIBE_ENUM_ENTRY(WrenfoldTopic, Numbers13To20)
BOOST_DESCRIBE_ENUM_ENTRY(WrenfoldTopic, Instructions2)
BOOST_DESCRIBE_ENUM_ENTRY(WrenfoldTopic, FoodAndDrink)
BOOST_DESCRIBE_ENUM_ENTRY(WrenfoldTopic, YesNoQuestionsWithPresentContinuous)
BOOST_DESCRIBE_ENUM_ENTRY(WrenfoldTopic, Weather)
BOOST_DESCRIBE_ENUM_ENTRY(WrenfoldTopic, PlacesToGo)
BOOST_DESCRIBE_ENUM_ENTRY(WrenfoldTopic, TheBeach)
BOOST_DESCRIBE_ENUM_ENTRY(WrenfoldTopic, SeaAnimals)
BOOST_DESCRIBE_ENUM_ENTRY(WrenfoldTopic, PlacesInTown)
BOOST_DESCRIBE_ENUM_ENTRY(WrenfoldTopic, IntroToNegatives)
BOOST_DESCRIBE_ENUM_ENTRY(WrenfoldTopic, OurWorld1)
BOOST_DESCRIBE_ENUM_ENTRY(WrenfoldTopic, PrepositionOfPlace)
BOOST_DESCRIBE_ENUM_ENTRY(WrenfoldTopic, DoYouLike)
BOOST_DESCRIBE_ENUM_ENTRY(WrenfoldTopic, Sports)
BOOST_DESCRIBE_ENUM_ENTRY(WrenfoldTopic, LetsPlay)
BOOST_DESCRIBE_ENUM_ENTRY(WrenfoldTopic, Vegetables)
BOOST_DESCRIBE_ENUM_ENTRY(WrenfoldTopic, Seasons)
BOOST_DESCRIBE_ENUM_ENTRY(WrenfoldTopic, WinterSports)
BOOST_DESCRIBE_ENUM_END(WrenfoldTopic)

/// The kinds of content an activity plays with.
enum class ActivityDataSourceType {
    // These numbers are the keys of the kind table in DataSourceDocuments.cpp, which maps a kind
    // to its document class and back. A new kind needs a row there too; without one
    // GetDatasourceDocumentType returns null for it.
    WordList = 0,
    URL = 1,
    Topic = 2,
    GrowthMindset = 3,
    PhonicsLevel = 4,
    NurseryRhymeName = 5,
    PhonicsWordList = 6,
    ByeByeSong = 7,
    // Not interchangeable with VexelActivityType, even where the names match. Storybook2 is 8 here
    // and 20 there, while 8 there is Storybook, so a cast through the number would select another
    // activity.
    Storybook2 = 8,
    Song = 9,
    TopicStorybook = 10,
    LanguageCheck = 11,
    LetsCount = 12,
    WordMatrix = 13,
    SortItOut = 14,
    ThatsOdd = 15,
    BuildThePicture = 16,
    FinishThePattern = 17,
    PictureReveal = 18,
    Video = 19,
    Find5 = 20,
    WhoIsIt = 21,
    SoundSort = 22
};
// Only the name and the number are described here. The document class that belongs to a kind is
// not part of it; that link comes from the DataSourceKind constant of the class.
BOOST_DESCRIBE_ENUM(ActivityDataSourceType, WordList, URL, Topic, GrowthMindset, PhonicsLevel,
                    NurseryRhymeName, PhonicsWordList, ByeByeSong, Storybook2, Song, TopicStorybook,
                    LanguageCheck, LetsCount, WordMatrix, SortItOut, ThatsOdd, BuildThePicture,
                    FinishThePattern, PictureReveal, Video, Find5, WhoIsIt, SoundSort)

/// How the goodbye song is presented.
enum class ByeByeSongType { Long = 0, Short = 1 };
// The capitals keep Long and Short apart from the C++ keywords. Boost.Describe matches names with
// their case, so the text "long" is not found.
BOOST_DESCRIBE_ENUM(ByeByeSongType, Long, Short)

/// The background of a language check.
enum class BackgroundScene { GrassyHill = 0, FishingHole = 1 };
BOOST_DESCRIBE_ENUM(BackgroundScene, GrassyHill, FishingHole)

/// What the pictures of sort-it-out are sorted into.
enum class SortItOutBackgroundType { Shelves = 0, Roads = 1, SkySeaLand = 2 };
// SortItOutDataSourceDocument::GetWords does not consult this value: it reads the words from the
// Shelves field, with Roads or SkySeaLand as well.
BOOST_DESCRIBE_ENUM(SortItOutBackgroundType, Shelves, Roads, SkySeaLand)

/// How finish-the-pattern is played.
enum class FinishThePatternGameMode { Normal = 0, Difficult = 1 };
// The mode has no part in FinishThePatternDataSourceDocument::GetWords, so Normal and Difficult
// collect the same words from the same links.
BOOST_DESCRIBE_ENUM(FinishThePatternGameMode, Normal, Difficult)

/// How a picture reveal is answered.
enum class PictureRevealAnswerType { Buttons = 0, DraggableLetters = 1 };
BOOST_DESCRIBE_ENUM(PictureRevealAnswerType, Buttons, DraggableLetters)

/// How the levels of a generated layer are named.
enum class NamingScheme { Alphabetical = 0, Numerical = 1 };
BOOST_DESCRIBE_ENUM(NamingScheme, Alphabetical, Numerical)

/// The voices the curriculum's recordings are spoken in.
enum class CurriculumSpeaker {
    // Zero is the narrator and not the absence of a speaker, so a value-initialised
    // CurriculumSpeaker names a real voice. None has to be set explicitly where no speaker is
    // meant.
    Narrator = 0,
    // The values jump from 0 to 10 and then run without a gap to 31, so 1 to 9 have no enumerator.
    // A range check on 0 to 31 would let them through.
    Bulldog = 10,
    Student = 11,
    Girl = 12,
    Ann = 13,
    Bat = 14,
    Boy = 15,
    Dan = 16,
    German = 17,
    Group = 18,
    Jill = 19,
    Kim = 20,
    Mei = 21,
    Ming = 22,
    Mole = 23,
    Otter = 24,
    Robot = 25,
    Sam = 26,
    Squirrel = 27,
    Stork = 28,
    Storybook = 29,
    Tom = 30,
    Generated = 31,
    // Set apart at 255, so sorting by number puts it last, and a table indexed by speaker would
    // need 256 places for 24 enumerators.
    None = 255
};
BOOST_DESCRIBE_ENUM(CurriculumSpeaker, Narrator, Bulldog, Student, Girl, Ann, Bat, Boy, Dan, German, Group,
                    Jill, Kim, Mei, Ming, Mole, Otter, Robot, Sam, Squirrel, Stork, Storybook, Tom, Generated,
                    None)

/// The activities of the activity framework.
enum class VexelActivityType {
    Mushroom = 0,
    MatchThree = 1,
    // The value 2 is not used, nor are 5, 6, 9, 31, 32 and 45. A number can therefore lie within
    // the limits and still have no enumerator, so it has to be checked against the described
    // enumerators.
    Fishing = 3,
    Battle = 4,
    RobotTalk = 7,
    Storybook = 8,
    Firework = 10,
    Drawing = 11,
    Songs = 12,
    Flashcards = 13,
    LetterFormation = 14,
    MemoryMatch = 15,
    SortIt = 16,
    Jigsaw = 17,
    FindIt = 18,
    RollCall = 19,
    Storybook2 = 20,
    CountingSheep = 21,
    ByeByeSong = 22,
    MindfulBreathing = 23,
    GrowthMindset = 24,
    LetterMatch = 25,
    CountThemAll = 26,
    ShadowMatch = 27,
    FinishThePattern = 28,
    MatchUp = 29,
    LetsCount = 30,
    SameAndDifferent = 33,
    MatchMaster = 34,
    BalloonPop = 35,
    FlashPhonics = 36,
    SoundSort = 37,
    NumberMatchUps = 38,
    ShapeMatch = 39,
    MiniMemory = 40,
    AlphabetPhonics = 41,
    PhonicsRevision = 42,
    LiveStorybook = 43,
    LiveVideo = 44,
    WordTwister = 46,
    NurseryRhyme = 47,
    PictureReveal = 48,
    Find5 = 49,
    LanguageCheck = 50,
    PhonicsCheck = 51,
    WordbuildingCheck = 52,
    ThatsOdd = 53,
    TrickyCards = 54,
    VocabCheck = 55,
    RaceToFind = 56,
    SoundMatch = 57,
    WhoIsIt = 58,
    BuildThePicture = 59,
    MatrixMatch = 60,
    SortItOut = 61,
    MotionMatch = 62,
    ScoreMore = 63,
    // The highest value is 64 although there are 58 enumerators: 0 to 64 is 65 numbers, less the
    // seven unused ones. A mask with one bit per value would not fit in 64 bits.
    OrvaneMart = 64
};
// The entry form is needed again for 58 enumerators. The entries carry no numbers, because each
// value is taken from the enumerator itself, so the gaps need no mention here.
BOOST_DESCRIBE_ENUM_BEGIN(VexelActivityType)
BOOST_DESCRIBE_ENUM_ENTRY(VexelActivityType, Mushroom)
BOOST_DESCRIBE_ENUM_ENTRY(VexelActivityType, MatchThree)
BOOST_DESCRIBE_ENUM_ENTRY(VexelActivityType, Fishing)
BOOST_DESCRIBE_ENUM_ENTRY(VexelActivityType, Battle)
BOOST_DESCRIBE_ENUM_ENTRY(VexelActivityType, RobotTalk)
BOOST_DESCRIBE_ENUM_ENTRY(VexelActivityType, Storybook)
BOOST_DESCRIBE_ENUM_ENTRY(VexelActivityType, Firework)
BOOST_DESCRIBE_ENUM_ENTRY(VexelActivityType, Drawing)
BOOST_DESCRIBE_ENUM_ENTRY(VexelActivityType, Songs)
BOOST_DESCRIBE_ENUM_ENTRY(VexelActivityType, Flashcards)
BOOST_DESCRIBE_ENUM_ENTRY(VexelActivityType, LetterFormation)
BOOST_DESCRIBE_ENUM_ENTRY(VexelActivityType, MemoryMatch)
BOOST_DESCRIBE_ENUM_ENTRY(VexelActivityType, SortIt)
BOOST_DESCRIBE_ENUM_ENTRY(VexelActivityType, Jigsaw)
BOOST_DESCRIBE_ENUM_ENTRY(VexelActivityType, FindIt)
BOOST_DESCRIBE_ENUM_ENTRY(VexelActivityType, RollCall)
BOOST_DESCRIBE_ENUM_ENTRY(VexelActivityType, Storybook2)
BOOST_DESCRIBE_ENUM_ENTRY(VexelActivityType, CountingSheep)
BOOST_DESCRIBE_ENUM_ENTRY(VexelActivityType, ByeByeSong)
BOOST_DESCRIBE_ENUM_ENTRY(VexelActivityType, MindfulBreathing)
BOOST_DESCRIBE_ENUM_ENTRY(VexelActivityType, GrowthMindset)
BOOST_DESCRIBE_ENUM_ENTRY(VexelActivityType, LetterMatch)
BOOST_DESCRIBE_ENUM_ENTRY(VexelActivityType, CountThemAll)
BOOST_DESCRIBE_ENUM_ENTRY(VexelActivityType, ShadowMatch)
BOOST_DESCRIBE_ENUM_ENTRY(VexelActivityType, FinishThePattern)
BOOST_DESCRIBE_ENUM_ENTRY(VexelActivityType, MatchUp)
BOOST_DESCRIBE_ENUM_ENTRY(VexelActivityType, LetsCount)
BOOST_DESCRIBE_ENUM_ENTRY(VexelActivityType, SameAndDifferent)
BOOST_DESCRIBE_ENUM_ENTRY(VexelActivityType, MatchMaster)
BOOST_DESCRIBE_ENUM_ENTRY(VexelActivityType, BalloonPop)
BOOST_DESCRIBE_ENUM_ENTRY(VexelActivityType, FlashPhonics)
BOOST_DESCRIBE_ENUM_ENTRY(VexelActivityType, SoundSort)
BOOST_DESCRIBE_ENUM_ENTRY(VexelActivityType, NumberMatchUps)
BOOST_DESCRIBE_ENUM_ENTRY(VexelActivityType, ShapeMatch)
BOOST_DESCRIBE_ENUM_ENTRY(VexelActivityType, MiniMemory)
BOOST_DESCRIBE_ENUM_ENTRY(VexelActivityType, AlphabetPhonics)
BOOST_DESCRIBE_ENUM_ENTRY(VexelActivityType, PhonicsRevision)
BOOST_DESCRIBE_ENUM_ENTRY(VexelActivityType, LiveStorybook)
BOOST_DESCRIBE_ENUM_ENTRY(VexelActivityType, LiveVideo)
BOOST_DESCRIBE_ENUM_ENTRY(VexelActivityType, WordTwister)
BOOST_DESCRIBE_ENUM_ENTRY(VexelActivityType, NurseryRhyme)
BOOST_DESCRIBE_ENUM_ENTRY(VexelActivityType, PictureReveal)
BOOST_DESCRIBE_ENUM_ENTRY(VexelActivityType, Find5)
BOOST_DESCRIBE_ENUM_ENTRY(VexelActivityType, LanguageCheck)
BOOST_DESCRIBE_ENUM_ENTRY(VexelActivityType, PhonicsCheck)
BOOST_DESCRIBE_ENUM_ENTRY(VexelActivityType, WordbuildingCheck)
BOOST_DESCRIBE_ENUM_ENTRY(VexelActivityType, ThatsOdd)
BOOST_DESCRIBE_ENUM_ENTRY(VexelActivityType, TrickyCards)
BOOST_DESCRIBE_ENUM_ENTRY(VexelActivityType, VocabCheck)
BOOST_DESCRIBE_ENUM_ENTRY(VexelActivityType, RaceToFind)
BOOST_DESCRIBE_ENUM_ENTRY(VexelActivityType, SoundMatch)
BOOST_DESCRIBE_ENUM_ENTRY(VexelActivityType, WhoIsIt)
BOOST_DESCRIBE_ENUM_ENTRY(VexelActivityType, BuildThePicture)
BOOST_DESCRIBE_ENUM_ENTRY(VexelActivityType, MatrixMatch)
BOOST_DESCRIBE_ENUM_ENTRY(VexelActivityType, SortItOut)
BOOST_DESCRIBE_ENUM_ENTRY(VexelActivityType, MotionMatch)
BOOST_DESCRIBE_ENUM_ENTRY(VexelActivityType, ScoreMore)
BOOST_DESCRIBE_ENUM_ENTRY(VexelActivityType, OrvaneMart)
BOOST_DESCRIBE_ENUM_END(VexelActivityType)

} // namespace Orvane::Curriculum::Data
