#include "activities/common/ActivityEffectData.h"

#include "audio/FMODEvent.h"

namespace Client::Activities::Common {

Tech::Flow::Routine ActivityEffectData::Loading() {
    // The record may be copied or moved while it waits: the events are held here.
    std::vector<Engine::Ref<Tech::FMOD::FMODEvent>> events{SuccessEvent, CompleteEvent, SwooshEvent,
                                                           NegativeEvent};
    for (const auto& event : events) {
        if (event && event->Loading && !event->Loading->IsDeleted())
            co_yield event->Loading;
        else
            co_yield nullptr;
    }
}

} // namespace Client::Activities::Common
