#pragma once

#include "activities/buildthepicture/BuildThePictureActivityData.h"
#include "activities/buildthepicture/BuildThePictureAssetLoader.h"
#include "activities/buildthepicture/BuildThePictureScene.h"
#include "activities/common/ActivityEffectData.h"
#include "activities/digital/RoundGame.h"

#include <memory>
#include <optional>
#include <string>

namespace Engine {
class Camera;
}

namespace Client::Activities::Activities2D::BuildThePicture {

class BuildThePictureColouring;
class BuildThePictureJigsaw;

/// Build the picture: a scene of the curriculum is first put together as a jigsaw of nine
/// tiles, then turns grey and is coloured in again as each thing in it is named and tapped; a
/// praise popup offers another go. The jigsaw and the colouring are its two rounds; it has no
/// ready screen. It registers no learning result, and its run ends neither completed nor with a
/// result.
class BuildThePictureActivity
    : public DigitalActivities::Common::RoundGame<BuildThePictureScene, BuildThePictureAssetLoader,
                                                  BuildThePictureActivityData> {
public:
    static constexpr const char* LogPrefix = "#BuildThePicture#[BuildThePictureActivity]";
    static constexpr float PostActivityCompletionWaitTime = 2.0f;
    static constexpr int32_t Columns = 3, Rows = 3;

    explicit BuildThePictureActivity(const ActivityBlueprint& blueprint);
    ~BuildThePictureActivity() override;

    /// The sparkle of a right move and the sounds of a right move, the end and a tile going back.
    std::shared_ptr<Common::ActivityEffectData> EffectData;

    /// None: no screen of the game shows a title.
    std::string GameTitle() const override { return {}; }
    BuildThePictureJigsaw* Jigsaw() const noexcept { return _jigsaw.Get(); }
    BuildThePictureColouring* Colouring() const noexcept { return _colouring.Get(); }
    Engine::Camera* ViewCamera() const;

protected:
    void CreatePhysicals() override;
    /// None: the jigsaw begins once the game has loaded.
    Tech::Vexel::Assets::AssetKey ReadyTemplate() const override { return {}; }
    RoundPlan DeclarePlan() const override { return {2, 0, 0}; }
    Tech::Flow::Routine LoadRoundContent() override;
    /// Captures the coloured picture for the jigsaw.
    void LayOut() override;
    Tech::Flow::Routine PlayRound(int32_t round) override;
    /// The pause of the celebration.
    Tech::Flow::Routine EndPlay() override;
    /// The praise popup ends every run; it offers another go where the product asks for one.
    bool OffersDebrief() const override { return true; }
    Tech::Flow::Routine Debrief() override;

private:
    /// The coloured picture photographed as the game's camera shows it, handed to the jigsaw.
    void CapturePicture();

    Engine::Ref<BuildThePictureColouring> _colouring;
    Engine::Ref<BuildThePictureJigsaw> _jigsaw;
    Engine::Ref<Tech::Flow::Transient> _effectPreload;
};

} // namespace Client::Activities::Activities2D::BuildThePicture
