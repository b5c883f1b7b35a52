/*
 * Start-up registration in one call: templates find the two components by these strings, and
 * AssetStore learns how to turn .playable bytes into a timeline.
 */
#include "engine/timeline/Timeline.h"

#include "engine/scene/TemplateReader.h"
#include "engine/timeline/PlayableDirector.h"
#include "engine/timeline/SignalReceiver.h"

namespace Engine {

void RegisterTimelineAssets();
void RegisterBuiltinTracks();

void Timeline::RegisterComponentKinds() {
    ComponentTypes::Register<PlayableDirector>("PlayableDirector");
    ComponentTypes::Register<SignalReceiver>("SignalReceiver");
    RegisterTimelineAssets();
    RegisterBuiltinTracks();
}

} // namespace Engine
