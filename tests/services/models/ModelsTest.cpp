/*
 * Checks the shared, world and classroom models against literal JSON and text, through the Json,
 * DateTime, TimeSpan and Guid helpers. Reading is tested with odd casing, nulls, unknown and
 * absent members, and writing by comparing the resulting JSON. The time cases compare parsed
 * values with exact counts and with the text written back. The last test reads result envelopes
 * into a caller's object, one with a page nested inside. The tests share no state, so they can run
 * in any order.
 */
#include "services/models/ApiResult.h"
#include "services/models/ClassroomModels.h"
#include "services/models/WorldModels.h"

#include <gtest/gtest.h>

using namespace Orvane::Wrenfold::API::Models::Shared;
namespace World = Orvane::Wrenfold::World::API::Models::Shared;
namespace Classroom = Orvane::Wrenfold::Classroom::API::Models::Shared;
using nlohmann::json;

TEST(Models, ReadingIsLenientAboutCaseAndMissingMembers) {
    auto user = Json::Parse<World::WorldUser>(
        R"({"id":"0f8fad5b-d9cb-469f-a165-70867728950e","fullName":"Ada","Flags":{"Shop":"false","Beta":null},
            "RequiresSurvey":true,"Unknown":[1,2]})");
    EXPECT_EQ(user.Id.ToString(), "0f8fad5b-d9cb-469f-a165-70867728950e");
    EXPECT_EQ(user.FullName, "Ada");
    EXPECT_FALSE(user.Avatar);
    EXPECT_FALSE(user.LearningJourney);
    EXPECT_TRUE(user.RequiresSurvey);
    // A null flag still counts as an entry, so both keys are present and Beta holds no value.
    ASSERT_EQ(user.Flags.size(), 2u);
    EXPECT_EQ(user.Flags["Shop"], "false");
    EXPECT_FALSE(user.Flags["Beta"].has_value());

    auto flag = Json::Parse<World::InGameFlag>(R"({"Key":123456,"Value":-1})");
    EXPECT_EQ(flag.Key, 123456);

    auto teacher = Json::Parse<Classroom::ClassroomUser>(R"({"Role":5,"SchoolName":"Hill"})");
    EXPECT_EQ(teacher.Role, RoleType::Teacher);
    EXPECT_EQ(Json::Parse<ApplicationUser>(R"({"Role":2})").Role, RoleType::None);

    // AgeGroup is a set of bits: 6 is 2 + 4, so two groups are set at once. ClassDays numbers its
    // days with Monday as 1, so 3 is Wednesday.
    auto cls = Json::Parse<Classroom::Class>(R"({"AgeGroup":6,"ClassDays":[1,3],"CourseId":null})");
    EXPECT_FALSE(cls.CourseId);
    EXPECT_TRUE(HasFlag(cls.AgeGroup, AgeGroup::AgeGroup2) && HasFlag(cls.AgeGroup, AgeGroup::AgeGroup3));
    EXPECT_EQ(cls.ClassDays, (std::vector<DayOfWeek>{DayOfWeek::Monday, DayOfWeek::Wednesday}));

    auto student =
        Json::Parse<Classroom::Student>(R"({"Name":"Kit","LastSeenAt":null,"Avatar":{"Hat":"cap"}})");
    EXPECT_FALSE(student.LastSeenAt);
    EXPECT_EQ(student.Avatar->Hat, "cap");
}

TEST(Models, WritingUsesEveryMemberAndTheServiceForms) {
    // 86400 seconds is one full day after the epoch, hence 1970-01-02 at midnight in the written
    // form.
    World::TrackedElement element(
        LearningCategory::ListenUnderstandWord, "cat", 0,
        DateTime::FromUtc(std::chrono::system_clock::time_point(std::chrono::seconds(86400))), {true}, false);
    json written = Json::Write(element);
    EXPECT_EQ(
        written,
        json::parse(R"({"Category":1,"Key":"cat","EmbedPoints":0,"LastMaintained":"1970-01-02T00:00:00Z",
                                       "LearningJourney":false,"Results":[true]})"));
    EXPECT_EQ(Json::Write(World::StoryThread{})["StoryPointId"], "00000000-0000-0000-0000-000000000000");
    EXPECT_TRUE(Json::Write(Classroom::HistoricalLessonComplex{})["CompleteLearningJourney"].get<bool>());
    EXPECT_TRUE(Json::Write(Avatar{})["Hat"].is_null());

    ClientLog log;
    log.Message = "boom";
    log.DeviceUniqueId = "d1";
    EXPECT_EQ(log.ToString(), "boom | Device: d1 | Build: ");
}

TEST(Models, TimesAndSpans) {
    // Milliseconds drop the finer part: 1.5 ms gives 1, and .1234567 s gives 123. An offset is
    // taken off first, so 12:30 at +02:00 is the same instant as 10:30Z. Times before 1970 are
    // negative.
    struct Case {
        const char* Text;
        int64_t Milliseconds;
    } times[] = {{"1970-01-01T00:00:00.0015Z", 1},
                 {"1969-12-31T23:59:59Z", -1000},
                 {"2026-03-01T12:30:00+02:00", 1772361000000},
                 {"2026-03-01T10:30:00.1234567Z", 1772361000123}};
    for (const auto& c : times) {
        auto parsed = DateTime::Parse(c.Text);
        // Stops the test here on a failed parse, because the next line dereferences the result.
        ASSERT_TRUE(parsed) << c.Text;
        EXPECT_EQ(DateTimeOffsetExtended::ToUnixTimeMilliseconds(*parsed), c.Milliseconds) << c.Text;
    }
    // Writing back keeps all seven fraction digits, and the next case its own offset rather than
    // turning to UTC.
    EXPECT_EQ(DateTime::Parse("2026-03-01T10:30:00.1234567Z")->ToString(), "2026-03-01T10:30:00.1234567Z");
    EXPECT_EQ(DateTime::Parse("2026-03-01T12:30:00+02:00")->ToString(), "2026-03-01T12:30:00+02:00");
    EXPECT_FALSE(DateTime::Parse("2026-13-01"));
    EXPECT_FALSE(DateTime::Parse("yesterday"));

    for (const char* span : {"00:00:00", "01:02:03", "2.03:04:05", "-00:00:01.5000000", "00:00:00.0000001"})
        EXPECT_EQ(TimeSpan::Parse(span)->ToString(), span);
    // A tick is 100 ns, so a day is 86,400 s times 10,000,000.
    EXPECT_EQ(TimeSpan::Parse("1.00:00:00")->Ticks, 864'000'000'000LL);
    // Each field needs two digits.
    EXPECT_FALSE(TimeSpan::Parse("1:2:3"));

    EXPECT_TRUE(Guid::Parse("{0F8FAD5B-D9CB-469F-A165-70867728950E}"));
    // The last group is one digit short, with 11 instead of 12.
    EXPECT_FALSE(Guid::Parse("0f8fad5b-d9cb-469f-a165-70867728950"));
    EXPECT_NE(Guid::New(), Guid::New());
}

TEST(Models, EnvelopesAndPages) {
    APIResultModel<PagedListWrapper<Classroom::Student>> page;
    Json::ReadEnvelope(
        json::parse(R"({"result":{"result":[{"Name":"A"},{"Name":"B"}],"pageIndex":1,"pageCount":3},
                                      "error":"","requestID":"r-1"})"),
        page);
    EXPECT_TRUE(page.Success());
    // The outer Result is the envelope's payload and the inner one is the page's list of students.
    ASSERT_EQ(page.Result->Result.size(), 2u);
    EXPECT_EQ(page.Result->PageCount, 3);
    EXPECT_EQ(page.RequestID, "r-1");
    APIResultModel<int> failed;
    // With an error and no result member, Result stays empty instead of becoming a zero.
    Json::ReadEnvelope(json::parse(R"({"Error":"Nope"})"), failed);
    EXPECT_FALSE(failed.Success());
    EXPECT_FALSE(failed.Result);
}
