#pragma once

#include "activities/GameConfiguration.h"
#include "activities/digital/RoundGame.h"
#include "activities/letscount/LetsCountActivityData.h"
#include "activities/letscount/LetsCountAssetLoader.h"

#include "framework/scene/Physical2D.h"

#include <array>
#include <memory>

namespace Engine {
class Sprite;
}
namespace Client::Layouts::Activities::DigitalActivities::LetsCount {
namespace LetsCountScene {
class LetsCountSceneLayout;
}
namespace Physicals::LetsCountTile {
class LetsCountTileLayout;
}
namespace Physicals::LetsCountButton {
class LetsCountButtonLayout;
}
namespace Physicals::BottomElement {
class BottomElementLayout;
}
namespace Physicals::BottomElementImage {
class BottomElementImageLayout;
}
} // namespace Client::Layouts::Activities::DigitalActivities::LetsCount
namespace Client::Activities::DigitalActivities::LetsCount {

/// The counting board: the coloured top with the number buttons and the counted start, the
/// inset bar below with the counter row and its number.
class LetsCountScene : public Activities2D::ActivityScene2D {
public:
    using Layout = Layouts::Activities::DigitalActivities::LetsCount::LetsCountScene::LetsCountSceneLayout;

    LetsCountScene();
    ~LetsCountScene() override;

    std::optional<Tech::Vexel::Assets::AssetKey> SceneName() const override;
    /// Bound on first use, once the scene has loaded.
    Layout& SceneLayout();

private:
    std::unique_ptr<Layout> _layout;
};

namespace Physicals {

/// One shape of a button, or of the counted start; in random-words mode the word's picture
/// shows over it once its button is revealed.
class LetsCountTile : public Tech::Vexel::CloneableWrapper<LetsCountTile, Tech::Vexel::Physical2D> {
public:
    static constexpr float WordImageScale = 0.6f;

    explicit LetsCountTile(Tech::Vexel::Scope& scope);
    LetsCountTile(const LetsCountTile& other);
    ~LetsCountTile() override;

    std::optional<Tech::Vexel::Assets::AssetKey> MouldKey() const override;
    bool CanvasObject() const override { return true; }
    void SetSprites(Engine::Ref<Engine::Sprite> sprite, Engine::Ref<Engine::Sprite> unitSprite,
                    glm::vec2 cellSize);
    void ShowWordImage();

protected:
    void PostInstantiate() override;

private:
    std::shared_ptr<
        Layouts::Activities::DigitalActivities::LetsCount::Physicals::LetsCountTile::LetsCountTileLayout>
        _layout;
};

/// A number button: a group of shapes that, once pressed, shows the number it counted to.
class LetsCountButton : public Tech::Vexel::CloneableWrapper<LetsCountButton, Tech::Vexel::Physical2D> {
public:
    static constexpr float CircleScale = 0.5f;
    static constexpr float SmallCircleScale = 0.35f;

    LetsCountButton(Tech::Vexel::Scope& scope, LetsCountMode mode, Engine::Ref<LetsCountTile> baseTile);
    LetsCountButton(const LetsCountButton& other);
    ~LetsCountButton() override;

    Engine::Event<> OnClick;
    /// The number it shows and the step of the count that revealed it.
    int32_t Number = 0;
    int32_t Step = 0;
    /// Set by the first press: a revealed button only says its number again.
    bool Revealed = false;

    std::optional<Tech::Vexel::Assets::AssetKey> MouldKey() const override;
    bool CanvasObject() const override { return true; }
    void Initialise(int32_t tileCount, int32_t squareSize, glm::vec2 baseCellSize,
                    Engine::Ref<Engine::Sprite> tileSprite, Engine::Ref<Engine::Sprite> unitSprite);
    void ClickButton(int32_t number, int32_t step);
    const std::vector<Engine::Ref<LetsCountTile>>& Tiles() const noexcept { return _tiles; }
    /// The number its circle shows; empty before the reveal.
    std::string ShownNumber() const;
    void SetRenderersEnabled(bool enabled);

protected:
    void PostInstantiate() override;

private:
    std::shared_ptr<
        Layouts::Activities::DigitalActivities::LetsCount::Physicals::LetsCountButton::LetsCountButtonLayout>
        _layout;
    bool _displayingNumbersContent = true;
    Engine::Ref<LetsCountTile> _baseTile;
    std::vector<Engine::Ref<LetsCountTile>> _tiles;
};

/// One icon of the counter row.
class BottomElementImage : public Tech::Vexel::CloneableWrapper<BottomElementImage, Tech::Vexel::Physical2D> {
public:
    explicit BottomElementImage(Tech::Vexel::Scope& scope);
    BottomElementImage(const BottomElementImage& other);
    ~BottomElementImage() override;

    std::optional<Tech::Vexel::Assets::AssetKey> MouldKey() const override;
    bool CanvasObject() const override { return true; }
    void SetSprite(Engine::Ref<Engine::Sprite> sprite);

protected:
    void PostInstantiate() override;

private:
    std::shared_ptr<Layouts::Activities::DigitalActivities::LetsCount::Physicals::BottomElementImage::
                        BottomElementImageLayout>
        _layout;
};

/// One group of the counter row: as many icons as one press counted.
class BottomElement : public Tech::Vexel::CloneableWrapper<BottomElement, Tech::Vexel::Physical2D> {
public:
    explicit BottomElement(Tech::Vexel::Scope& scope);
    BottomElement(const BottomElement& other);
    ~BottomElement() override;

    std::optional<Tech::Vexel::Assets::AssetKey> MouldKey() const override;
    bool CanvasObject() const override { return true; }
    void Initialise(int32_t spriteCount, glm::vec2 baseCellSize, int32_t squareSize,
                    Engine::Ref<Engine::Sprite> sprite);
    int32_t ImageCount() const noexcept { return static_cast<int32_t>(_images.size()); }

protected:
    void PostInstantiate() override;

private:
    std::shared_ptr<
        Layouts::Activities::DigitalActivities::LetsCount::Physicals::BottomElement::BottomElementLayout>
        _layout;
    Engine::Ref<BottomElementImage> _baseImage;
    std::vector<Engine::Ref<BottomElementImage>> _images;
};

} // namespace Physicals

/// One game of let's count: a button for each number of the count, each holding a step's worth
/// of shapes; every first press on any button reveals the next number on it, says it, shows it
/// in the counter and adds a group of icons to the counter row. Numbers below the start are
/// shown as counted already. It ends once every button is revealed. The count is its one round,
/// and each reveal a right answer to a question of its own; it registers nothing, and its run
/// ends neither completed nor with a result.
class LetsCountMainLoop
    : public Common::RoundGame<LetsCountScene, LetsCountAssetLoader, LetsCountActivityData> {
public:
    explicit LetsCountMainLoop(const ActivityBlueprint& blueprint);
    ~LetsCountMainLoop() override;

    bool CreateActivityCameraAtStart() const override { return false; }
    static std::string GetTitle(LetsCountMode mode);
    std::string GetTitle() const;
    std::string GameTitle() const override { return GetTitle(); }

    /// The number the next reveal shows.
    int32_t CurrentNumber() const;
    /// The step of the count the next reveal makes, from 1: one more than the reveals so far.
    int32_t CurrentStep() const { return AnswerCounts().Right + 1; }
    const LetsCountSetting& Settings() const noexcept { return _settings; }
    const std::vector<Engine::Ref<Physicals::LetsCountButton>>& Buttons() const noexcept {
        return _allButtons;
    }
    int32_t StartingTileCount() const noexcept { return static_cast<int32_t>(_startingTiles.size()); }
    /// The icons of the counter row, element by element.
    std::vector<int32_t> CounterElements() const;
    std::string CounterText() const;
    /// Whether every button has appeared and takes presses.
    bool ButtonsShown() const noexcept { return _buttonsShown; }
    bool Finished() const noexcept { return _finished; }
    /// Counting plain shapes (numbers) or the pictures of a word (random words).
    LetsCountMode Mode() const noexcept { return _mode; }

    static constexpr glm::vec2 StartingCellSize{100, 100};

protected:
    void CreatePhysicals() override;
    Tech::Vexel::Assets::AssetKey ReadyTemplate() const override;
    /// Without its data or its pictures there is no board to count on.
    std::string Refusal() const override;
    RoundPlan DeclarePlan() const override { return {1, 0, 0}; }
    Tech::Flow::Routine LoadRoundContent() override;
    /// The buttons' grid and the board's pictures, before the ready screen.
    void LayOut() override;
    /// The counted start, the counter and the buttons.
    Tech::Flow::Routine BeginPlay() override;
    /// Presses until every button is revealed.
    Tech::Flow::Routine PlayRound(int32_t round) override;
    /// The pause after the last reveal.
    Tech::Flow::Routine EndPlay() override;

private:
    Tech::Flow::Routine ShowStartingTiles();
    Tech::Flow::Routine ShowStartingCounter();
    Tech::Flow::Routine ShowButtons();
    Tech::Flow::Routine AddCounterElement(int32_t count);
    Tech::Flow::Routine ClickButton(Engine::Weak<Physicals::LetsCountButton> button);
    Tech::Flow::Routine PopIn(Engine::SceneObject* node);
    void PlayNumberAudio(int32_t index);
    void SizeCounter();

    LetsCountMode _mode = LetsCountMode::Numbers;
    std::vector<Engine::Ref<Physicals::LetsCountButton>> _allButtons;
    std::vector<Engine::Ref<Physicals::LetsCountTile>> _startingTiles;
    std::vector<Engine::Ref<Physicals::BottomElement>> _counterElements;
    Engine::Ref<Physicals::BottomElement> _bottomElementMaster;
    Engine::Ref<Physicals::LetsCountTile> _baseTile;
    Engine::Ref<Physicals::LetsCountButton> _letsCountButtonMaster;
    WordElement _randomWord;
    Engine::Ref<Engine::Sprite> _unitSprite;
    LetsCountSetting _settings;
    glm::vec2 _counterCellSize{0};
    bool _buttonsShown = false;
    bool _finished = false;
};

/// Let's count as the registry knows it: three words or more, read or heard, that the world
/// does not leave out; a lesson gives its own counting data source. Count them all is the same
/// game: its entry is a second let's-count configuration, which answers LetsCount.
struct LetsCountGame {
    static constexpr auto Type = Orvane::Curriculum::Data::VexelActivityType::LetsCount;
    static constexpr std::array AlsoRegisteredUnder{
        Orvane::Curriculum::Data::VexelActivityType::CountThemAll};
    static constexpr int32_t MinimumLearningElements = 3;
    using MainLoop = LetsCountMainLoop;
    using Data = LetsCountActivityData;
    using LessonData = LetsCountActivityData;
    /// Nothing reaches the learning model, and the end sets neither Completed nor a result.
    static constexpr auto Ending = RunEnding::Unmarked;
    static void RegisterDataMakers();
};

using LetsCountActivityConfiguration = GameConfiguration<LetsCountGame>;

} // namespace Client::Activities::DigitalActivities::LetsCount
