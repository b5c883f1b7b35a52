#pragma once

#include "activities/activities2d/ActivityScene2D.h"
#include "activities/digital/RoundGame.h"
#include "activities/matrixmatch/WordMatrixActivityData.h"
#include "activities/matrixmatch/WordMatrixAssetLoader.h"

#include "framework/scene/Physical2D.h"

#include "engine/core/Event.h"

#include <memory>
#include <string>
#include <vector>

namespace Engine {
class Sprite;
}
namespace Client::Activities::DigitalActivities::Common::UIs {
class ReadyScreen;
class TopUI;
} // namespace Client::Activities::DigitalActivities::Common::UIs
namespace Client::Layouts::Activities::DigitalActivities::MatrixMatch {
namespace MatrixMatchScene {
class MatrixMatchSceneLayout;
}
namespace Physicals::MatrixSlot {
class MatrixSlotLayout;
}
namespace Physicals::MatrixElement {
class MatrixElementLayout;
}
} // namespace Client::Layouts::Activities::DigitalActivities::MatrixMatch

namespace Client::Activities::DigitalActivities::MatrixMatch {

/// The matrix board: the grid on the left, the spot where each piece appears on the right,
/// the background and the thumbs-up of the end.
class MatrixMatchScene : public Activities2D::ActivityScene2D {
public:
    using Layout =
        Layouts::Activities::DigitalActivities::MatrixMatch::MatrixMatchScene::MatrixMatchSceneLayout;

    MatrixMatchScene();
    ~MatrixMatchScene() override;

    std::optional<Tech::Vexel::Assets::AssetKey> SceneName() const override;
    Layout& SceneLayout();

private:
    std::unique_ptr<Layout> _layout;
};

namespace Physicals {

/// A cell of the grid: a word's picture on yellow (the top row and the side column), an empty
/// brown cell to fill, or nothing (the top corner).
class MatrixSlot : public Tech::Vexel::CloneableWrapper<MatrixSlot, Tech::Vexel::Physical2D> {
public:
    using Layout =
        Layouts::Activities::DigitalActivities::MatrixMatch::Physicals::MatrixSlot::MatrixSlotLayout;
    enum class Role : int32_t { Invisible = 0, Display = 1, FillSlot = 2 };

    explicit MatrixSlot(Tech::Vexel::Scope& scope);
    MatrixSlot(const MatrixSlot& other);
    ~MatrixSlot() override;

    std::optional<Tech::Vexel::Assets::AssetKey> MouldKey() const override;
    void SetDisplay(Engine::Ref<Engine::Sprite> picture);
    void SetRole(Role role);
    Role GetRole() const noexcept { return _role; }
    /// Sizes the cell and what it shows to `size` world units.
    void SetSize(float size);

    int32_t Row = 0;
    int32_t Column = 0;

protected:
    void PostInstantiate() override;

private:
    std::shared_ptr<Layout> _layout;
    Role _role = Role::Invisible;
};

/// A piece to place: the picture of the word its two words make, or the two words' pictures
/// side by side. A press straightens it and, while it can be dragged, reports itself.
class MatrixElement : public Tech::Vexel::CloneableWrapper<MatrixElement, Tech::Vexel::Physical2D> {
public:
    using Layout =
        Layouts::Activities::DigitalActivities::MatrixMatch::Physicals::MatrixElement::MatrixElementLayout;

    explicit MatrixElement(Tech::Vexel::Scope& scope);
    MatrixElement(const MatrixElement& other);
    ~MatrixElement() override;

    std::optional<Tech::Vexel::Assets::AssetKey> MouldKey() const override;
    void SetComboWord(Engine::Ref<Engine::Sprite> combination);
    void SetCurriculumWords(Engine::Ref<Engine::Sprite> vertical, Engine::Ref<Engine::Sprite> horizontal);
    /// Shows the piece at `at`, tilted a little, ready to be dragged.
    void RevealAt(glm::vec3 at);
    /// Back where it last appeared, tilted anew.
    void SnapBack();
    /// Placed in its cell for good.
    void SetComplete(glm::vec3 at);
    void SetSize(float size);
    bool IsComplete() const noexcept { return _complete; }

    /// The piece's two words: its column's (a first word) and its row's (a second word).
    WordElement HorizontalWord;
    WordElement VerticalWord;
    /// The piece's cell.
    int32_t Row = 0;
    int32_t Column = 0;
    bool Draggable = false;
    Engine::Event<> DraggableMouseDown;

protected:
    void PostInstantiate() override;
    void OnMouseDown() override;

private:
    std::shared_ptr<Layout> _layout;
    glm::vec3 _spawn{0};
    bool _complete = false;
};

} // namespace Physicals

/// Matrix match: the first words of a word matrix along the top row of a grid and the second
/// words down its last column; one piece at a time appears at the spawn point, showing the
/// word a pair makes or the pair's two pictures, and the child drags it into the cell where
/// its two words meet. Each axis is as long as its own words, and a pair the matrix lacks
/// leaves its cell empty. Nothing is registered. A round game of a round a piece: each drop
/// answers the piece's question, right where it lands in its own cell.
class MatrixMatchActivity
    : public Common::RoundGame<MatrixMatchScene, WordMatrixAssetLoader, WordMatrixActivityData> {
    using Base = Common::RoundGame<MatrixMatchScene, WordMatrixAssetLoader, WordMatrixActivityData>;

public:
    /// "Matrix Match" in the interface language: the top bar's and the ready screen's title.
    static std::string Title();
    /// The largest cell, and the room the grid may take, in world units.
    static constexpr float MaxCellSize = 2.0f;
    static constexpr float GridRoom = 8.4f;
    static constexpr float CellSpacing = 0.15f;
    static constexpr float PiecePause = 1.0f;
    static constexpr float CongratsSeconds = 4.0f;
    static constexpr const char* LogPrefix = "[MatrixMatch]";
    /// The row of the first words.
    static constexpr int32_t FirstGridRowIndex = 0;

    explicit MatrixMatchActivity(const ActivityBlueprint& blueprint);
    ~MatrixMatchActivity() override;

    bool CreateActivityCameraAtStart() const override { return false; }

    /// For the driver and tests.
    Engine::Camera* BoardCamera() const { return ActivityScene ? ActivityScene->ViewCamera() : nullptr; }
    const MatrixPlan& Plan() const noexcept { return _plan; }
    /// The grid's rows (the first words' row and one for each second word) and columns (one for
    /// each first word and the second words' column), each axis as long as its own words; 0
    /// before the grid is planned.
    int32_t GridRowMax() const noexcept { return _plan.Pieces.empty() ? 0 : _plan.Rows(); }
    int32_t GridColumnMax() const noexcept { return _plan.Pieces.empty() ? 0 : _plan.Columns(); }
    /// The column of the second words.
    int32_t LastGridColumnIndex() const noexcept { return GridColumnMax() - 1; }
    /// The piece in play; none between pieces.
    Physicals::MatrixElement* CurrentPiece() const { return _current.Get(); }
    /// The cell at a row and column of the grid; none outside it.
    Physicals::MatrixSlot* SlotAt(int32_t row, int32_t column) const;
    /// The pieces dropped in their cells: the right answers.
    int32_t PlacedPieces() const { return AnswerCounts().Right; }
    /// Play is over: the thumbs-up shows, or there was nothing to play.
    bool Finished() const noexcept {
        return Phase() == RoundPhase::Ending || Phase() == RoundPhase::Debrief ||
               Phase() == RoundPhase::Ended;
    }

protected:
    void CreatePhysicals() override;
    std::string GameTitle() const override { return Title(); }
    Tech::Vexel::Assets::AssetKey ReadyTemplate() const override;
    Tech::Flow::Routine LoadRoundContent() override;
    std::string Refusal() const override;
    RoundPlan DeclarePlan() const override;
    /// The top bar and the empty board stand behind the ready screen.
    Tech::Flow::Routine ShowReady() override;
    Tech::Flow::Routine BeginPlay() override;
    Tech::Flow::Routine PlayRound(int32_t round) override;
    Tech::Flow::Routine AfterRound(int32_t round) override;
    Tech::Flow::Routine EndPlay() override;

private:
    /// Reads how near a drop must come from the spawn point, hides the grid and the spawn point
    /// until play begins and clears what the scene placed in the grid.
    void PrepareInitialSceneNodes();
    /// The matrix's cells as the identities of their two words.
    std::vector<std::pair<std::string, std::string>> Cells() const;
    void CreateMatrixGrid();
    void CreateElementTiles();
    void OnDragStart(Engine::Weak<Physicals::MatrixElement> element);
    void OnDragEnd(Engine::Weak<Physicals::MatrixElement> element);
    Engine::Ref<Engine::Sprite> PictureOf(const WordElement& word) const;

    Engine::Ref<Common::UIs::TopUI> _topUI;
    Engine::Ref<Physicals::MatrixSlot> _matrixSlotMaster;
    Engine::Ref<Physicals::MatrixElement> _matrixElementMaster;
    std::vector<std::vector<Engine::Ref<Physicals::MatrixSlot>>> _matrixSlotGrid;
    std::vector<Engine::Ref<Physicals::MatrixElement>> _matrixElementTiles;
    Engine::Weak<Physicals::MatrixElement> _current;
    MatrixPlan _plan;
    float _slotRange = 1.0f;
    float _cellSize = MaxCellSize;
};

/// Matrix match as the registry knows it: a lesson gives it a word matrix.
struct MatrixMatchGame {
    static constexpr auto Type = Orvane::Curriculum::Data::VexelActivityType::MatrixMatch;
    static constexpr int32_t MinimumLearningElements = 4;
    using MainLoop = MatrixMatchActivity;
    using Data = WordMatrixActivityData;
    using LessonData = WordMatrixActivityData;
    /// The run is neither completed nor scored: nothing is registered, and the end is the
    /// thumbs-up and, in the classroom, the offer of another go.
    static constexpr auto Ending = RunEnding::Unmarked;
    static void RegisterDataMakers();
};

} // namespace Client::Activities::DigitalActivities::MatrixMatch
