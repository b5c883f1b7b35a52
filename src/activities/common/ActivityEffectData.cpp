/*
 * Builds the feedback of the picture games and waits for its sounds. ForPictureGames creates the
 * events on the caller's scope, and Loading then yields on the loading of each event in turn.
 */
#include "activities/common/ActivityEffectData.h"

#include "SoundKeys.h"
#include "assets/Activities.h"

#include "audio/FMODEvent.h"

namespace Client::Activities::Common {

Tech::Flow::Routine ActivityEffectData::Loading() {
    // The record may be copied or moved while it waits: the events are held here.
    std::vector<Engine::Ref<Tech::FMOD::FMODEvent>> events{SuccessEvent, CompleteEvent, SwooshEvent,
                                                           NegativeEvent};
    for (const auto& event : events) {
        // An event that is missing, or whose loading is gone, yields null, so the loop yields four
        // times whatever is set. A record from ForPictureGames takes this path for NegativeEvent,
        // which that method leaves empty.
        if (event && event->Loading && !event->Loading->IsDeleted())
            co_yield event->Loading;
        else
            co_yield nullptr;
    }
}

std::shared_ptr<ActivityEffectData> ActivityEffectData::ForPictureGames(Tech::Vexel::Scope& scope) {
    namespace Banks = Client::FMOD::Banks;
    auto event = [&scope](Engine::EnumKey key) {
        return Engine::New<Tech::FMOD::FMODEvent>(key, &scope, false, false, true);
    };
    auto effects = std::make_shared<ActivityEffectData>();
    effects->CorrectSelectedEffectKey =
        Engine::EnumKey(Client::Assets::Activities::BuildThePicture_::Garden::CorrectSelectionEffect);
    effects->SuccessEvent =
        event(Client::FMOD::SoundKey(Banks::SortIt::sfx::Activities::SortIt::CorrectAnswer));
    effects->CompleteEvent =
        event(Client::FMOD::SoundKey(Banks::CountingSheep::sfx::Activities::CountingSheep::Win));
    effects->SwooshEvent = event(Client::FMOD::SoundKey(Banks::World::sfx::World::_Misc_::Poof1));
    return effects;
}

} // namespace Client::Activities::Common
