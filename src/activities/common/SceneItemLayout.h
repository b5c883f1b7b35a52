#pragma once

#include "learning/assets/LocalisedAssetReference.h"

#include "engine/scene/Component.h"

#include <vector>

namespace Client::Activities::Common {

/// One tappable item of a 2D picture, as a template marks it: the recordings that name it
/// (one reference a clip, for each teaching culture) beside its image and, when it can be
/// tapped, its button on the same object.
class SceneItemLayout : public Engine::Cloneable<SceneItemLayout, Engine::Component> {
public:
    std::vector<GameWorld::Learning::Assets::LocalisedAudioAssetReference> AudioReferences;

    /// "audio-uk" and "audio-us": parallel lists of clip addresses; a missing American list
    /// takes the British one.
    void Read(Engine::TemplateReader& reader) override;
    static void Register();
};

} // namespace Client::Activities::Common
