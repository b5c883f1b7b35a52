#include "StartupFixture.h"

#include "app/logging/BugReporter.h"

#include "framework/general/Log.h"

namespace {

using namespace Wrenfold::Testing;
using Client::Logging::BugReporter;
using Client::Logging::ServerLogger;

class ErrorReports : public StartupFixture {};

TEST_F(ErrorReports, FourErrorsMakeThreeReportsAndNoneHoldsAToken) {
    BugReporter::InitializeBugLogger();
    const std::string token = "eyJhbGciOiJSUzI1NiJ9.eyJzdWIiOiJjaGlsZCJ9.c2lnbmF0dXJlLWJ5dGVz";
    Tech::General::Log::Warning("a warning is no report");
    Tech::General::Log::Error("The link com.orvanelearning.world://open?token=" + token + " failed");
    Tech::General::Log::Error("Request with Authorization: Bearer " + token + " refused");
    Tech::General::Log::Error(
        "Screen position out of view frustum (screen pos 1.5, 2) (Camera rect 0 0 1152 784)");
    Tech::General::Log::Error("the fourth error");
    EXPECT_EQ(BugReporter::NumberOfBugReportsSent(), 3);

    // The known harmless one used up a report but was not sent.
    ASSERT_TRUE(WaitForRequests(*Service, "POST", "/logs", 2));
    RunFrameTime(200);
    auto reports = Service->Requests("POST", "/logs");
    ASSERT_EQ(reports.size(), 2u);
    for (const auto& report : reports) {
        EXPECT_TRUE(report.Authorization.empty());
        EXPECT_EQ(report.Body.find(token), std::string::npos) << report.Body;
        EXPECT_EQ(report.ContentType, "application/json");
        auto json = nlohmann::json::parse(report.Body);
        EXPECT_TRUE(json["IsError"].get<bool>());
        EXPECT_EQ(json["UserId"], "unknown");
    }
    std::string both = reports[0].Body + reports[1].Body;
    EXPECT_NE(both.find("token=[hidden]"), std::string::npos) << both;
    EXPECT_NE(both.find("Bearer [hidden]"), std::string::npos) << both;
    EXPECT_NE(both.find("PlayerId: unknown-player-id"), std::string::npos);
}

TEST(ErrorReportTexts, KnownErrorsAndTheHeader) {
    EXPECT_TRUE(ServerLogger::IsKnownErrorMessage(
        "x FMOD Studio: Studio::System::initialize returned ERR_OUTPUT_INIT, "
        "defaulting to no-sound mode! y"));
    EXPECT_TRUE(ServerLogger::IsKnownErrorMessage(
        "User pressed the button that logs errors with a random pattern [42]"));
    EXPECT_FALSE(ServerLogger::IsKnownErrorMessage("a real failure"));
    std::string header = ServerLogger::ConstructMessageHeader();
    EXPECT_NE(header.find("Server: ."), std::string::npos);
    EXPECT_NE(header.find("UserName: unknown-user"), std::string::npos);
}

TEST(ErrorReportTexts, TheChatMessageCarriesTheNewestTwoHundredLines) {
    for (int i = 0; i < 250; ++i)
        Tech::General::Log::Error("line " + std::to_string(i));
    auto message = nlohmann::json::parse(Client::Logging::SlackLogger::BuildMessage("text", "title", true));
    std::string lines = message["attachments"][1]["text"];
    EXPECT_EQ(std::count(lines.begin(), lines.end(), '\n'), 200);
    EXPECT_EQ(lines.rfind("\nError: line 249", 0), 0u);
    EXPECT_EQ(message["channel"], "#bugs");
    EXPECT_EQ(message["mrkdwn"], "true");
}

TEST(ErrorReportTexts, TheChatMessageWritesItsFieldsInTheirOrder) {
    auto message =
        nlohmann::ordered_json::parse(Client::Logging::SlackLogger::BuildMessage("text", "title", false));
    std::vector<std::string> keys, attachmentKeys;
    for (auto it = message.begin(); it != message.end(); ++it)
        keys.push_back(it.key());
    for (auto it = message["attachments"][0].begin(); it != message["attachments"][0].end(); ++it)
        attachmentKeys.push_back(it.key());
    EXPECT_EQ(keys, (std::vector<std::string>{"channel", "text", "mrkdwn", "attachments"}));
    EXPECT_EQ(attachmentKeys, (std::vector<std::string>{"text", "title", "image_url"}));
    EXPECT_EQ(message["attachments"][0]["title"], "title");
}

} // namespace
