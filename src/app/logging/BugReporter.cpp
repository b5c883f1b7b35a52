/*
 * Carries errors from the log to the service and, when the configuration asks for it, to a chat
 * channel. HandleLog counts each error against the session's limit, then LogException joins it to
 * a header of build, user and device facts. LogError drops the known messages and hands the rest
 * to SendClientLog, while SlackLogger builds and posts its own copy. Both paths mask tokens as
 * they fill in the outgoing message. Log errors arrive here only once InitializeBugLogger has run.
 */
#include "app/logging/BugReporter.h"

#include "app/config/WrenfoldApp.h"
#include "app/logging/SlackMessage.h"

#include "services/Configuration.h"
#include "services/Settings.h"
#include "services/accounts/Fernwick.h"
#include "services/accounts/UserRegion.h"
#include "services/models/Json.h"
#include "services/models/SharedModels.h"
#include "services/net/HttpTransport.h"
#include "services/net/MainThreadQueue.h"

#include "framework/flow/Flow.h"
#include "framework/general/Log.h"
#include "framework/scene/Screen.h"

#include "engine/core/Enum.h"
#include "engine/core/StaticReset.h"

#include <nlohmann/json.hpp>

#include <chrono>
#include <ctime>
#include <regex>

namespace Client::Logging {

using Config::WrenfoldApp;

namespace {

// The counter lives inside a function so that it exists on first use, whichever file's static
// initialisers run first.
int32_t& Sent() {
    static int32_t sent = 0;
    return sent;
}

// Registering happens as a side effect of initialising this constant; the comma expression then
// yields true.
const bool ResetRegistered = (Engine::StaticReset::Register("BugReporter", [] { Sent() = 0; }), true);

// Compiled once, on the first error checked, since building a regex is costly. The patterns are
// searched for anywhere in a message, so text around a known error does not hide it.
const std::vector<std::regex>& ErrorPatterns() {
    // \p{L} of the known messages: any letter, here the ASCII and Latin-1 ones.
    static const std::vector<std::regex> patterns = {
        std::regex(
            R"(Screen position out of view frustum \(screen pos [\d.]+, [\d.]+\) \(Camera rect \d+ \d+ \d+ \d+\))"),
        std::regex(R"(<RI\.Hid> Failed to create device file:\s+\d+ [A-Za-z\xC0-\xFF\s]+)"),
        std::regex(
            R"(FMOD Studio: Studio::System::initialize returned ERR_OUTPUT_INIT, defaulting to no-sound mode.)"),
        std::regex(R"(User pressed the button that logs errors with a random pattern \[\d+\])"),
    };
    return patterns;
}

// The log passes on a message alone, so the stack trace stays empty and the uploaded record has
// none.
void Handler(const std::string& message) { BugReporter::HandleLog(message, std::string(), true); }

// Day first, on a 24-hour clock, in UTC so that reports from different time zones can be compared.
// gmtime_r fills the caller's own struct, where gmtime would share one between threads.
std::string UtcNow() {
    std::time_t now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
    std::tm utc{};
    gmtime_r(&now, &utc);
    char text[64];
    std::strftime(text, sizeof text, "%d/%m/%Y %H:%M:%S", &utc);
    return text;
}

// Reports can be made before the accounts service is up or anyone has signed in, so each step is
// checked and the caller's placeholder stands in when one is missing.
std::string UserIdOr(const char* unknown) {
    if (Tech::Fernwick::Fernwick::Initialized())
        if (auto* service = Tech::Fernwick::Fernwick::BaseService(); service && service->HttpClient())
            if (auto id = service->HttpClient()->GetUserId())
                return *id;
    return unknown;
}

std::string UserNameOr(const char* unknown) {
    if (Tech::Fernwick::Fernwick::Initialized())
        if (auto* service = Tech::Fernwick::Fernwick::BaseService(); service && service->HttpClient())
            if (auto name = service->HttpClient()->GetUserName())
                return *name;
    return unknown;
}

} // namespace

// The flag is separate from the counter: Reset allows three more reports but leaves the handler
// hooked, so calling this again never subscribes it twice.
void BugReporter::InitializeBugLogger() {
    static bool installed = false;
    if (installed)
        return;
    installed = true;
    Tech::General::Log::SubscribeError(&Handler);
}

void BugReporter::HandleLog(const std::string& condition, const std::string& stackTrace, bool isError) {
    if (!isError || Sent() >= MaxBugReportsToSendPerSession)
        return;
    // Counted before sending, so an error logged while a report is being made would meet the
    // raised count and could not go round endlessly.
    ++Sent();
    ServerLogger::LogException(condition, stackTrace);
}

int32_t BugReporter::NumberOfBugReportsSent() { return Sent(); }
void BugReporter::Reset() { Sent() = 0; }

// Each pass leaves text the next can run over without harm: "token=" before a three-part token
// becomes "token=[hidden]" in the first pass, and the second replaces that value with the same
// word. Names and the "Bearer" prefix are kept, so a reader still sees what was there.
std::string ServerLogger::WithoutSecrets(std::string text) {
    // Three base64url parts joined by points: a signed token, whatever carried it.
    static const std::regex jwt(R"([A-Za-z0-9_-]{8,}\.[A-Za-z0-9_-]{8,}\.[A-Za-z0-9_-]{8,})");
    // A value ends at "&" or white space: "?code=abc&lang=en" becomes "?code=[hidden]&lang=en".
    static const std::regex parameter(
        R"(((?:access_token|refresh_token|id_token|token|code|password|secret|client_secret)=)[^&\s]+)",
        std::regex::icase);
    static const std::regex bearer(R"((Bearer\s+)\S+)", std::regex::icase);
    text = std::regex_replace(text, jwt, "[hidden]");
    text = std::regex_replace(text, parameter, "$1[hidden]");
    text = std::regex_replace(text, bearer, "$1[hidden]");
    return text;
}

bool ServerLogger::IsKnownErrorMessage(const std::string& message) {
    for (const auto& pattern : ErrorPatterns())
        if (std::regex_search(message, pattern))
            return true;
    return false;
}

std::string ServerLogger::ConstructMessageHeader() {
    const char* nl = "\n";
    // With no manifest loaded yet, a default one supplies the fields, so an early error still gets
    // a complete header.
    BuildManifest empty;
    const BuildManifest& manifest = WrenfoldApp::BuildManifest ? *WrenfoldApp::BuildManifest : empty;
    std::string header;
    header += "Branch: " + manifest.Branch + nl;
    header += "Source Version: *" + manifest.SourceVersion() + "*" + nl;
    header += "Build ID: *" + std::to_string(manifest.BuildID) + "*" + nl;
    header += "Build Number: *" + manifest.BuildNumber + "*" + nl;
    header += "Version Number: " + manifest.VersionNumber.value_or("") + nl;
    header += "Platform: " + Engine::EnumName(manifest.Platform) + " - LinuxPlayer" + nl;
    header += "Configuration: " + Engine::EnumName(manifest.Configuration) + nl;
    header += "Product: " + Engine::EnumName(manifest.Product) + nl;
    header += "PlayerId: " + UserIdOr("unknown-player-id") + nl;
    header += "UserName: " + UserNameOr("unknown-user") + nl;
    header += "Server: " + manifest.InitialServerRegion.value_or("") + "." +
              manifest.ServerAddress.value_or("") + nl;
    header += "Time: " + UtcNow() + nl + nl;
    header += std::string("Classroom Section: ") + nl;
    std::string screen;
    // There may be no current screen, as during start-up; the line is then left blank.
    if (auto* current = Tech::Vexel::ScreenManager::Current())
        screen = current->ToString();
    header += "Current Screen: " + screen + nl + nl;
    header += std::string("Device Info:") + nl;
    header += Tech::Fernwick::DeviceInfo::GetAsString() + nl;
    return header;
}

void ServerLogger::LogException(const std::string& condition, const std::string& trace) {
    std::string header = ConstructMessageHeader();
    LogError(header, condition, trace);
    // The known-message filter sits in LogError, so it does not apply to this copy. The returned
    // handle is dropped because nothing here waits for the post.
    if (WrenfoldApp::Configuration && WrenfoldApp::Configuration->UseSlackBugReporter())
        SlackLogger::SendSlackMessage(header + condition + "\n\n" + trace, condition, true);
}

void ServerLogger::LogError(const std::string& messageHeader, const std::string& message,
                            const std::string& stackTrace) {
    if (IsKnownErrorMessage(message))
        return;
    // The message goes ahead of the header, so the record opens with the error itself.
    FernwickLogger::SendClientLog(true, message + "\n" + messageHeader, stackTrace);
}

void ServerLogger::LogMessage(const std::string& message) {
    FernwickLogger::SendClientLog(false, message, "");
}

std::string FernwickLogger::LogsAddress() {
    if (!WrenfoldApp::BuildManifest)
        return {};
    const auto& manifest = *WrenfoldApp::BuildManifest;
    // Any product other than WrenfoldWorld reports to the classroom endpoint.
    auto endpoint = manifest.Product == Client::Product::WrenfoldWorld
                        ? Tech::Fernwick::Endpoint::OrvaneWorld
                        : Tech::Fernwick::Endpoint::OrvaneClassroom;
    auto configuration = Tech::Fernwick::Configuration::GetConfiguration(
        endpoint, manifest.ServerAddress.value_or(""), manifest.InitialServerRegion.value_or(""), false,
        false);
    std::string service = configuration.ServiceUrl();
    // An address without a scheme cannot be posted to, so it counts as no service at all, and
    // SendClientLog then sends nothing.
    if (service.empty() || service.find("://") == std::string::npos)
        return {};
    return service + "/logs";
}

void FernwickLogger::SendClientLog(bool isError, const std::string& message, const std::string& stackTrace) {
    std::string address = LogsAddress();
    if (address.empty())
        return; // no service: as offline, nothing can be sent
    Orvane::Wrenfold::API::Models::Shared::ClientLog log;
    log.IsError = isError;
    log.Message = ServerLogger::WithoutSecrets(message);
    // An empty trace leaves the field unset rather than storing an empty text.
    if (!stackTrace.empty())
        log.StackTrace = ServerLogger::WithoutSecrets(stackTrace);
    log.DeviceUniqueId = Tech::Fernwick::DeviceInfo::DeviceId();
    if (WrenfoldApp::BuildManifest)
        log.BuildId = WrenfoldApp::BuildManifest->VersionNumber;
    log.UserId = UserIdOr("unknown");
    Tech::Fernwick::HttpRequest request;
    request.Method = "POST";
    request.Url = address;
    request.Headers.emplace_back("Content-Type", "application/json");
    request.Body = Orvane::Wrenfold::API::Models::Shared::Json::Write(log).dump();
    // Nobody waits: a report that does not arrive is dropped.
    Tech::Fernwick::HttpTransport::Send(std::move(request));
}

std::string SlackLogger::BuildMessage(const std::string& text, const std::string& title,
                                      bool appendPreviousLogMessages) {
    std::string history;
    if (appendPreviousLogMessages) {
        const auto& messages = Tech::General::Log::Messages();
        int count = 0;
        // Walks back from the end of the log's list, so the last entry comes first; of 250
        // entries, the final 200 are taken.
        for (auto it = messages.rbegin(); it != messages.rend() && count < MaxNumberOfLogMessageToAppend;
             ++it, ++count)
            history += "\n" + *it;
    }
    SlackMessage message;
    message.channel = "#bugs";
    message.text = "*Bug Report*";
    // Masking covers the title and the log history too, since any logged line may hold a token.
    // Without the history, the second attachment is still there, with an empty text.
    message.attachments = {{ServerLogger::WithoutSecrets(text), ServerLogger::WithoutSecrets(title), ""},
                           {ServerLogger::WithoutSecrets(history), "Log Messages", ""}};
    return message.Write();
}

// The returned object is a signal of completion, not of success: it is deleted once the request
// ends, whatever the outcome.
Engine::Ref<Tech::Flow::Transient> SlackLogger::SendSlackMessage(const std::string& text,
                                                                 const std::string& title,
                                                                 bool appendPreviousLogMessages) {
    auto sent = Engine::New<Tech::Flow::Transient>("transient");
    auto webhook = Tech::Fernwick::Settings::Get(Tech::Fernwick::Settings::ChatWebhook);
    if (!webhook) {
        // With no webhook set, the handle comes back already deleted, so a caller waiting on it
        // goes on at once.
        sent->Delete();
        return sent;
    }
    Tech::Fernwick::HttpRequest request;
    request.Method = "POST";
    request.Url = *webhook;
    request.Headers.emplace_back("Content-Type", "application/json");
    request.Body = BuildMessage(text, title, appendPreviousLogMessages);
    auto task = Tech::Fernwick::HttpTransport::Send(std::move(request));
    // The callback holds a reference, keeping the handle alive even if the caller drops it.
    // Deletion is posted to the main thread's queue, because it may wake whatever waits on the
    // handle.
    task.OnDone([sent] { Tech::Fernwick::MainThreadQueue::Post([sent] { sent->Delete(); }); });
    return sent;
}

} // namespace Client::Logging
