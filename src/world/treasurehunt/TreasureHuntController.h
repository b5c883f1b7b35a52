#pragma once

#include "world/treasurehunt/TreasureHunt.h"
#include "world/treasurehunt/TreasureHuntData.h"

#include "services/accounts/FlagStore.h"
#include "world/data/AreaNames.h"

#include "framework/general/Seam.h"

#include <functional>
#include <optional>
#include <vector>

namespace Client::Areas {
class Area;
} // namespace Client::Areas

namespace Client::TreasureHunt {

using Areas::AreaNames;

/// What the hunt reads of the account, the course and the calendar. The null form is the
/// application's own: the signed-in account's flags, the course progression's current level
/// and the device's local day; a test or the driver installs its own.
class TreasureHuntSources : public Tech::General::Seam<TreasureHuntSources> {
public:
    virtual Engine::Ref<Tech::Fernwick::IInGameFlagStore> Flags();
    /// The words of the current level.
    virtual std::vector<Engine::Ref<Orvane::Curriculum::Data::Objects::CurriculumWord>> LevelWords();
    /// Today's day of the year (1 to 366).
    virtual int32_t DayOfTheYear();
};

/// The letters lying in the world that are not yet in the chest, for the developer menu.
class TreasureHuntDebug : public Engine::Object {
public:
    std::vector<Engine::Ref<HuntLetter>> CollectableLetters;

    /// Has the running hunt pick up and submit the first lying letter at once.
    void CollectLetter();
    /// Forgets the stored hunt; a new one is drawn at the next start of the app.
    void ResetHuntData();
};

/// Chooses the day's hunt (word, area, chest place), keeps it in the account's flags so that a
/// later run of the same day resumes it, and runs it while the child is in its area.
class TreasureHuntController : public Engine::Object {
public:
    static constexpr int MaxWordLength = TreasureHuntData::MaxLetters;
    static constexpr auto WordStartingIndex = Tech::Fernwick::InGameFlags::TH_WordChar1;
    static constexpr auto SubmittedStartingIndex = Tech::Fernwick::InGameFlags::TH_SubmittedChar1;

    /// Creates the controller once. Every later call, at each entry into the world, forgets the
    /// previous account's hunt and listens to the current area manager again, so a restart
    /// gets its own hunt.
    static void Initialize();
    static TreasureHuntController* Instance();
    /// Forgets the controller (tests and a full teardown).
    static void Deinitialise();

    Engine::Ref<TreasureHuntDebug> Debug;
    Engine::Ref<TreasureHunt> CurrentHunt;
    static constexpr const char* CurrentDataName() { return "_currentData"; }
    const Engine::Ref<TreasureHuntData>& CurrentData() const { return _currentData; }
    std::optional<AreaNames> AreaForHunt() const { return _areaForHunt; }

    void SaveSubmittedLetter(int index);
    void SetSavedPositionIndex(int32_t index);
    static Engine::Ref<Tech::Fernwick::IInGameFlagStore> FlagStore();
    /// An area of that kind, with its hunt data, was entered; the first entry of a run
    /// chooses the day's hunt.
    void EnteredArea(AreaNames area, Engine::Ref<AreaData::ITreasureHuntAreaData> huntData);
    /// Any area left stops the running hunt; the day's data stays.
    void LeftArea();

private:
    void Reset();
    void InitializeHunt();
    /// The stored hunt of today, with the word to look for when there is one.
    std::pair<Engine::Ref<TreasureHuntData>, std::optional<std::u32string>> Resume();
    void OnAreaEntered(Areas::Area& area);
    void OnAreaExited(Areas::Area& area);
    void StopHunt();

    std::vector<AreaNames> _cachedAreas;
    Engine::Ref<TreasureHuntData> _currentData;
    std::optional<AreaNames> _areaForHunt;
    int32_t _areaIndex = -1;
    bool _canHunt = false;
    bool _needToUpdateServer = true;
    bool _initializedHunt = false;
    Engine::Subscription _abandoned;
};

} // namespace Client::TreasureHunt
