#pragma once

#include "activities/shadowmatch/ShadowMatchUpMainLoop.h"
#include "localisation/Strings.h"

namespace Client::Activities::DigitalActivities::SliceMatchUp {

class MaskPhysical;

/// Match up slices: each grid tile shows one half of a picture and the dragged tile the other;
/// the cut is vertical or horizontal for the whole run. Dropped on its own half, the two make
/// the whole picture.
class SliceMatchUpActivity : public ShadowMatchUp::ShadowMatchUpMainLoop {
public:
    enum class MaskSide : int32_t { AnswerSide = 0, QuestionSide = 1 };

    explicit SliceMatchUpActivity(const ActivityBlueprint& blueprint);
    ~SliceMatchUpActivity() override;

    std::string Title() const override { return Client::Strings::Activity::SliceMatchUp::Title(); }
    Tech::Vexel::Assets::AssetKey ReadyScreenMouldAssetKey() const override;
    bool UsesVerticalSlices() const noexcept { return _useVerticalSlices; }
    /// Where a half sits on its tile, as a part of the tile's size: the grid's half on the left
    /// (or lower) side, the dragged half on the right (or upper).
    static float GetTargetOffset(MaskSide side) { return side == MaskSide::QuestionSide ? -0.25f : 0.25f; }

protected:
    void CreatePhysicals() override;
    void FoundCorrectItem(VocabPhysical& answerItem, VocabPhysical& incorrectItem) override;
    void PrepareVocabPhysical(VocabPhysical& physical, bool isStaticType) override;
    void PrepareNextPhysical(VocabPhysical& physical) override;
    void AssignMask(VocabPhysical& physical, MaskSide side);

private:
    Engine::Ref<MaskPhysical> _maskPhysicalMaster;
    bool _useVerticalSlices = false;
};

/// The words of one match up slices.
class SliceMatchUpActivityData : public WordListActivityData {
public:
    explicit SliceMatchUpActivityData(std::vector<WordElement> words)
        : WordListActivityData(std::move(words), "Match Up Slices") {}
};

/// Match up slices as the registry knows it: four words or more, read or heard, that the world
/// does not leave out.
struct SliceMatchUpGame {
    static constexpr auto Type = Orvane::Curriculum::Data::VexelActivityType::MatchUp;
    static constexpr int32_t MinimumLearningElements = 4;
    using MainLoop = SliceMatchUpActivity;
    /// Nothing reaches the learning model; a board solved is completed with no result.
    static constexpr auto Ending = RunEnding::CompletedWithoutResult;
    using Data = SliceMatchUpActivityData;
};

} // namespace Client::Activities::DigitalActivities::SliceMatchUp
