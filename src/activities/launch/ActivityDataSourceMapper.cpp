/*
 * Maps activity names to the GUIDs of their data source documents, and groups the same names by
 * activity type. Both functions work on the numeric value of a name, so the order of the Names
 * values, the order of the table and the ranges in GetCollection have to change together. The
 * table starts at value 1, while the ranges start at 0, whose GUID is the fallback. Neither
 * function keeps any state between calls.
 */
#include "activities/launch/ActivityDataSourceMapper.h"

#include <array>

namespace Client::Activities {

namespace {

/// Entry k is the document of the name with the value k + 1.
constexpr std::array<const char*, 104> Identifiers = {
    "9a38ebc0-fac8-4ced-9d23-4fb657ae79bf", // AllTheFish
    "9751b64a-1bf2-5e41-bf83-0bf054ad76e3", // FiveLittleDucks
    "65f4972e-edf6-59ef-b1f6-c8e2112dad94", // FiveLittleMonkeys
    "b2a63f64-57f4-532d-a305-a694dec3f726", // HappyAndYouKnowIt
    "5e5251bf-a9e9-5ea1-89cc-d886c93673da", // HeadShouldersKneesAndToes
    "4e950122-76b1-5da5-a04a-9d165530c7dd", // ICanSeeARainbow
    "9bbb38cd-ddaa-5495-a8bc-b854d7f38e5c", // IncyWincySpider
    "cea89cae-c794-5c39-81db-1540734064aa", // TheWheelsOnTheBus
    "7ae155dc-672a-5ecc-96ff-8c1e653a7a22", // TwinkleTwinkleLittleStar
    "5520cc78-bcb2-5f5d-a01f-a68b8fc8e0ed", // FiveGreenBottles
    "c5e58be5-538c-5260-b818-6e10987c8aaf", // ShellBeComingRoundTheMountain
    "e1f88cfa-e257-5564-ba6d-21e0f97311d3", // MatrixMatchingType1
    "d79a81f8-af24-5717-abe6-26ccbe97274d", // MatrixMatchingType2
    "78011efe-670d-5240-94bb-568524b3374d", // StorybookIntroductions
    "4d4dc177-a824-5cec-adef-ee7a75f03182", // A1
    "0597a787-f37a-5bb3-8f41-fc82e7f766ee", // A2
    "e01c361c-c085-5caf-b090-195c19c29260", // A3
    "4cd8ec79-84c5-5e52-a548-f64a6937e407", // A4
    "fbe319cc-770d-5b20-ad51-4d14f15b24fd", // A5
    "8f3c21e0-a9dd-560c-b049-f3557ecfb028", // A6
    "b07017b2-8c2f-5e98-b5d0-485957ca3f1c", // B1
    "73f65239-4c34-5cd7-8924-6290b1b9440e", // B2
    "6a5d43c3-3e45-56ff-8536-de877bfe1b18", // B3
    "7a282999-660d-531f-a022-af9952ea05a2", // B4
    "b7a5b05a-e441-5843-8311-a07f456547b2", // B5
    "af18297c-3f6d-5c2d-af5f-a25a7787f1dd", // B6
    "c1182b2a-34a7-5d50-bd0b-f33139f21daa", // C1
    "baa1c02f-4337-5292-bf5d-56cbf576e4fb", // C2
    "9d977e84-0011-5808-97a8-75b99fb0dee5", // C3
    "a7f8d2e6-c9cc-5446-8620-acca98bfc5f6", // C4
    "41d6f509-bc5f-52e8-8d53-20ecd9cd7caf", // C5
    "0bf88760-e81f-5791-a737-828c1388d977", // C6
    "8cd84e55-30ed-52cb-a41a-677dc15498f2", // D1
    "ad56bc99-2c8d-5521-916e-ec608db1c46f", // D2
    "c0196b6c-3b68-5f74-a6b9-fbe897b53174", // D3
    "a5608543-f2bf-54a8-acfa-9c1339ba2064", // D4
    "339d3da2-d69e-538a-a90a-35063d9d1905", // D5
    "10545eb8-1647-56c7-b84a-f14c73007c18", // D6
    "c380fd07-e284-521e-b6e4-aaac0ea9ea34", // E1
    "bcdc3c65-1ccb-5fe9-a0ab-aa7811a4d821", // E2
    "f0e9719c-9b95-5107-90d1-de6f5cee1148", // E3
    "7cc938fd-fb24-56a6-b6a0-11475d4fbff0", // E4
    "4dd0b755-11f7-5e2d-bd3e-a8b6295dfece", // E5
    "a19a3cad-ce36-5d9d-b680-03a92d54ff4e", // E6
    "53960d60-c2d5-5dfa-8dfe-d76606cbd44e", // F1
    "1710d330-008b-5098-9863-cb1bb4b64075", // F2
    "c517453d-31c3-590b-a81d-20fbf5be870b", // F3
    "c8c25eb8-e1c1-56bd-a0ea-4474225d97ea", // F4
    "5e7094fd-35ac-56a7-9edd-9c361a12566d", // F5
    "6166fe7e-c1e7-5047-9d15-227d9748cae5", // F6
    "25082695-87be-55d4-a123-2ff3c210e300", // G1
    "0cbbffc9-b15c-57be-9224-453aadda046a", // G2
    "35619570-68cc-5e7b-b1bc-cc8c393190e2", // G3
    "6f19918e-f9b8-58ee-b618-088b0225a5cd", // G4
    "588c2b09-a9ed-5d81-947d-70e912b29417", // G5
    "c9e1516c-4e03-5151-8160-327ad502b3e1", // G6
    "a3323ec1-90da-540f-8a36-91962e76d659", // I1
    "3b4accc2-c2a9-5bf3-be70-38386de596cc", // I2
    "d195449f-231d-5549-8297-1cf83dee158d", // I3
    "f9af2d3b-c17d-5588-bfeb-4ba17a0b24d5", // I4
    "80dbb688-c57b-50ad-b195-e6cb985f9e68", // I5
    "3ad752dc-c7e7-55cd-8aa8-b85f0e4690b4", // I6
    "209f4a82-737f-5b4e-bd22-fe060824c175", // Introductions
    "415cce51-0408-59ec-b90d-e84243bdf9b2", // Numbers1To6
    "164a4a88-a2f1-5308-87b8-acf8faeb97bc", // Animals1
    "d05b504f-f464-59be-bc5a-5d61ea234cf3", // Numbers7To12
    "e3c983ad-d42d-53a6-911a-4e739dfe3023", // HowOldAreYou
    "f7e747e9-9b96-5140-8e61-445c89ff20cb", // Animals2
    "4a2b348d-7383-5a97-b777-576d35102d88", // Fruit1
    "ffe33c61-3c93-549c-9cf1-90e576fc9cfc", // Things1
    "4ab28f16-4978-51fe-9541-39f3f4712952", // IntroToColours
    "3fc49757-47fe-5af6-8a47-f3323b15f7e6", // HowAreYou
    "8552c8da-5cb2-547d-a740-48d560327953", // Vehicles
    "57bc9cec-8773-5991-b8b0-02186c56ae73", // IntroToPlurals
    "5721d256-2682-5a10-a0f6-ea3e28985adf", // Animals3
    "20890128-cd84-5eca-8f8a-4e82cb246af0", // PeopleOtherBeings
    "e996fc3d-0d51-5844-b624-05fe2dd19170", // Instructions
    "8e08dd94-c1e4-5c34-816f-5aa03f10d6bb", // SchoolItems
    "6d5117da-169b-5eb6-b283-d9d77eed5c08", // IntroToYesNoQuestions
    "0614b4d7-7bcc-5139-870c-b6511292604d", // ColouredThings
    "3f20b362-f183-5c1e-906e-c840a6762ce0", // RoomsInAHouse
    "57bfb642-a020-525c-81e4-38d5280ac594", // Furniture
    "637fae7f-7ade-54c3-bf5f-9ad34fc1c2dd", // SubjectPronouns
    "e2d821e6-c703-5ab9-a268-91f86dbb2b14", // ThisAndThat
    "29dc500c-7950-57e3-b8fa-c4d3388528d1", // BasicDescriptions
    "f558d392-578b-5533-a3b8-2aee90267c9a", // IntroToPresentContinuous
    "00fa7d10-4d18-55be-8f1f-65ed72a1c97d", // IntroToPossessiveAdjectives
    "e1f8082a-2b60-5102-a729-b144db8ae954", // Fruit2
    "df1f4c91-e7ec-59da-987d-e854b52df30d", // Family
    "eb9960ba-ef43-58ff-aca0-da962fea4026", // TheseAndThose
    "689a79a0-dc52-5a48-b8b9-285bceccfe5d", // Toys
    "93d12611-a98a-595a-b1f2-866dfad82c96", // PresentContinuous2
    "9423450e-1885-5881-b653-798200661f11", // Descriptions2
    "c5b46c7b-0998-5d96-813e-3b2e1c116652", // Things2
    "92acd893-5d6e-508e-b7bd-7822c28160d9", // YesNoQuestionsWithAdjectives
    "5a5f184c-9a2d-5c56-b495-9e4ddccd8736", // Numbers13To20
    "615b7502-c70c-5621-9100-d37189185800", // Instructions2
    "11a041dc-8cbf-59ac-8034-80dde86f43d1", // YesNoQuestionsWithPresentContinuous
    "a3a1221a-3b2f-5f6e-9a5f-3c7b5fbc63df", // Weather
    "269529dc-5331-572b-90b1-627c2e4d686d", // IntroToNegatives
    "a4843550-9438-5395-a0e2-d322fa889a59", // OurWorld1
    "064bc371-9cba-56cd-bebc-00543b24acce", // DoYouLike
    "6ead0e1a-6b21-5275-a07d-56b839011b18", // PowerOfYetPart1
    "86cf851a-4580-40eb-957f-4e395cf290a2", // PowerOfYetPart2
};

} // namespace

// Gives the table's GUID for values 1 to 104 and the fallback for others. The table is positional:
// inserting or removing an entry in the middle shifts every later name to a different document.
// Its size is fixed at 104, so one initialiser too few would still compile and leave a null
// pointer at the end.
Engine::Guid ActivityDataSourceMapper::GetActivityDataSourceGuid(Names name) {
    // The unsigned cast lets one comparison cover both ends. Value 1 becomes index 0 and value 104
    // becomes 103, the last entry; value 0 becomes -1, which wraps to 4294967295 and fails the
    // test below, as does 105 with index 104.
    const auto index = static_cast<uint32_t>(static_cast<int32_t>(name) - 1);
    const char* text = index < Identifiers.size() ? Identifiers[index] : FallbackGuid;
    // The parse result is dereferenced without a test, so each table entry and the fallback have
    // to be well-formed GUIDs.
    return *Engine::Guid::Parse(text);
}

// Builds a new collection on each call, with the types in the order they are added below. The five
// ranges follow one another without gap or overlap, so each value from 0 to 104 belongs to exactly
// one type. A new name therefore means moving the end of its own range and both bounds of the
// ranges after it.
Engine::OrderedMap<Orvane::Curriculum::Data::VexelActivityType, std::vector<ActivityDataSourceMapper::Names>>
ActivityDataSourceMapper::GetCollection() {
    using Orvane::Curriculum::Data::VexelActivityType;
    Engine::OrderedMap<VexelActivityType, std::vector<Names>> collection;
    // The end is exclusive, so the end of one range is the start of the next: 12 to 14 adds the
    // values 12 and 13.
    auto Add = [&collection](VexelActivityType type, int32_t first, int32_t end) {
        std::vector<Names> names;
        // The values are cast straight to names, with no check that a name with that value exists.
        for (int32_t value = first; value < end; ++value)
            names.push_back(static_cast<Names>(value));
        collection.Set(type, std::move(names));
    };
    // Value 0 is listed here although it has no table entry, so asking for its GUID gives the
    // fallback. The values 1 to 11 run from AllTheFish to ShellBeComingRoundTheMountain.
    Add(VexelActivityType::NurseryRhyme, 0, 12);
    // The two values are MatrixMatchingType1 and MatrixMatchingType2.
    Add(VexelActivityType::MatrixMatch, 12, 14);
    // These 49 values are StorybookIntroductions at 14, then eight groups of six from A1 at 15 to
    // I6 at 62. The groups go from G to I, with no H between them.
    Add(VexelActivityType::Storybook2, 14, 63);
    // Forty values, from Introductions at 63 to DoYouLike at 102.
    Add(VexelActivityType::Storybook, 63, 103);
    // PowerOfYetPart1 and PowerOfYetPart2, at 103 and 104. The exclusive end of 105 is one more
    // than the table's size because the values start at 1 there.
    Add(VexelActivityType::GrowthMindset, 103, 105);
    return collection;
}

} // namespace Client::Activities
