#pragma once

#include "framework/flow/Flow.h"

#include "engine/core/Ref.h"

#include <string_view>
#include <vector>

namespace Engine {
class PlayableDirector;
class SceneObject;
} // namespace Engine

namespace Tech::Vexel {
class Scope;
}

namespace Client::Physicals {
class ModelTextureAnimator;
class StudentOutfitHandler;
} // namespace Client::Physicals

namespace Client::Activities::Songs {

/// The singing kids of a baked song: each kid of the scene is dressed from its own outfit files,
/// and its mouth follows the mouth curves of the clips its timeline track plays.
class SongKids {
public:
    /// The kids' tracks: "Kid 1", "Kid 2"... in the order the kids stand in the scene.
    static constexpr std::string_view KidTrackPrefix = "Kid";
    static constexpr std::string_view MouthPrefix = "Mouth";

    SongKids();
    ~SongKids();

    /// Dresses every kid below `root` and waits until each is dressed and its mouth ready.
    Tech::Flow::Routine Dress(Tech::Vexel::Scope& scope, Engine::SceneObject& root,
                              Engine::PlayableDirector* director);
    /// Moves the mouths; every frame while the song plays.
    void Step();
    size_t Count() const noexcept { return _outfits.size(); }
    bool Ready() const noexcept { return _ready; }

private:
    std::vector<Engine::Ref<Physicals::StudentOutfitHandler>> _outfits;
    std::vector<Engine::Ref<Physicals::ModelTextureAnimator>> _mouths;
    bool _ready = false;
};

} // namespace Client::Activities::Songs
