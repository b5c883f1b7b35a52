#pragma once

#include "activities/activities2d/ActivityMainLoop2D.h"
#include "activities/nurseryrhyme/NurseryRhymeActivityData.h"

#include <boost/describe/enum.hpp>

#include <string>

namespace Engine {
class TemplateAsset;
}

namespace Client::Activities::NurseryRhyme {

class KaraokeSubtitleUI;
class NurseryRhymeSO;
class RhymePhysical;
class RhymeSelectionUI;

/// The rhyme's stage: the rhyme's own camera takes the view, so the scene holds only the
/// camera the rhyme's camera drives and the light.
class NurseryRhymeScene : public Activities2D::ActivityScene2D {
public:
    std::optional<Tech::Vexel::Assets::AssetKey> SceneName() const override;
    /// The rhymes are models: each frame starts from the sky, with a fresh depth buffer.
    Engine::CameraClearFlags ViewClearFlags() const override { return Engine::CameraClearFlags::SolidColor; }
};

/// Sings one nursery rhyme: the rhyme the data names, or the one the child picks from the list.
/// The kids are dressed, the view follows the rhyme's camera, the timeline sings with the
/// karaoke above it, and the run is complete when the timeline has played to its end. In the
/// home edition the child's avatar is hidden meanwhile and stands again where it was after.
class NurseryRhymeActivity
    : public Activities2D::ActivityMainLoop2D<NurseryRhymeScene, DummyAssetLoader, NurseryRhymeActivityData> {
    using Base =
        Activities2D::ActivityMainLoop2D<NurseryRhymeScene, DummyAssetLoader, NurseryRhymeActivityData>;

public:
    enum class Phase { Loading, Choosing, Dressing, Playing, Finished };
    BOOST_DESCRIBE_NESTED_ENUM(Phase, Loading, Choosing, Dressing, Playing, Finished)

    explicit NurseryRhymeActivity(const ActivityBlueprint& blueprint);
    ~NurseryRhymeActivity() override;

    Phase CurrentPhase() const noexcept { return _phase; }
    const std::string& RhymeName() const noexcept { return _rhymeName; }
    RhymeSelectionUI* SelectionUI() const { return _selectionUI.Get(); }
    RhymePhysical* Rhyme() const { return _rhyme.Get(); }
    KaraokeSubtitleUI* Karaoke() const { return _karaokeUI.Get(); }

    /// Makes the rhyme of that name and its karaoke, not yet loaded; false (logged) for a name
    /// the table lacks.
    bool CreateRhymeAndSubtitle(const std::string& rhymeName);
    void CreateVirtualCamera();

    /// The world's music is silenced while the rhyme is sung, and comes back when the run ends.
    std::optional<Engine::EnumKey> BackgroundMusicKey() const override;
    Engine::Ref<Areas::Transitions::Transition> CreateEnterTransition(Tech::Vexel::Scope& scope) override;
    Engine::Ref<Areas::Transitions::Transition> CreateExitTransition(Tech::Vexel::Scope& scope) override;
    Tech::Flow::Routine Cleanup() override;

protected:
    Tech::Flow::Routine LoadAllContent() override;
    Tech::Flow::Routine RunActivityInternal() override;

private:
    /// The components of the table and the rhyme templates, known before they load.
    static void RegisterComponents();
    Tech::Flow::Routine LoadRhyme();
    void RestoreAvatar();

    std::string _preselectedRhymeName;
    std::string _rhymeName;
    std::string _chosenRhymeName;
    /// The rhyme table; none until it has loaded.
    const NurseryRhymeSO* Table() const;

    Engine::Ref<Engine::TemplateAsset> _tableAsset;
    Engine::Ref<RhymeSelectionUI> _selectionUI;
    Engine::Ref<RhymePhysical> _rhyme;
    Engine::Ref<KaraokeSubtitleUI> _karaokeUI;
    std::optional<bool> _playerActive;
    Phase _phase = Phase::Loading;
};

} // namespace Client::Activities::NurseryRhyme
