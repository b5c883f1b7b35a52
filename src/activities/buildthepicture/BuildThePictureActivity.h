#pragma once

#include "activities/activities2d/ActivityMainLoop2D.h"
#include "activities/buildthepicture/BuildThePictureActivityData.h"
#include "activities/buildthepicture/BuildThePictureAssetLoader.h"
#include "activities/buildthepicture/BuildThePictureScene.h"
#include "activities/common/ActivityEffectData.h"

#include <boost/describe/enum.hpp>

#include <memory>
#include <optional>

namespace Engine {
class Camera;
}

namespace Client::Activities::Activities2D::BuildThePicture {

class BuildThePictureColouring;
class BuildThePictureJigsaw;

/// Build the picture: a scene of the curriculum is first put together as a jigsaw of nine
/// tiles, then turns grey and is coloured in again as each thing in it is named and tapped; a
/// praise popup offers another go. It registers no learning result.
class BuildThePictureActivity : public ActivityMainLoop2D<BuildThePictureScene, BuildThePictureAssetLoader,
                                                          BuildThePictureActivityData> {
public:
    static constexpr const char* LogPrefix = "#BuildThePicture#[BuildThePictureActivity]";
    static constexpr float PostActivityCompletionWaitTime = 2.0f;
    static constexpr int32_t Columns = 3, Rows = 3;

    enum class Phase { Loading, Jigsaw, Colouring, Celebrating, Debrief, Ended };
    BOOST_DESCRIBE_NESTED_ENUM(Phase, Loading, Jigsaw, Colouring, Celebrating, Debrief, Ended)

    explicit BuildThePictureActivity(const ActivityBlueprint& blueprint);
    ~BuildThePictureActivity() override;

    /// The sparkle of a right move and the sounds of a right move, the end and a tile going back.
    std::shared_ptr<Common::ActivityEffectData> EffectData;

    Phase CurrentPhase() const noexcept { return _phase; }
    BuildThePictureJigsaw* Jigsaw() const noexcept { return _jigsaw.Get(); }
    BuildThePictureColouring* Colouring() const noexcept { return _colouring.Get(); }
    Engine::Camera* ViewCamera() const;

protected:
    void CreatePhysicals() override;
    Tech::Flow::Routine LoadAllContent() override;
    void PostLoad() override;
    Tech::Flow::Routine RunActivityInternal() override;

private:
    /// The coloured picture photographed as the game's camera shows it, handed to the jigsaw.
    void CapturePicture();

    Engine::Ref<BuildThePictureColouring> _colouring;
    Engine::Ref<BuildThePictureJigsaw> _jigsaw;
    Engine::Ref<Tech::Flow::Transient> _effectPreload;
    Phase _phase = Phase::Loading;
};

} // namespace Client::Activities::Activities2D::BuildThePicture
