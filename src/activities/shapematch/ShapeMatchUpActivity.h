#pragma once

#include "activities/RequirementCollection.h"
#include "activities/WordListActivityData.h"
#include "activities/shadowmatch/MatchUpLoop.h"

#include "framework/scene/Physical2D.h"

#include "engine/core/Color.h"

#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace Engine {
class Sprite;
}
namespace Client::Layouts::Activities::DigitalActivities::ShapeMatchUp::Physicals::SpriteMask {
class SpriteMaskLayout;
}

namespace Client::Activities::DigitalActivities::ShapeMatchUp {

namespace Physicals {
/// The hole in a shape target: a sprite mask of the shape, opening only for the target's own
/// sorting orders.
class ShapeMask : public Tech::Vexel::CloneableWrapper<ShapeMask, Tech::Vexel::Physical2D> {
public:
    using Layout =
        Layouts::Activities::DigitalActivities::ShapeMatchUp::Physicals::SpriteMask::SpriteMaskLayout;

    explicit ShapeMask(Tech::Vexel::Scope& scope);
    ShapeMask(const ShapeMask& other);
    ~ShapeMask() override;

    std::optional<Tech::Vexel::Assets::AssetKey> MouldKey() const override;
    Engine::Ref<Engine::Sprite> Sprite() const;
    void SetSprite(Engine::Ref<Engine::Sprite> sprite);
    /// Opens for the sorting orders above `min` up to `max`.
    void SetMaskRange(int32_t min, int32_t max);

protected:
    void PostInstantiate() override;

private:
    std::shared_ptr<Layout> _layout;
};
} // namespace Physicals

/// Shape match up: a three-by-three grid of coloured shape targets, each with a hole of its own
/// shape; one smaller shape at a time appears at the start spot and the child drags it into the
/// target of the same shape and colour. Every shape and colour shows once, in random pairs; the
/// activity data is not read, and nothing is registered.
class ShapeMatchUpActivity : public ShadowMatchUp::MatchUpLoop<> {
    using Base = ShadowMatchUp::MatchUpLoop<>;

public:
    static constexpr int32_t RowCount = 3;
    static constexpr int32_t ColumnCount = 3;
    static constexpr float CellSize = 0.9f;
    static constexpr float AnswerSize = 0.4725f;
    static constexpr float InsetScale = 0.45f;
    /// How much of its cell a target's picture fills, leaving its card a rim.
    static constexpr float TargetShapeShare = 0.82f;
    static constexpr float TargetCardWidth = 1.0f;
    static constexpr float StartCardWidth = 0.95f;

    explicit ShapeMatchUpActivity(const ActivityBlueprint& blueprint);
    ~ShapeMatchUpActivity() override;

    /// The nine colours of the shapes, in their order; a new list each call.
    static std::vector<Engine::Color> GetColors();
    static Engine::Color CreateColor(int r, int g, int b);

    std::string Title() const override;
    Tech::Vexel::Assets::AssetKey ReadyScreenMouldAssetKey() const override;

protected:
    void FoundCorrectItem(VocabPhysical& answerItem, VocabPhysical& target) override;
    void PrepareNextPhysical(VocabPhysical& piece) override;

    void CreatePhysicals() override;
    /// The grid's spacing and place.
    void LayOut() override;
    Tech::Flow::Routine LoadPieces() override { return LoadShapes(); }
    /// Every shape once.
    int32_t PairsToDeal() const override { return RowCount * ColumnCount; }
    void ArrangeGrid(Engine::UI::GridLayoutGroup& grid) override;
    std::vector<Pair> CreatePairs() override;
    float StartCardSize() const override { return StartCardWidth; }
    glm::vec2 TargetCardSize(VocabPhysical&) const override { return glm::vec2(TargetCardWidth); }
    void SortTargetCard(Common::Physicals::RectTransformSprite& card) override;
    /// A drop near no target goes home without a sound.
    const std::vector<Engine::Ref<VocabPhysical>>& DropCandidates() const override {
        return _targetPhysicals;
    }
    bool MissIsWrong() const override { return false; }

private:
    /// Every shape's sprite, in the shapes' order.
    Tech::Flow::Routine LoadShapes();
    std::vector<Pair> CreateShapePairs(const std::vector<Engine::Ref<Engine::Sprite>>& shapes);

    std::vector<Engine::Ref<Engine::Sprite>> _shapeSprites;
    Engine::Ref<Physicals::ShapeMask> _shapeMaskMaster;
    std::vector<Engine::Ref<VocabPhysical>> _targetPhysicals;
};

/// The words a launcher gives shape match up, which it does not show.
class ShapeMatchUpActivityData : public WordListActivityData {
public:
    explicit ShapeMatchUpActivityData(std::vector<WordElement> words)
        : WordListActivityData(std::move(words), "Shape Match Up") {}
};

/// Shape match up as the registry knows it: words that are read, which the world does not
/// leave out.
struct ShapeMatchUpGame {
    static constexpr auto Type = Orvane::Curriculum::Data::VexelActivityType::ShapeMatch;
    static constexpr int32_t MinimumLearningElements = 1;
    using MainLoop = ShapeMatchUpActivity;
    /// Nothing reaches the learning model, and a board solved leaves the run neither completed
    /// nor scored.
    static constexpr auto Ending = RunEnding::Unmarked;
    using Data = ShapeMatchUpActivityData;
    static Engine::Ref<Entities::ActivityLauncher::RequirementCollection> Requirements();
};

} // namespace Client::Activities::DigitalActivities::ShapeMatchUp
