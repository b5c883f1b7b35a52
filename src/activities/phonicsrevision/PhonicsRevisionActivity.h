#pragma once

#include "activities/GameConfiguration.h"
#include "activities/PhonicsWordListActivityData.h"
#include "activities/PhonicsWordListAssetLoader.h"
#include "activities/activities2d/ActivityMainLoop2D.h"
#include "activities/activities2d/ActivityScene2D.h"
#include "activities/phonicsrevision/PhonicsRevisionCard.h"

#include <glm/vec3.hpp>

#include <memory>
#include <vector>

namespace Client::Layouts::Activities::PhonicsRevision::PhonicsRevisionScene {
class PhonicsRevisionSceneLayout;
}

namespace Client::Activities::Activities2D::PhonicsRevision {

/// The board of phonics revision: a background and the row the cards stand in.
class PhonicsRevisionScene : public ActivityScene2D {
public:
    using Layout = Layouts::Activities::PhonicsRevision::PhonicsRevisionScene::PhonicsRevisionSceneLayout;

    PhonicsRevisionScene();
    ~PhonicsRevisionScene() override;

    std::optional<Tech::Vexel::Assets::AssetKey> SceneName() const override;
    bool ShouldShowLoadingIcon() const override { return false; }
    /// Bound on first use, once the scene has loaded.
    Layout& SceneLayout();

private:
    std::unique_ptr<Layout> _layout;
};

/// Phonics revision: up to four word cards of a phonics list in a row, for a class to revise
/// with. Each shows its word with the grapheme coloured, the grapheme and a picture, and says
/// the word and its sound when tapped. There is no goal and no score: the board stays until
/// the run is ended from outside.
class PhonicsRevisionActivity : public ActivityMainLoop2D<PhonicsRevisionScene, PhonicsWordListAssetLoader,
                                                          PhonicsWordListActivityData> {
public:
    static constexpr const char* LogPrefix = "#PhonicsRevision#[PhonicsRevision]";
    static constexpr int32_t MaximumWordsToShow = 4;
    /// The row the cards are spread across, in canvas units, and its height over the centre.
    static constexpr float RowWidth = 1450.0f;
    static constexpr float RowHeight = 50.0f;

    explicit PhonicsRevisionActivity(const ActivityBlueprint& blueprint);
    ~PhonicsRevisionActivity() override;

    bool CreateActivityCameraAtStart() const override { return false; }
    /// The board appears whole, with no loading icon over it.
    bool ShouldShowLoadingIcon() const override { return false; }

    /// The card playback now running; a tapped card deletes it and puts its own in its place.
    Engine::Ref<Tech::Flow::Transient> CurrentPlay;

    /// Card `index` (from 1) of `count` stands here, on a row centred on the board.
    static glm::vec3 CardPosition(int32_t index, int32_t count);

    const std::vector<PhonicsWordListActivityData::WordWithPhonic>& WordsWithPhonics() const noexcept {
        return _wordsWithPhonics;
    }
    const std::vector<Engine::Ref<PhonicsRevisionCard>>& Cards() const noexcept { return _cards; }
    /// The cards are laid out and take taps.
    bool BoardReady() const noexcept { return _boardReady; }

protected:
    void CreatePhysicals() override;
    Tech::Flow::Routine LoadAllContent() override;
    Tech::Flow::Routine RunActivityInternal() override;

private:
    void CreateCards();

    std::vector<PhonicsWordListActivityData::WordWithPhonic> _wordsWithPhonics;
    Engine::Ref<PhonicsRevisionCard> _cardMaster;
    std::vector<Engine::Ref<PhonicsRevisionCard>> _cards;
    bool _boardReady = false;
};

/// Phonics revision as the registry knows it: four words or more that the world does not
/// leave out; a lesson gives its own phonics word list. It registers no results.
struct PhonicsRevisionGame {
    static constexpr auto Type = Orvane::Curriculum::Data::VexelActivityType::PhonicsRevision;
    static constexpr int32_t MinimumLearningElements = 4;
    using MainLoop = PhonicsRevisionActivity;
    using Data = PhonicsWordListActivityData;
    static Engine::Ref<Entities::ActivityLauncher::RequirementCollection> Requirements();
};

} // namespace Client::Activities::Activities2D::PhonicsRevision
