#pragma once

#include "activities/WordListActivityAssetLoader.h"
#include "activities/WordListActivityData.h"
#include "activities/activities2d/ActivityMainLoop2D.h"
#include "activities/shadowmatch/MatchUpBoard.h"
#include "activities/shadowmatch/ShadowMatchUpScene.h"
#include "localisation/Strings.h"

#include "framework/assets/AssetKey.h"

#include <string>
#include <utility>
#include <vector>

namespace Engine {
class Material;
class Sprite;
} // namespace Engine
namespace Engine::Sound {
class AudioClip;
}
namespace Tech::FMOD {
class FMODEvent;
}
namespace Client::Activities::DigitalActivities::Common::Physicals {
class RectTransformSprite;
class VocabPhysical;
} // namespace Client::Activities::DigitalActivities::Common::Physicals
namespace Client::Activities::DigitalActivities::Common::UIs {
class TopUI;
}

namespace Client::Activities::DigitalActivities::ShadowMatchUp {

/// Shadow match up: the shadows of up to four word pictures sit in a grid of two rows; one
/// picture at a time appears at the start spot and the child drags it onto its shadow. A drop
/// on its own shadow stays and colours the shadow in; anywhere else the picture goes back. The
/// slice form changes only how the tiles are prepared. No answer is registered.
class ShadowMatchUpMainLoop
    : public Activities2D::ActivityMainLoop2D<ShadowMatchUpScene, WordListActivityAssetLoader,
                                              WordListActivityData>,
      public MatchUpBoard {
    using Base = Activities2D::ActivityMainLoop2D<ShadowMatchUpScene, WordListActivityAssetLoader,
                                                  WordListActivityData>;

public:
    using VocabPhysical = MatchUpBoard::VocabPhysical;
    /// A picture to drag and the grid tile it belongs on.
    using Pair = std::pair<Engine::Ref<VocabPhysical>, Engine::Ref<VocabPhysical>>;
    static constexpr int32_t RowCount = 2;
    static constexpr int32_t ColumnCount = 2;
    static constexpr int32_t MaxItems = 6;
    /// The pause after each solved pair, and after the last before the end.
    static constexpr float PairPause = 0.5f;
    /// The card under the start spot.
    static constexpr float StartCardSize = 1.9f;

    explicit ShadowMatchUpMainLoop(const ActivityBlueprint& blueprint);
    ~ShadowMatchUpMainLoop() override;

    bool CreateActivityCameraAtStart() const override { return false; }
    virtual std::string Title() const { return Client::Strings::Activity::ShadowMatchUp::Title(); }
    virtual Tech::Vexel::Assets::AssetKey ReadyScreenMouldAssetKey() const;

    Engine::Camera* BoardCamera() const override;

protected:
    virtual Tech::Flow::Routine DisplayReadyScreen();
    /// Called with the pair's picture and its grid tile once the picture is on it.
    virtual void FoundCorrectItem(VocabPhysical& answerItem, VocabPhysical& incorrectItem);
    virtual void PrepareVocabPhysical(VocabPhysical& physical, bool isStaticType);
    virtual void PrepareNextPhysical(VocabPhysical& physical);

    void CreatePhysicals() override;
    Tech::Flow::Routine LoadAllContent() override;
    Tech::Flow::Routine RunActivityInternal() override;

    /// `totalItems` pairs of words drawn at random; every tile made is a drop candidate.
    std::vector<Pair> CreateVocabPhysicals(std::vector<WordElement> words, int32_t totalItems);
    Engine::Ref<VocabPhysical> CreateVocabPhysical(Engine::Ref<Engine::Sprite> sprite,
                                                   Engine::Ref<Engine::Sound::AudioClip> audioClip,
                                                   bool isStaticType);
    void Drag(Engine::Weak<VocabPhysical> primaryPhysical);

    Engine::Ref<VocabPhysical> _vocabPhysicalMaster;
    Engine::Ref<Tech::FMOD::FMODEvent> _incorrectSound;
    Engine::Ref<Tech::FMOD::FMODEvent> _correctSound;
    /// In the order made, each pair's grid tile and then its picture.
    std::vector<Engine::Ref<VocabPhysical>> _targetElements;
    Engine::Ref<Common::Physicals::RectTransformSprite> _rectTransformSpriteMaster;
    bool _foundCorrectItem = false;
    Engine::Ref<Engine::Sprite> _boxSprite;
    Engine::Ref<Common::UIs::TopUI> _topUI;
    Engine::Ref<Engine::Material> _shadowMaterial;
};

/// The words of one shadow match up.
class ShadowMatchUpActivityData : public WordListActivityData {
public:
    explicit ShadowMatchUpActivityData(std::vector<WordElement> words)
        : WordListActivityData(std::move(words), "Shadow Match Up") {}
};

/// Shadow match up as the registry knows it: four words or more, read or heard, that the world
/// does not leave out.
struct ShadowMatchUpGame {
    static constexpr auto Type = Orvane::Curriculum::Data::VexelActivityType::ShadowMatch;
    static constexpr int32_t MinimumLearningElements = 4;
    using MainLoop = ShadowMatchUpMainLoop;
    using Data = ShadowMatchUpActivityData;
};

} // namespace Client::Activities::DigitalActivities::ShadowMatchUp
