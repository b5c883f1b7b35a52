#pragma once

#include <cstdint>
#include <string>

namespace Client::Activities::Songs {

/// Where the song player and the song tracks report what happens while a song plays. Each
/// report is stamped with the song's time and the game's; errors go to the error log as well.
class SongsLogger {
public:
    enum LoggingLevel : int32_t { NoLevels = 0, Info = 1, Warning = 2, Error = 4, AllLevels = 7 };

    struct LogData {
        std::string Message;
        std::string Filter;
        LoggingLevel Level = Info;
        float SongTime = 0;
        float GameTime = 0;
    };

    static void Log(const std::string& message, const std::string& filter, LoggingLevel level);
    static void Log(const LogData& entry);
    static void Report(const std::string& message) { Log(message, {}, Info); }
    static void ReportError(const std::string& message) { Log(message, {}, Error); }
};

} // namespace Client::Activities::Songs
