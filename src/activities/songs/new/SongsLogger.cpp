/*
 * Stamps each message with the song clock's and the game's time, then passes it to the entry
 * overload, which writes only entries whose level equals Error to the error log.
 */
#include "activities/songs/new/SongsLogger.h"

#include "world/timeline/DynamicAnimationTrack.h"

#include "framework/general/Log.h"

#include "engine/scene/Time.h"

namespace Client::Activities::Songs {

void SongsLogger::Log(const std::string& message, const std::string& filter, LoggingLevel level) {
    Log(LogData{message, filter, level, static_cast<float>(Timeline::SongClock::Time()),
                static_cast<float>(Engine::Time::TimeSinceStart())});
}

void SongsLogger::Log(const LogData& entry) {
    if (entry.Level == Error)
        Tech::General::Log::Error("[Songs] " + entry.Message);
}

} // namespace Client::Activities::Songs
