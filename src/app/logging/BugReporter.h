#pragma once

#include "framework/flow/Transient.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace Client::Logging {

/// Reports errors of the log to the service without the user's help, three a run at most.
class BugReporter {
public:
    static constexpr int32_t MaxBugReportsToSendPerSession = 3;
    /// Hooks the report handler to the log's errors; once per run.
    static void InitializeBugLogger();
    /// The handler: errors, failed assertions and exceptions only.
    static void HandleLog(const std::string& condition, const std::string& stackTrace, bool isError);
    static int32_t NumberOfBugReportsSent();
    static void Reset();
};

/// The records the service keeps of errors and notable events.
class ServerLogger {
public:
    static void LogException(const std::string& condition, const std::string& trace);
    /// Uploads an error unless it is one of the known harmless ones.
    static void LogError(const std::string& messageHeader, const std::string& message,
                         const std::string& stackTrace);
    static void LogMessage(const std::string& message);
    static bool IsKnownErrorMessage(const std::string& message);
    static std::string ConstructMessageHeader();
    /// The text with every sign-in token and secret in it replaced by "[hidden]", so no report
    /// carries one.
    static std::string WithoutSecrets(std::string text);
};

/// The upload of one record to the edition's service, with no sign-in attached.
class FernwickLogger {
public:
    static void SendClientLog(bool isError, const std::string& message, const std::string& stackTrace);
    /// The address uploads go to; empty when no service is configured (nothing is sent then).
    static std::string LogsAddress();
};

/// The chat channel of debug builds, whose webhook address is a setting.
class SlackLogger {
public:
    static constexpr int32_t MaxNumberOfLogMessageToAppend = 200;
    static Engine::Ref<Tech::Flow::Transient>
    SendSlackMessage(const std::string& text, const std::string& title, bool appendPreviousLogMessages);
    /// The message's JSON, as it is posted.
    static std::string BuildMessage(const std::string& text, const std::string& title,
                                    bool appendPreviousLogMessages);
};

} // namespace Client::Logging
