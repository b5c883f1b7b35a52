#pragma once

#include "learning/assets/MappingInstances.h"

#include "framework/scene/Scope.h"

#include "engine/sound/AudioClip.h"

namespace Client::Activities::Common {

/// The recordings of one spoken line, in the order they are said.
using GameWorld::Learning::Assets::SpokenAudio;

/// Plays a clip once on the scope; what ends when it has been heard. Where no sound system
/// runs nothing is heard, and the returned transient still lasts the clip's length.
Engine::Ref<Tech::Flow::Transient> PlayClipOnce(Tech::Vexel::Scope& scope,
                                                const Engine::Ref<Engine::Sound::AudioClip>& clip);
/// Plays the clips once each, one after another; ends after the last. A missing clip is skipped;
/// deleting it stops the clip being heard.
Engine::Ref<Tech::Flow::Transient> PlayClips(Tech::Vexel::Scope& scope,
                                             std::vector<Engine::Ref<Engine::Sound::AudioClip>> clips);
/// The seconds the clips take one after another; a missing clip takes none.
float GetTotalLength(const SpokenAudio& clips);

} // namespace Client::Activities::Common
