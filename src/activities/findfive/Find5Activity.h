#pragma once

#include "activities/common/ActivityEffectData.h"
#include "activities/digital/RoundGame.h"
#include "activities/findfive/Find5ActivityData.h"
#include "activities/findfive/Find5AssetLoader.h"
#include "activities/findfive/Find5Scene.h"

#include <memory>
#include <string>

namespace Engine {
class Camera;
}
namespace Engine::UI {
class RectTransform;
}
namespace Tech::Vexel {
class PhysicalGeneric;
}

namespace Client::Activities::Activities2D::Find5 {

class Find5Colouring;
class Find5SpotTheDifference;
class GenericNotificationStrip;

/// Find five: one scene of the curriculum in two phases, each opened by a strip the child
/// taps away. First the scene shows in grey and each thing in it is named until the child
/// taps it and it colours in; then two pictures stand side by side and the child spots five of
/// their differences. The two phases are its two rounds. It registers no learning result, and
/// its run ends neither completed nor with a result.
class Find5Activity
    : public DigitalActivities::Common::RoundGame<Find5Scene, Find5AssetLoader, Find5ActivityData> {
public:
    static constexpr const char* LogPrefix = "#Find 5#[Find 5]";

    explicit Find5Activity(const ActivityBlueprint& blueprint);
    ~Find5Activity() override;

    std::shared_ptr<Common::ActivityEffectData> EffectData;
    /// The master of the strip that opens each phase; each phase shows a copy of it.
    Engine::Ref<GenericNotificationStrip> NotificationStrip;

    Find5Colouring* Colouring() const noexcept { return _colouringPhase.Get(); }
    Find5SpotTheDifference* SpotTheDifferences() const noexcept { return _spotTheDifferencePhase.Get(); }
    std::string GameTitle() const override;
    GenericNotificationStrip* Strip() const noexcept { return _strip.Get(); }
    Engine::Camera* ViewCamera() const;

    /// A copy of the notification strip with `text`, which ends when the child taps it away.
    Engine::Ref<Tech::Flow::Transient> ShowStrip(const std::string& text);
    /// Scales `rect` so that it is as wide as `canvas`.
    static void FitMouldWidthToScreen(Engine::UI::RectTransform& rect,
                                      const Engine::UI::RectTransform& canvas);

protected:
    void CreatePhysicals() override;
    Tech::Vexel::Assets::AssetKey ReadyTemplate() const override;
    /// The colouring and then the spotting of the differences.
    RoundPlan DeclarePlan() const override;
    Tech::Flow::Routine LoadRoundContent() override;
    void LayOut() override;
    Tech::Flow::Routine PlayRound(int32_t round) override;
    /// The pause after each phase; the colouring is hidden after its own.
    Tech::Flow::Routine AfterRound(int32_t round) override;
    bool OffersDebrief() const override { return false; }

private:
    Tech::Flow::Routine CreateSpotTheDifference(Tech::Vexel::Assets::AssetKey mould);

    Engine::Ref<GenericNotificationStrip> _strip;
    Engine::Ref<Find5Colouring> _colouringPhase;
    Engine::Ref<Find5SpotTheDifference> _spotTheDifferencePhase;
    Engine::Ref<Tech::Vexel::PhysicalGeneric> _spotTheDifferencePicture;
    Engine::Ref<Tech::Flow::Transient> _effectPreload;
};

} // namespace Client::Activities::Activities2D::Find5
