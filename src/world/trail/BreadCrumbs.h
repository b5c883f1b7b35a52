#pragma once

#include "world/data/AreaNames.h"
#include "world/trail/BreadCrumbPhysical.h"

#include "framework/flow/Flow.h"

#include "engine/core/Color.h"
#include "engine/navigation/NavMesh.h"

#include <glm/vec3.hpp>

#include <array>
#include <functional>
#include <set>
#include <typeindex>
#include <vector>

namespace Engine {
class SceneObject;
class Sprite;
namespace Sound {
class AudioClip;
}
} // namespace Engine

namespace Tech::Vexel {
class Screen;
}

namespace Client::Areas {
class Area;
}

namespace Client::Physicals {
class NPCConfiguration;
class Player;
} // namespace Client::Physicals

namespace Client {

/// The trail of crumbs that leads the child in the open world, from the avatar to the next
/// goal: the character whose dialogue the story waits for, else one of the area's games. Crumbs
/// grow in one after another, vanish as the avatar walks over them and are laid again when it
/// strays or the goal moves; some carry the letters and the picture of a word and sound them
/// when picked up. One trail exists per avatar.
class BreadCrumbs : public Tech::Flow::Service {
public:
    using CrumbType = BreadCrumbPhysical::CrumbType;

    struct Crumb {
        Engine::Ref<BreadCrumbPhysical> Physical;
        Engine::Color Color{1, 1, 1, 1};
        int32_t Number = 0;
        Engine::Ref<Engine::Sound::AudioClip> AudioClip;
        glm::vec3 Position{0.0f};
        float ScaleSpeed = 0;
        /// 1 is full size; 0 or less is not drawn, and a negative size is a delay before it shows.
        float Size = 0;
        std::string Text;
        CrumbType Type = CrumbType::Undefined;

        bool IsVisible() const noexcept { return Size >= 1; }
    };
    using CrumbRef = std::shared_ptr<Crumb>;

    /// The word a trail spells: its text, its phonics (written letters and the identifier of each
    /// sound), its picture and its spoken form.
    struct TrailWord {
        std::string Text;
        std::string Id;
        std::vector<std::pair<std::string, std::string>> Phonics;
    };

    static inline float Spacing = 0.5f;
    static inline float GrowSpeed = 2.0f;
    static inline float GrowOffset = 0.5f;
    static inline float WaitTime = 0.0f;
    static inline float JoinPathDistThreshold = 4.0f;
    static inline float HeightOffset = 0.2f;
    static inline float LetterHeightOffset = 0.1f;
    static constexpr float CollectDistance = 0.5f;
    static constexpr float PickUpScaleSpeedMultiplier = 6.0f;
    static constexpr int32_t LetterFrequency = 5;
    static constexpr int32_t RecentTargetedPositionTrackingLength = 7;

    explicit BreadCrumbs(Physicals::Player& owner);
    ~BreadCrumbs() override;

    /// Replaces the current trail with one for this avatar, deleted with it.
    static Engine::Ref<BreadCrumbs> Create(Physicals::Player& player);
    static BreadCrumbs* Instance();
    /// Has every new avatar's controller make its trail; start-up calls it once.
    static void Install();

    std::vector<CrumbRef> VisibleCrumbs;
    std::vector<Engine::Ref<Tech::Flow::Transient>> VisibleBlockers;
    bool HasPhonics = false;

    /// Throws the trail away and lays a new one at the next step, choosing the goal again.
    void ForceNewPath();
    /// Where the trail leads, snapped to the walkable ground.
    glm::vec3 CalculateDestination();
    /// Whether there is anything to lead to: the character the story waits for, or a launcher
    /// of the area. Without either no trail is laid.
    bool HasDestination() const;
    /// Off hides the trail until it is switched on again.
    void SetActive(bool active);
    void Step() override;

    /// Which word the trail spells in an area: asked of the learning model by default. Empty
    /// means no word, so no trail in that area.
    static std::function<std::optional<TrailWord>()>& WordSource();
    /// How a word's picture, spoken form and phonics sounds are found; by default from the
    /// curriculum's asset map.
    static std::function<Engine::Ref<Engine::Sprite>(const TrailWord&)>& PictureSource();
    static std::function<Engine::Ref<Engine::Sound::AudioClip>(const TrailWord&)>& SpokenWordSource();
    static std::function<Engine::Ref<Engine::Sound::AudioClip>(const std::string& phonemeId)>&
    PhonemeSource();
    /// Whether a phoneme has sounds in the curriculum's asset map.
    static std::function<bool(const std::string& phonemeId)>& PhonemeKnown();
    /// The screens that hide the trail while they are open (the intro, choosing boy or girl,
    /// area transitions), and those that hide it while they are on top (loading, the sticker
    /// book, the learning journey); the screens register themselves.
    static std::vector<std::type_index>& BlockingScreenTypes();
    static std::vector<std::type_index>& HidingTopScreenTypes();
    /// Whether the hat reward is running, and the transient that ends with it; registered by
    /// the rewards.
    static std::function<Engine::Ref<Tech::Flow::Transient>()>& RunningHatReward();

    // What the trail holds, for the world tutorial and the tests.
    const std::vector<CrumbRef>& FinalCrumbs() const noexcept { return _finalCrumbs; }
    const std::vector<CrumbRef>& DeadCrumbs() const noexcept { return _deadCrumbs; }
    /// How many crumbs of each kind the child picked up by walking over them.
    int32_t PickedUp(CrumbType type) const noexcept { return _pickedUp[static_cast<size_t>(type)]; }
    bool IsLoaded() const noexcept { return _isLoaded; }
    bool InValidArea() const noexcept { return _inValidArea; }
    const std::set<Areas::AreaNames>& ValidAreas() const noexcept { return _validAreas; }
    glm::vec3 CurrentDestination() const noexcept { return _currentDestination; }
    int32_t NextPhonicIndex() const noexcept { return _nextPhonicIndex; }
    const std::optional<TrailWord>& CurriculumWord() const noexcept { return _curriculumWord; }
    Tech::Flow::Transient* StepBlocker() const;
    static const std::vector<glm::vec3>& RecentTargetedPositions() { return _recentTargetedPositions; }
    static bool TargetedActivityLauncherActive() { return _targetedActivityLauncherActive; }

    /// The crumbs' places along a path's corners, from its end back to its start, every
    /// `Spacing`, stopping short of `origin` on each segment (the rule of laying a trail).
    static std::vector<glm::vec3> PointsAlong(const std::vector<glm::vec3>& corners, glm::vec3 origin,
                                              bool stopNearOrigin);
    /// Marks the crumbs just laid with the word's picture and letters (see the placement rule).
    void PlaceWordContent(const std::vector<CrumbRef>& newCrumbs, bool joinMode);
    /// The placement rule: a word of P sounds is spelled in groups of P + 1 marked crumbs, every
    /// `LetterFrequency` crumbs, so that the marked crumb nearest the avatar (the last laid) is
    /// the first letter; each group starts with the picture. Nothing is marked on fewer crumbs
    /// than one group. `nextPhonicIndex` runs down from the last sound and wraps.
    static void MarkWord(const std::vector<CrumbRef>& laid, const TrailWord& word,
                         const std::vector<Engine::Ref<Engine::Sound::AudioClip>>& phonemeClips,
                         const Engine::Ref<Engine::Sound::AudioClip>& wordClip, int32_t& nextPhonicIndex);
    /// The next letter to give, counted from the letters still on the trail.
    void RecalculateNextLetterInMessage();
    /// Chooses a launcher place to lead to among these, not one of the recent ones (static
    /// state shared by every trail).
    static void ChooseLauncherTarget(const std::vector<glm::vec3>& launcherPositions);
    static void ResetTargets();
    /// Whether a world point lies inside the canvas widened or narrowed by a share of the
    /// screen's height.
    static bool IsInsideCanvas(glm::vec3 point, float borderFraction);
    /// Gives a crumb list directly (tests).
    void SetWord(std::optional<TrailWord> word, std::vector<Engine::Ref<Engine::Sound::AudioClip>> clips,
                 bool hasPhonics);

protected:
    void OnConstructed() override;

private:
    Tech::Flow::Routine LoadPhysical();
    Tech::Flow::Routine LoadCurriculumWordAssets(Areas::AreaNames area);
    void OnAreaEntered(Areas::Area& area);
    void OnScreenPushed(Tech::Vexel::Screen& screen);
    void TrackBlockingScreen(Tech::Vexel::Screen& screen);

    bool NewPath();
    void LayCrumbs(glm::vec3 origin, bool joinMode);
    void UpdateDeadCrumbs();
    void DrawCrumb(Crumb& crumb);
    void CollectCrumb(const CrumbRef& crumb, bool withSound);
    void CollectFrom(size_t index);
    void ReturnPhysical(Crumb& crumb);
    Engine::Ref<BreadCrumbPhysical> TakePhysical();
    void ClearFinalCrumbs();
    void MovingDestinationCheck();
    void PlayPhonemeFor(const Crumb& crumb);
    int AreaMask() const;
    float TrailLength() const;

    // Target and visibility.
    void DetermineQuestCharacter();
    glm::vec3 CharacterDestination();
    void ChooseLauncherTargetForCurrentArea();
    Engine::Ref<Tech::Flow::Transient> VisibilityBlocker();
    void StoryCheck();

    static inline std::vector<glm::vec3> _recentTargetedPositions;
    static inline bool _targetedActivityLauncherActive = false;

    Engine::Ref<Engine::SceneObject> _breadCrumbParentRef;
    Engine::Weak<Engine::SceneObject> _breadCrumbParent;
    std::vector<CrumbRef> _deadCrumbs;
    std::vector<CrumbRef> _finalCrumbs;
    Engine::Ref<Engine::NavMeshPath> _joiningPath;
    Engine::Ref<Engine::NavMeshPath> _newFullPath;
    Engine::Weak<Physicals::Player> _owner;
    Engine::Ref<BreadCrumbPhysical> _physicalMaster;
    std::set<Areas::AreaNames> _validAreas;
    std::vector<Engine::Weak<Tech::Vexel::Screen>> _blockingScreens;
    CrumbRef _closestLetterCrumbToPlayer;
    glm::vec3 _currentDestination{0.0f};
    std::optional<TrailWord> _curriculumWord;
    Engine::Ref<Engine::Sprite> _wordPicture;
    Engine::Ref<Engine::Sound::AudioClip> _wordClip;
    bool _wordAssetsLoaded = false;
    std::vector<Engine::Ref<Engine::Sound::AudioClip>> _phonemeAudioClips;
    glm::vec3 _firstOnScreenPoint{0.0f};
    bool _forceNewPath = false;
    std::vector<Engine::Ref<BreadCrumbPhysical>> _freePhysicals;
    bool _inValidArea = false;
    bool _isLoaded = false;
    Engine::Ref<Engine::NavMeshPath> _lastCalculatedPath;
    bool _needNewPath = true;
    glm::vec3 _newDestination{0.0f};
    double _nextPathTime = 0;
    int32_t _nextPhonicIndex = -1;
    int32_t _numBreadcrumbsInDesiredPath = 0;
    bool _anyDotVisible = false;
    glm::vec3 _lastPoint{0.0f};
    bool _lastOnScreen = false;
    Engine::Ref<Physicals::NPCConfiguration> _questNpcConfiguration;
    Engine::Weak<Tech::Flow::Transient> _stepBlocker;
    Engine::Ref<Tech::Flow::Transient> _disabled;
    Engine::Ref<Tech::Flow::Coroutine> _wordRoutine;
    std::array<int32_t, 4> _pickedUp{};
};

} // namespace Client
