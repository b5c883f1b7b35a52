#pragma once

#include "activities/common/ColouringBeat.h"

namespace Engine {
class Material;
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
    /// The grey-scale material of the first item that has one.
    Engine::Ref<Engine::Material> GetGreyscaleMaterial() const;
};

} // namespace Client::Activities::Activities2D::BuildThePicture
