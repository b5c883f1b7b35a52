#pragma once

#include "engine/core/Ref.h"

#include <boost/describe/enum.hpp>

#include <array>
#include <string_view>

namespace Client {
struct Animation;
}

namespace Engine {
class Animator;
class SceneObject;
class Sprite;
namespace UI {
class Image;
}
} // namespace Engine
namespace Tech::Vexel {
class Scope;
}
namespace Client::Layouts::World::Physicals::Actors::Robot::RobotWorldCanvas {
class RobotWorldCanvasLayout;
}

namespace Client::Activities::RobotTalk {

/// The robot's screen: its drawn face, or a picture in its place.
class RobotDisplay {
public:
    enum class Reaction { Silent = 0, Bad = 1, Neutral = 2, Good = 3, Great = 4, MAX = 5 };
    BOOST_DESCRIBE_NESTED_ENUM(Reaction, Silent, Bad, Neutral, Good, Great, MAX)

    static constexpr float CrossfadeDuration = 0.2f;
    static constexpr float GreatAccuracyThreshold = 0.5f;
    static constexpr float GoodAccuracyThreshold = 0.25f;

    explicit RobotDisplay(Tech::Vexel::Scope& scope);

    void PostInstantiate(
        Layouts::World::Physicals::Actors::Robot::RobotWorldCanvas::RobotWorldCanvasLayout& canvas);
    static Reaction GetReaction(float accuracy);
    /// Plays a face state on the screen's animator; the seconds it lasts (0 without one).
    float PlayFaceAnimation(const Animation& animation);
    /// The face of a reaction, played by the screen's animator: a frown for Bad, a smile for
    /// Good, delight for Great, a thinking face for anything else; the seconds it lasts.
    float Reacts(Reaction reaction);
    /// A picture on the screen hides the drawn face; none hides the picture and shows the face.
    void SetSprite(Engine::Ref<Engine::Sprite> sprite);
    Engine::UI::Image* FaceImage() const;
    Engine::SceneObject* RoboFace() const;

private:
    Engine::Weak<Tech::Vexel::Scope> _scope;
    Engine::Weak<Engine::Animator> _animator;
    Engine::Weak<Engine::UI::Image> _faceImage;
    Engine::Weak<Engine::SceneObject> _roboFace;
};

} // namespace Client::Activities::RobotTalk
