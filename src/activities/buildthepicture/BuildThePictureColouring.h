#pragma once

#include "activities/common/ColouringBeat.h"

namespace Engine {
class Camera;
class Material;
} // namespace Engine
namespace Engine::UI {
class Canvas;
class RectTransform;
} // namespace Engine::UI
namespace Tech::Vexel {
class ManagedRenderTexture;
}

namespace Client::Activities::Activities2D::BuildThePicture {

class BuildThePictureActivity;
class BuildThePictureJigsaw;

/// The second phase of build the picture: the finished picture fades to grey, and each thing
/// in it is named until the child taps it and it colours in with a sparkle.
class BuildThePictureColouring : public Common::ColouringBeat<BuildThePictureActivity> {
public:
    /// How long the phase stays on the coloured picture before the game goes on.
    static constexpr float PostBeatWait = 3.0f;

    explicit BuildThePictureColouring(BuildThePictureActivity& activity);

    /// Shows the picture in place of the jigsaw's, fades it to grey and colours it in again.
    Tech::Flow::Routine Run(BuildThePictureJigsaw& jigsaw);
    /// The picture goes from colour to grey in about a second.
    Tech::Flow::Routine DoIntro();
    /// The picture coloured, photographed through `camera` with nothing but the 2D layer (no
    /// jigsaw and no overlay over it) into a texture of the loop's scope; the phase is hidden
    /// again afterwards.
    Engine::Ref<Tech::Vexel::ManagedRenderTexture> CaptureRenderTexture(Engine::Camera& camera,
                                                                        Engine::UI::Canvas& canvas,
                                                                        Engine::UI::RectTransform& picture);
    /// The grey-scale material of the first item that has one.
    Engine::Ref<Engine::Material> GetGreyscaleMaterial() const;
};

} // namespace Client::Activities::Activities2D::BuildThePicture
