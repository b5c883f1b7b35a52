#pragma once

#include "curriculum/CurriculumEnums.h"

#include "engine/core/Guid.h"
#include "engine/core/OrderedMap.h"

#include <vector>

namespace Client::Activities {

/// The curriculum documents that launchers placed by hand name by a symbol instead of an
/// identity: a fixed nursery rhyme, storybook or growth-mindset story.
class ActivityDataSourceMapper {
public:
    enum class Names : int32_t {
        N12345 = 0,
        AllTheFish = 1,
        FiveLittleDucks = 2,
        FiveLittleMonkeys = 3,
        HappyAndYouKnowIt = 4,
        HeadShouldersKneesAndToes = 5,
        ICanSeeARainbow = 6,
        IncyWincySpider = 7,
        TheWheelsOnTheBus = 8,
        TwinkleTwinkleLittleStar = 9,
        FiveGreenBottles = 10,
        ShellBeComingRoundTheMountain = 11,
        MatrixMatchingType1 = 12,
        MatrixMatchingType2 = 13,
        StorybookIntroductions = 14,
        A1 = 15,
        A2 = 16,
        A3 = 17,
        A4 = 18,
        A5 = 19,
        A6 = 20,
        B1 = 21,
        B2 = 22,
        B3 = 23,
        B4 = 24,
        B5 = 25,
        B6 = 26,
        C1 = 27,
        C2 = 28,
        C3 = 29,
        C4 = 30,
        C5 = 31,
        C6 = 32,
        D1 = 33,
        D2 = 34,
        D3 = 35,
        D4 = 36,
        D5 = 37,
        D6 = 38,
        E1 = 39,
        E2 = 40,
        E3 = 41,
        E4 = 42,
        E5 = 43,
        E6 = 44,
        F1 = 45,
        F2 = 46,
        F3 = 47,
        F4 = 48,
        F5 = 49,
        F6 = 50,
        G1 = 51,
        G2 = 52,
        G3 = 53,
        G4 = 54,
        G5 = 55,
        G6 = 56,
        I1 = 57,
        I2 = 58,
        I3 = 59,
        I4 = 60,
        I5 = 61,
        I6 = 62,
        Introductions = 63,
        Numbers1To6 = 64,
        Animals1 = 65,
        Numbers7To12 = 66,
        HowOldAreYou = 67,
        Animals2 = 68,
        Fruit1 = 69,
        Things1 = 70,
        IntroToColours = 71,
        HowAreYou = 72,
        Vehicles = 73,
        IntroToPlurals = 74,
        Animals3 = 75,
        PeopleOtherBeings = 76,
        Instructions = 77,
        SchoolItems = 78,
        IntroToYesNoQuestions = 79,
        ColouredThings = 80,
        RoomsInAHouse = 81,
        Furniture = 82,
        SubjectPronouns = 83,
        ThisAndThat = 84,
        BasicDescriptions = 85,
        IntroToPresentContinuous = 86,
        IntroToPossessiveAdjectives = 87,
        Fruit2 = 88,
        Family = 89,
        TheseAndThose = 90,
        Toys = 91,
        PresentContinuous2 = 92,
        Descriptions2 = 93,
        Things2 = 94,
        YesNoQuestionsWithAdjectives = 95,
        Numbers13To20 = 96,
        Instructions2 = 97,
        YesNoQuestionsWithPresentContinuous = 98,
        Weather = 99,
        IntroToNegatives = 100,
        OurWorld1 = 101,
        DoYouLike = 102,
        PowerOfYetPart1 = 103,
        PowerOfYetPart2 = 104,
    };

    /// The identity of the source's curriculum document; the fallback for the first name and
    /// for any value outside the table.
    static Engine::Guid GetActivityDataSourceGuid(Names name);
    static Engine::Guid GetActivityDataSourceGuid(int32_t name) {
        return GetActivityDataSourceGuid(static_cast<Names>(name));
    }
    /// Which names belong to which activity type, in a fixed order; a new map on every call.
    static Engine::OrderedMap<Orvane::Curriculum::Data::VexelActivityType, std::vector<Names>>
    GetCollection();

    static constexpr const char* FallbackGuid = "fbc0f560-25a2-478d-9401-682f206db1ae";
};

} // namespace Client::Activities
