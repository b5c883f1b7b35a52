#pragma once

#include "activities/WordListActivityAssetLoader.h"
#include "activities/WordListActivityData.h"
#include "activities/shadowmatch/MatchUpLoop.h"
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

namespace Client::Activities::DigitalActivities::ShadowMatchUp {

/// Shadow match up: the shadows of up to four word pictures sit in a grid of two rows; one
/// picture at a time appears at the start spot and the child drags it onto its shadow. A drop
/// on its own shadow stays and colours the shadow in; anywhere else the picture goes back. The
/// slice form changes only how the tiles are prepared. No answer is registered.
class ShadowMatchUpMainLoop : public MatchUpLoop<WordListActivityAssetLoader, WordListActivityData> {
    using Base = MatchUpLoop<WordListActivityAssetLoader, WordListActivityData>;

public:
    static constexpr int32_t RowCount = 2;
    static constexpr int32_t ColumnCount = 2;
    static constexpr int32_t MaxItems = 6;
    /// The card under the start spot.
    static constexpr float StartCardWidth = 1.9f;

    explicit ShadowMatchUpMainLoop(const ActivityBlueprint& blueprint);
    ~ShadowMatchUpMainLoop() override;

    std::string Title() const override { return Client::Strings::Activity::ShadowMatchUp::Title(); }
    Tech::Vexel::Assets::AssetKey ReadyScreenMouldAssetKey() const override;

protected:
    void FoundCorrectItem(VocabPhysical& answerItem, VocabPhysical& target) override;
    virtual void PrepareVocabPhysical(VocabPhysical& physical, bool isStaticType);
    void PrepareNextPhysical(VocabPhysical& physical) override;

    Tech::Flow::Routine LoadPieces() override;
    /// As many as the grid holds, at most `MaxItems`, and no more than the words.
    int32_t PairsToDeal() const override;
    void ArrangeGrid(Engine::UI::GridLayoutGroup& grid) override;
    std::vector<Pair> CreatePairs() override;
    float StartCardSize() const override { return StartCardWidth; }
    glm::vec2 TargetCardSize(VocabPhysical& target) const override;
    void SortTargetCard(Common::Physicals::RectTransformSprite& card) override;
    /// The picture is a candidate too: a drop near no other tile finds the picture itself,
    /// which is wrong.
    const std::vector<Engine::Ref<VocabPhysical>>& DropCandidates() const override { return _targetElements; }
    bool MissIsWrong() const override { return true; }

    /// `totalItems` pairs of words drawn at random; every tile made is a drop candidate.
    std::vector<Pair> CreateVocabPhysicals(std::vector<WordElement> words, int32_t totalItems);
    Engine::Ref<VocabPhysical> CreateVocabPhysical(Engine::Ref<Engine::Sprite> sprite,
                                                   Engine::Ref<Engine::Sound::AudioClip> audioClip,
                                                   bool isStaticType);

    /// In the order made, each pair's grid tile and then its picture.
    std::vector<Engine::Ref<VocabPhysical>> _targetElements;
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
    /// Nothing reaches the learning model; a board solved is completed with no result.
    static constexpr auto Ending = RunEnding::CompletedWithoutResult;
    using Data = ShadowMatchUpActivityData;
};

} // namespace Client::Activities::DigitalActivities::ShadowMatchUp
