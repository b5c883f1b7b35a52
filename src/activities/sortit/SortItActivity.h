#pragma once

#include "activities/WordListActivityData.h"
#include "activities/activities2d/ActivityMainLoop2D.h"
#include "activities/sortit/SortItColours.h"
#include "activities/sortit/SortItPhysicals.h"
#include "activities/sortit/SortItScene.h"

#include <map>
#include <span>
#include <vector>

namespace Engine {
class SpriteRenderer;
}
namespace Tech::FMOD {
class FMODEvent;
}

namespace Client::Activities::Activities2D::SortIt {

/// The area the pictures start in and how much they may stray from their places.
struct SortingArea {
    float Left = 0, Bottom = 0, Width = 0, Height = 0;
};

/// Sort it: five kids hold buckets of five colours drawn from nine, and twenty pictures, four
/// of each colour, lie below them. The child drags each picture onto the kid with its colour;
/// sorted pictures stack on the kid's head. When all are sorted they vanish in puffs and a
/// praise types itself in rainbow colours; at home the run then ends, in the classroom the
/// replay button starts it again. The board is one question, which every picture let go
/// answers: right where it is sorted, wrong where it slides back.
class SortItActivity : public ActivityMainLoop2D<SortItScene, DummyAssetLoader, WordListActivityData> {
public:
    static constexpr int32_t ColourCount = 5;
    static constexpr int32_t SortableCount = 4;

    explicit SortItActivity(const ActivityBlueprint& blueprint);
    ~SortItActivity() override;

    const std::vector<SortingColour>& Colours() const noexcept { return _colours; }
    const std::vector<Engine::Ref<Sortable>>& Sortables() const noexcept { return _sortables; }
    const std::vector<Engine::Ref<Bucket>>& Buckets() const noexcept { return _buckets; }
    /// The bucket of the colour, where its pictures are dropped.
    glm::vec3 BucketPosition(SortingColour colour) const;
    int32_t SortedCount() const;
    bool Ended() const noexcept { return _ended; }
    EndEffect* Praise() const { return _endEffect.Get(); }
    bool ReplayShown() const;

    /// Rows and columns of start points over the area, the last row taking what is left;
    /// in random order.
    static std::vector<glm::vec3> CalculatePositionsSpaced(int32_t count, const SortingArea& area,
                                                           float randomPositioningValue);
    /// Which of the free start points (a stack, its top last) a picture for that bucket takes:
    /// the one nearest the top that lies out of the bucket's drop distance, the top when none
    /// does. The top row of points reaches up to the buckets, and a picture started within reach
    /// of its own was sorted by a tap that only asked its name.
    static size_t StartPointFor(std::span<const glm::vec3> free, glm::vec3 bucket);

protected:
    void CreatePhysicals() override;
    Tech::Flow::Routine LoadAllContent() override;
    Tech::Flow::Routine RunActivityInternal() override;

private:
    Engine::Ref<Sortable> CreateSortable(Engine::Ref<ColourData> data);
    void InitialisePositions(int32_t count);
    void OnSorted(Sortable& sortable);
    void PositionSortedPhysicals(SortingColour colour);
    Tech::Flow::Routine UserDoesSorting();
    Tech::Flow::Routine UserSortsData(Engine::Ref<ColourData> data);
    Tech::Flow::Routine RunEndSequence();
    Tech::Flow::Routine WriteRewardText();
    Tech::Flow::Routine AskUserIfTheyWantToRestart();

    ColourDataLoader _loader;
    std::vector<SortingColour> _colours;
    std::map<SortingColour, glm::vec3> _kidHeads;
    std::map<SortingColour, Engine::SpriteRenderer*> _kids;
    std::map<SortingColour, std::vector<Engine::Ref<Sortable>>> _sorted;
    Engine::Ref<Sortable> _sortableMaster;
    Engine::Ref<EndEffect> _endEffect;
    std::vector<Engine::Ref<Sortable>> _sortables;
    std::vector<Engine::Ref<ColourData>> _loaded;
    std::vector<Engine::Ref<Bucket>> _buckets;
    Engine::Ref<Tech::FMOD::FMODEvent> _correctSound, _incorrectSound, _endSound;
    std::vector<glm::vec3> _startPositions;
    bool _ended = false;
};

} // namespace Client::Activities::Activities2D::SortIt
