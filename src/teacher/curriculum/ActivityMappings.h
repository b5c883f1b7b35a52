/*
 * Lists the curriculum's activities as one enum, describes each member to Boost.Describe so its
 * name can be read at run time, and declares the lookup from a document identity to a member. The
 * lookup covers only the members that have a row in ActivityMappings.cpp. This enum is separate
 * from VexelActivityType, which ClassroomActivity chooses by code-safe name, and the spellings of
 * the two do not always agree. Adding an activity means touching the enum and the description list
 * together, and the identity table too if Find is to return it.
 */
#pragma once
#include "curriculum/Guid.h"

#include <boost/describe/enum.hpp>

#include <unordered_map>

namespace Client::Teacher {

/// The classroom activities of the curriculum's content service. A member's name is also the
/// name under which the learning journey finds the activity's picture.
enum class PrismicActivity {
    // Values are implicit and start at 0, so a value-initialised PrismicActivity equals N5Alive.
    // Absence therefore has to be carried outside the enum, as Find does with std::optional.
    N5Alive,
    N5x,
    ABCLights,
    AlphabetRelay,
    AppleStamping,
    // Small joining words are lower case in some members and capitalised in others: "the" here,
    // "The" in FinishThePattern. A name cannot be derived from a title by rule, so copy the
    // member's exact spelling wherever it is used as text.
    ArrangetheLetters,
    Badges,
    BalloonPop,
    BeanbagDrop,
    BigBash,
    BlockLetters,
    BubblePainting,
    // Distinct from ByeByeSong on the next line, and with a small second "b". Of the two, only
    // "ByeByeSong" is also a key of the code-safe name table in ClassroomActivity.cpp.
    Byebye,
    ByeByeSong,
    CardsUp,
    CarsandRamps,
    ChairSwap,
    Charades,
    CircleRaces,
    ColourPlates,
    ComeandGo,
    CountThemAll,
    CountingSheep,
    DiceGame,
    DiguptheLetter,
    DisappearingLetters,
    DIYDrums,
    DizzyPhonics,
    DowntheLine,
    DuckDuckChicken,
    EggMosaics,
    FamilyTreePosters,
    FindtheFlashcard,
    FingerPuppets,
    FinishThePattern,
    FlashPhonics,
    FlashcardPuzzles,
    FlipBooks,
    FlowerScience,
    FollowtheSound,
    FormulaOne,
    FourCorners,
    Freeze,
    GrassGuy,
    Greeting,
    GrowthMindset,
    GuesstheFlashcard,
    Hello,
    HotSound,
    ISpySoundMat,
    InvisibleInk,
    Jigsaws,
    JumpontheLetter,
    JumpontheWord,
    LadybugSuncatchers,
    // "LanguageCheck" is also a code-safe name with an activity type, while "LanguageRevision" is
    // not. For phonics, both the Check and the Revision names are.
    LanguageCheck,
    LanguageRevision,
    LemonVolcanoExperiment,
    // "LetsCount" is a prefix of the next member's name, so names must be compared whole. Only the
    // shorter one is a code-safe name in ClassroomActivity.cpp.
    LetsCount,
    LetsCountThings,
    LetsMakeaHouse,
    LetsMakeaJamSandwich,
    LetsMakeaYoYo,
    LetterBoardRace,
    Letterformation,
    Letterrecognition,
    LetterScramblePuzzle,
    // One of three storybook members, with LiveStorybook and Storybook, each having its own
    // identity in ActivityMappings::Mapping. The code-safe name "LevelStorybook" leads to the
    // activity type Storybook2, so the member's name and the type's name differ here.
    LevelStorybook,
    LiftandLookPosters,
    LiveStorybook,
    LiveVideo,
    LowercaseLetterPuzzle,
    LuckyDip,
    // Letters, numbers and words are three members here, whereas the code-safe name table has the
    // single key "MatchMaster". None of these three names would be found in that table.
    MatchMasterLetters,
    MatchMasterNumbers,
    MatchMasterWords,
    // The similar code-safe name is "ShadowMatch", with the words the other way round, so this
    // member's name does not serve as a key there.
    MatchUpShadows,
    MatchUpSlices,
    // Not the same activity value as MatrixMatch near the end of the list: this one is 78, that
    // one is 163. The code-safe name table knows only "MatrixMatch".
    MatrixMatching,
    // The code-safe name table spells its key "MeetTheLetter" with a capital "T". Its lookup is
    // case-sensitive, so the text of this member's name would miss it.
    MeettheLetter,
    MemoryMatch,
    Microphones,
    // The same code-safe name leads to a game that takes nothing from its lesson;
    // ClassroomActivity::IsValid has a default data type for such entries.
    MindfulBreathing,
    MiniMemory,
    MouseFingerPuppets,
    NoodlePaintings,
    NurseryRhyme,
    OctopusCraft,
    OverunderRaces,
    PaperBagKites,
    PaperPlateMasks,
    PassandPost,
    PeerConversations,
    PenguinWaddle,
    PhonicsCheck,
    PhonicsRevision,
    PictureFrames,
    PigandPandaMasks,
    PlaydoughMats,
    PocketPosters,
    QuiltPatterns,
    RacetoSay,
    Rainmaker,
    Readanddraw,
    Readandmatch,
    Readtraceanddraw,
    Readtraceandmatch,
    RedLightGreenLight,
    // A different member from PictureReveal further down, which is the one whose name is also a
    // code-safe name.
    Reveal,
    RollandCover,
    RollCall,
    SaltLetters,
    // The code-safe name table has "SameAndDifferent", with "And" in place of "or", so the two
    // spellings are not interchangeable.
    SameorDifferent,
    SensoryWritingBags,
    // The code-safe name table has "ShapeMatch" without the "Up", so this name would not be found
    // there.
    ShapeMatchUp,
    ShapePuzzles,
    ShowandTell,
    SiftingSand,
    Slap,
    // Singular here and as a code-safe name, but the activity type that name leads to is the
    // plural Songs.
    Song,
    SortIt,
    SortingBoxes,
    SoundCharades,
    SoundClipCards,
    SoundMatch,
    SoundPuzzles,
    // This and the next two members share a prefix but are separate values, 126, 127 and 128. Only
    // "SoundSort" is also a code-safe name with an activity type.
    SoundSort,
    SoundSorting,
    SoundSortingMats,
    Split,
    SplitDrop,
    SteppingStones,
    StopandGo,
    Storybook,
    TeacherSays,
    TheTrainStopGame,
    ThrowtheBall,
    ThumbsUpThumbsDown,
    TicTacToe,
    TissuePaperPlates,
    UmbrellaMaths,
    WalktheLetter,
    Whatsmissing,
    WhisperandWrite,
    Whispers,
    WildCard,
    WordLights,
    WordRace,
    WordRelay,
    // The numbered pair has no entry in the code-safe name table; of the three word-building
    // names, only "WordbuildingCheck" does.
    Wordbuilding1,
    Wordbuilding2,
    WordbuildingCheck,
    WrigglyWorms,
    YesNoGuessingGame,
    // Ends the roughly alphabetical run, with the value 154. The members after it are not sorted,
    // and inserting one into the run would shift the number of every member behind it.
    ZisforZipperBoard,
    // From here to the end, all eleven names are spelled exactly like keys of the code-safe name
    // table, capital letters included, for example "RaceToFind" as against RacetoSay in the run
    // above.
    ThatsOdd,
    Find5,
    PictureReveal,
    TrickyCards,
    VocabCheck,
    WordTwister,
    RaceToFind,
    BuildThePicture,
    MatrixMatch,
    MotionMatch,
    // The last of 166 members, so its value is 165. Appending after it leaves the existing numbers
    // unchanged; the new member also needs its own entry in the description list below.
    SortItOut
};
// The compiler does not check this list for completeness: a member left out still compiles, but
// Boost.Describe does not report it, so name lookups through the description miss it. An entry for
// a name that is not in the enum fails to compile. The block must stay in the enum's namespace,
// because the library finds the description by argument-dependent lookup.
BOOST_DESCRIBE_ENUM_BEGIN(PrismicActivity)
BOOST_DESCRIBE_ENUM_ENTRY(PrismicActivity, N5Alive)
BOOST_DESCRIBE_ENUM_ENTRY(PrismicActivity, N5x)
BOOST_DESCRIBE_ENUM_ENTRY(PrismicActivity, ABCLights)
BOOST_DESCRIBE_ENUM_ENTRY(PrismicActivity, AlphabetRelay)
BOOST_DESCRIBE_ENUM_ENTRY(PrismicActivity, AppleStamping)
BOOST_DESCRIBE_ENUM_ENTRY(PrismicActivity, ArrangetheLetters)
BOOST_DESCRIBE_ENUM_ENTRY(PrismicActivity, Badges)
BOOST_DESCRIBE_ENUM_ENTRY(PrismicActivity, BalloonPop)
BOOST_DESCRIBE_ENUM_ENTRY(PrismicActivity, BeanbagDrop)
BOOST_DESCRIBE_ENUM_ENTRY(PrismicActivity, BigBash)
BOOST_DESCRIBE_ENUM_ENTRY(PrismicActivity, BlockLetters)
BOOST_DESCRIBE_ENUM_ENTRY(PrismicActivity, BubblePainting)
BOOST_DESCRIBE_ENUM_ENTRY(PrismicActivity, Byebye)
BOOST_DESCRIBE_ENUM_ENTRY(PrismicActivity, ByeByeSong)
BOOST_DESCRIBE_ENUM_ENTRY(PrismicActivity, CardsUp)
BOOST_DESCRIBE_ENUM_ENTRY(PrismicActivity, CarsandRamps)
BOOST_DESCRIBE_ENUM_ENTRY(PrismicActivity, ChairSwap)
BOOST_DESCRIBE_ENUM_ENTRY(PrismicActivity, Charades)
BOOST_DESCRIBE_ENUM_ENTRY(PrismicActivity, CircleRaces)
BOOST_DESCRIBE_ENUM_ENTRY(PrismicActivity, ColourPlates)
BOOST_DESCRIBE_ENUM_ENTRY(PrismicActivity, ComeandGo)
BOOST_DESCRIBE_ENUM_ENTRY(PrismicActivity, CountThemAll)
BOOST_DESCRIBE_ENUM_ENTRY(PrismicActivity, CountingSheep)
BOOST_DESCRIBE_ENUM_ENTRY(PrismicActivity, DiceGame)
BOOST_DESCRIBE_ENUM_ENTRY(PrismicActivity, DiguptheLetter)
BOOST_DESCRIBE_ENUM_ENTRY(PrismicActivity, DisappearingLetters)
BOOST_DESCRIBE_ENUM_ENTRY(PrismicActivity, DIYDrums)
BOOST_DESCRIBE_ENUM_ENTRY(PrismicActivity, DizzyPhonics)
BOOST_DESCRIBE_ENUM_ENTRY(PrismicActivity, DowntheLine)
BOOST_DESCRIBE_ENUM_ENTRY(PrismicActivity, DuckDuckChicken)
BOOST_DESCRIBE_ENUM_ENTRY(PrismicActivity, EggMosaics)
BOOST_DESCRIBE_ENUM_ENTRY(PrismicActivity, FamilyTreePosters)
BOOST_DESCRIBE_ENUM_ENTRY(PrismicActivity, FindtheFlashcard)
BOOST_DESCRIBE_ENUM_ENTRY(PrismicActivity, FingerPuppets)
BOOST_DESCRIBE_ENUM_ENTRY(PrismicActivity, FinishThePattern)
BOOST_DESCRIBE_ENUM_ENTRY(PrismicActivity, FlashPhonics)
BOOST_DESCRIBE_ENUM_ENTRY(PrismicActivity, FlashcardPuzzles)
BOOST_DESCRIBE_ENUM_ENTRY(PrismicActivity, FlipBooks)
BOOST_DESCRIBE_ENUM_ENTRY(PrismicActivity, FlowerScience)
BOOST_DESCRIBE_ENUM_ENTRY(PrismicActivity, FollowtheSound)
BOOST_DESCRIBE_ENUM_ENTRY(PrismicActivity, FormulaOne)
BOOST_DESCRIBE_ENUM_ENTRY(PrismicActivity, FourCorners)
BOOST_DESCRIBE_ENUM_ENTRY(PrismicActivity, Freeze)
BOOST_DESCRIBE_ENUM_ENTRY(PrismicActivity, GrassGuy)
BOOST_DESCRIBE_ENUM_ENTRY(PrismicActivity, Greeting)
BOOST_DESCRIBE_ENUM_ENTRY(PrismicActivity, GrowthMindset)
BOOST_DESCRIBE_ENUM_ENTRY(PrismicActivity, GuesstheFlashcard)
BOOST_DESCRIBE_ENUM_ENTRY(PrismicActivity, Hello)
BOOST_DESCRIBE_ENUM_ENTRY(PrismicActivity, HotSound)
BOOST_DESCRIBE_ENUM_ENTRY(PrismicActivity, ISpySoundMat)
BOOST_DESCRIBE_ENUM_ENTRY(PrismicActivity, InvisibleInk)
BOOST_DESCRIBE_ENUM_ENTRY(PrismicActivity, Jigsaws)
BOOST_DESCRIBE_ENUM_ENTRY(PrismicActivity, JumpontheLetter)
BOOST_DESCRIBE_ENUM_ENTRY(PrismicActivity, JumpontheWord)
BOOST_DESCRIBE_ENUM_ENTRY(PrismicActivity, LadybugSuncatchers)
BOOST_DESCRIBE_ENUM_ENTRY(PrismicActivity, LanguageCheck)
BOOST_DESCRIBE_ENUM_ENTRY(PrismicActivity, LanguageRevision)
BOOST_DESCRIBE_ENUM_ENTRY(PrismicActivity, LemonVolcanoExperiment)
BOOST_DESCRIBE_ENUM_ENTRY(PrismicActivity, LetsCount)
BOOST_DESCRIBE_ENUM_ENTRY(PrismicActivity, LetsCountThings)
BOOST_DESCRIBE_ENUM_ENTRY(PrismicActivity, LetsMakeaHouse)
BOOST_DESCRIBE_ENUM_ENTRY(PrismicActivity, LetsMakeaJamSandwich)
BOOST_DESCRIBE_ENUM_ENTRY(PrismicActivity, LetsMakeaYoYo)
BOOST_DESCRIBE_ENUM_ENTRY(PrismicActivity, LetterBoardRace)
BOOST_DESCRIBE_ENUM_ENTRY(PrismicActivity, Letterformation)
BOOST_DESCRIBE_ENUM_ENTRY(PrismicActivity, Letterrecognition)
BOOST_DESCRIBE_ENUM_ENTRY(PrismicActivity, LetterScramblePuzzle)
BOOST_DESCRIBE_ENUM_ENTRY(PrismicActivity, LevelStorybook)
BOOST_DESCRIBE_ENUM_ENTRY(PrismicActivity, LiftandLookPosters)
BOOST_DESCRIBE_ENUM_ENTRY(PrismicActivity, LiveStorybook)
BOOST_DESCRIBE_ENUM_ENTRY(PrismicActivity, LiveVideo)
BOOST_DESCRIBE_ENUM_ENTRY(PrismicActivity, LowercaseLetterPuzzle)
BOOST_DESCRIBE_ENUM_ENTRY(PrismicActivity, LuckyDip)
BOOST_DESCRIBE_ENUM_ENTRY(PrismicActivity, MatchMasterLetters)
BOOST_DESCRIBE_ENUM_ENTRY(PrismicActivity, MatchMasterNumbers)
BOOST_DESCRIBE_ENUM_ENTRY(PrismicActivity, MatchMasterWords)
BOOST_DESCRIBE_ENUM_ENTRY(PrismicActivity, MatchUpShadows)
BOOST_DESCRIBE_ENUM_ENTRY(PrismicActivity, MatchUpSlices)
BOOST_DESCRIBE_ENUM_ENTRY(PrismicActivity, MatrixMatching)
BOOST_DESCRIBE_ENUM_ENTRY(PrismicActivity, MeettheLetter)
BOOST_DESCRIBE_ENUM_ENTRY(PrismicActivity, MemoryMatch)
BOOST_DESCRIBE_ENUM_ENTRY(PrismicActivity, Microphones)
BOOST_DESCRIBE_ENUM_ENTRY(PrismicActivity, MindfulBreathing)
BOOST_DESCRIBE_ENUM_ENTRY(PrismicActivity, MiniMemory)
BOOST_DESCRIBE_ENUM_ENTRY(PrismicActivity, MouseFingerPuppets)
BOOST_DESCRIBE_ENUM_ENTRY(PrismicActivity, NoodlePaintings)
BOOST_DESCRIBE_ENUM_ENTRY(PrismicActivity, NurseryRhyme)
BOOST_DESCRIBE_ENUM_ENTRY(PrismicActivity, OctopusCraft)
BOOST_DESCRIBE_ENUM_ENTRY(PrismicActivity, OverunderRaces)
BOOST_DESCRIBE_ENUM_ENTRY(PrismicActivity, PaperBagKites)
BOOST_DESCRIBE_ENUM_ENTRY(PrismicActivity, PaperPlateMasks)
BOOST_DESCRIBE_ENUM_ENTRY(PrismicActivity, PassandPost)
BOOST_DESCRIBE_ENUM_ENTRY(PrismicActivity, PeerConversations)
BOOST_DESCRIBE_ENUM_ENTRY(PrismicActivity, PenguinWaddle)
BOOST_DESCRIBE_ENUM_ENTRY(PrismicActivity, PhonicsCheck)
BOOST_DESCRIBE_ENUM_ENTRY(PrismicActivity, PhonicsRevision)
BOOST_DESCRIBE_ENUM_ENTRY(PrismicActivity, PictureFrames)
BOOST_DESCRIBE_ENUM_ENTRY(PrismicActivity, PigandPandaMasks)
BOOST_DESCRIBE_ENUM_ENTRY(PrismicActivity, PlaydoughMats)
BOOST_DESCRIBE_ENUM_ENTRY(PrismicActivity, PocketPosters)
BOOST_DESCRIBE_ENUM_ENTRY(PrismicActivity, QuiltPatterns)
BOOST_DESCRIBE_ENUM_ENTRY(PrismicActivity, RacetoSay)
BOOST_DESCRIBE_ENUM_ENTRY(PrismicActivity, Rainmaker)
BOOST_DESCRIBE_ENUM_ENTRY(PrismicActivity, Readanddraw)
BOOST_DESCRIBE_ENUM_ENTRY(PrismicActivity, Readandmatch)
BOOST_DESCRIBE_ENUM_ENTRY(PrismicActivity, Readtraceanddraw)
BOOST_DESCRIBE_ENUM_ENTRY(PrismicActivity, Readtraceandmatch)
BOOST_DESCRIBE_ENUM_ENTRY(PrismicActivity, RedLightGreenLight)
BOOST_DESCRIBE_ENUM_ENTRY(PrismicActivity, Reveal)
BOOST_DESCRIBE_ENUM_ENTRY(PrismicActivity, RollandCover)
BOOST_DESCRIBE_ENUM_ENTRY(PrismicActivity, RollCall)
BOOST_DESCRIBE_ENUM_ENTRY(PrismicActivity, SaltLetters)
BOOST_DESCRIBE_ENUM_ENTRY(PrismicActivity, SameorDifferent)
BOOST_DESCRIBE_ENUM_ENTRY(PrismicActivity, SensoryWritingBags)
BOOST_DESCRIBE_ENUM_ENTRY(PrismicActivity, ShapeMatchUp)
BOOST_DESCRIBE_ENUM_ENTRY(PrismicActivity, ShapePuzzles)
BOOST_DESCRIBE_ENUM_ENTRY(PrismicActivity, ShowandTell)
BOOST_DESCRIBE_ENUM_ENTRY(PrismicActivity, SiftingSand)
BOOST_DESCRIBE_ENUM_ENTRY(PrismicActivity, Slap)
BOOST_DESCRIBE_ENUM_ENTRY(PrismicActivity, Song)
BOOST_DESCRIBE_ENUM_ENTRY(PrismicActivity, SortIt)
BOOST_DESCRIBE_ENUM_ENTRY(PrismicActivity, SortingBoxes)
BOOST_DESCRIBE_ENUM_ENTRY(PrismicActivity, SoundCharades)
BOOST_DESCRIBE_ENUM_ENTRY(PrismicActivity, SoundClipCards)
BOOST_DESCRIBE_ENUM_ENTRY(PrismicActivity, SoundMatch)
BOOST_DESCRIBE_ENUM_ENTRY(PrismicActivity, SoundPuzzles)
BOOST_DESCRIBE_ENUM_ENTRY(PrismicActivity, SoundSort)
BOOST_DESCRIBE_ENUM_ENTRY(PrismicActivity, SoundSorting)
BOOST_DESCRIBE_ENUM_ENTRY(PrismicActivity, SoundSortingMats)
BOOST_DESCRIBE_ENUM_ENTRY(PrismicActivity, Split)
BOOST_DESCRIBE_ENUM_ENTRY(PrismicActivity, SplitDrop)
BOOST_DESCRIBE_ENUM_ENTRY(PrismicActivity, SteppingStones)
BOOST_DESCRIBE_ENUM_ENTRY(PrismicActivity, StopandGo)
BOOST_DESCRIBE_ENUM_ENTRY(PrismicActivity, Storybook)
BOOST_DESCRIBE_ENUM_ENTRY(PrismicActivity, TeacherSays)
BOOST_DESCRIBE_ENUM_ENTRY(PrismicActivity, TheTrainStopGame)
BOOST_DESCRIBE_ENUM_ENTRY(PrismicActivity, ThrowtheBall)
BOOST_DESCRIBE_ENUM_ENTRY(PrismicActivity, ThumbsUpThumbsDown)
BOOST_DESCRIBE_ENUM_ENTRY(PrismicActivity, TicTacToe)
BOOST_DESCRIBE_ENUM_ENTRY(PrismicActivity, TissuePaperPlates)
BOOST_DESCRIBE_ENUM_ENTRY(PrismicActivity, UmbrellaMaths)
BOOST_DESCRIBE_ENUM_ENTRY(PrismicActivity, WalktheLetter)
BOOST_DESCRIBE_ENUM_ENTRY(PrismicActivity, Whatsmissing)
BOOST_DESCRIBE_ENUM_ENTRY(PrismicActivity, WhisperandWrite)
BOOST_DESCRIBE_ENUM_ENTRY(PrismicActivity, Whispers)
BOOST_DESCRIBE_ENUM_ENTRY(PrismicActivity, WildCard)
BOOST_DESCRIBE_ENUM_ENTRY(PrismicActivity, WordLights)
BOOST_DESCRIBE_ENUM_ENTRY(PrismicActivity, WordRace)
BOOST_DESCRIBE_ENUM_ENTRY(PrismicActivity, WordRelay)
BOOST_DESCRIBE_ENUM_ENTRY(PrismicActivity, Wordbuilding1)
BOOST_DESCRIBE_ENUM_ENTRY(PrismicActivity, Wordbuilding2)
BOOST_DESCRIBE_ENUM_ENTRY(PrismicActivity, WordbuildingCheck)
BOOST_DESCRIBE_ENUM_ENTRY(PrismicActivity, WrigglyWorms)
BOOST_DESCRIBE_ENUM_ENTRY(PrismicActivity, YesNoGuessingGame)
BOOST_DESCRIBE_ENUM_ENTRY(PrismicActivity, ZisforZipperBoard)
BOOST_DESCRIBE_ENUM_ENTRY(PrismicActivity, ThatsOdd)
BOOST_DESCRIBE_ENUM_ENTRY(PrismicActivity, Find5)
BOOST_DESCRIBE_ENUM_ENTRY(PrismicActivity, PictureReveal)
BOOST_DESCRIBE_ENUM_ENTRY(PrismicActivity, TrickyCards)
BOOST_DESCRIBE_ENUM_ENTRY(PrismicActivity, VocabCheck)
BOOST_DESCRIBE_ENUM_ENTRY(PrismicActivity, WordTwister)
BOOST_DESCRIBE_ENUM_ENTRY(PrismicActivity, RaceToFind)
BOOST_DESCRIBE_ENUM_ENTRY(PrismicActivity, BuildThePicture)
BOOST_DESCRIBE_ENUM_ENTRY(PrismicActivity, MatrixMatch)
BOOST_DESCRIBE_ENUM_ENTRY(PrismicActivity, MotionMatch)
BOOST_DESCRIBE_ENUM_ENTRY(PrismicActivity, SortItOut)
BOOST_DESCRIBE_ENUM_END(PrismicActivity)

/// The content service's document identities of its activities.
struct ActivityMappings {
    /// The identities this build knows, each to its member.
    static const std::unordered_map<std::string, PrismicActivity>& Mapping();
    // Gives nullopt for an identity without a row in Mapping. That is a normal outcome, since most
    // members of the enum have no row, so callers must test the result before using it.
    static std::optional<PrismicActivity> Find(const Orvane::Curriculum::Data::Guid& id);
};

} // namespace Client::Teacher
