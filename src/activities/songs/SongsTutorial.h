#pragma once

#include "activities/UITutorialSpots.h"
#include "activities/songs/legacy/HelloShow.h"
#include "activities/songs/legacy/SongsDocument.h"
#include "activities/tutorial/MonkeyScriptData.h"
#include "activities/tutorial/TutorialMonkeySequence.h"

#include "engine/core/Ref.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Client::Activities::Songs {

class LegacySongActivityBeat;
class NewSongActivityBeat;
class SongsActivity;

namespace Legacy {
class SelectionUI;
class SongsSequence;
} // namespace Legacy

/// The monkey's help in the songs: the first song a child sings, of whatever kind, is
/// introduced once.
class SongsTutorial : public UITutorialSpots {
public:
    explicit SongsTutorial(SongsActivity& activity);

    /// The monkey's lines of this run so far, in order.
    std::vector<int32_t> LinesSaid;

private:
    Engine::Weak<SongsActivity> _activity;
};

/// The introduction the three kinds of song share: the monkey greets the child as the song
/// starts, speaks when the picture board comes up and again at the first pick, and once the
/// four places are full it shows Play with its hand until Play is pressed. Play pressed
/// earlier cuts it short. The common overlay stays away until the monkey has gone.
class SongsBaseTutorial : public Tutorial::TutorialMonkeySequence {
public:
    SongsBaseTutorial(SongsTutorial& tutorial, SongsActivity& activity);

    bool HideCommonUI() const override { return false; }
    Tech::Flow::Routine Begin() override;
    Tech::Flow::Routine End() override;

    /// Whether Play was pressed before the monkey was done.
    bool IsSkipped() const noexcept { return _isSkipped; }

protected:
    SongsActivity* Game() const { return _activity.Get(); }
    /// What the kind of song needs before the first line.
    virtual void SetUp() {}
    /// Ends once the picture board is up.
    virtual Tech::Flow::Routine WaitForPicker() = 0;
    /// Called as soon as the board is up, before the second line.
    virtual void PickerShown() {}
    /// The board of the song while it exists.
    virtual Legacy::SelectionUI* Picker() const = 0;
    /// The board's Play, or null.
    Engine::SceneObject* PlayButton() const;
    /// Play pressed from now on cuts the introduction short.
    void SkipOnPlay(Legacy::SelectionUI& picker);
    void SkipTheRest() { _isSkipped = true; }

private:
    /// Says one line of the songs' script, keeping it in the tutorial's record.
    Tech::Flow::Routine SayLine(int32_t id);
    /// How many of the board's four places are full; none without a board.
    int ChosenCount() const;
    void RemoveSkipHandler();

    Engine::Weak<SongsActivity> _activity;
    std::shared_ptr<Tutorial::MonkeyScriptData::Lines> _script;
    /// Keeps the common overlay away until the introduction is over, or the tutorial is gone.
    Engine::Ref<Tech::Flow::Transient> _overlayBlocker;
    Engine::Weak<Legacy::SelectionUI> _skipPicker;
    Engine::Subscription _skipHandler;
    bool _isSkipped = false;
};

/// The hello show's introduction: the board is up once the show says so.
class MonkeyIntroducesSongsActivityHello : public SongsBaseTutorial {
public:
    MonkeyIntroducesSongsActivityHello(SongsTutorial& tutorial, SongsActivity& activity,
                                       LegacySongActivityBeat& beat, Legacy::HelloShow& show);

    static bool TryAdd(SongsTutorial& tutorial, SongsActivity& activity);
    /// No song has been introduced to this child yet.
    static bool IsEligible();
    static void SetToDone();
    /// Ends once the show has come to the state or gone past it.
    Tech::Flow::Routine WaitStateUntil(Legacy::HelloShow::ShowState state);

protected:
    Tech::Flow::Routine WaitForPicker() override;
    void PickerShown() override;
    Legacy::SelectionUI* Picker() const override;

private:
    Engine::Weak<LegacySongActivityBeat> _activityBeat;
    Engine::Weak<Legacy::HelloShow> _helloShow;
};

/// A document show's introduction: the board is up once the show has put it on the stage.
class MonkeyIntroducesSongsActivitySequence : public SongsBaseTutorial {
public:
    static constexpr std::string_view SelectionUIKey = "SelectionUI";

    MonkeyIntroducesSongsActivitySequence(SongsTutorial& tutorial, SongsActivity& activity,
                                          LegacySongActivityBeat& beat, Legacy::SongsSequence& show);

    static bool TryAdd(SongsTutorial& tutorial, SongsActivity& activity);
    /// Deleted once the show acts on the named object, with the action and at the time when
    /// they are given.
    Engine::Ref<Tech::Flow::Transient>
    CreateWait(std::string objName, std::optional<Legacy::ActionNodeType> action, std::optional<float> time);

protected:
    void SetUp() override;
    Tech::Flow::Routine WaitForPicker() override;
    void PickerShown() override;
    Legacy::SelectionUI* Picker() const override;

private:
    Tech::Flow::Routine AddPlayButtonListener();

    Engine::Weak<LegacySongActivityBeat> _activityBeat;
    Engine::Weak<Legacy::SongsSequence> _songsSequence;
    Engine::Ref<Tech::Flow::Transient> _waitForSelectionUI;
};

/// A baked song's introduction: the board is up once the song player says so.
class MonkeyIntroducesSongsActivityTimeline : public SongsBaseTutorial {
public:
    MonkeyIntroducesSongsActivityTimeline(SongsTutorial& tutorial, SongsActivity& activity,
                                          NewSongActivityBeat& beat);

    static bool TryAdd(SongsTutorial& tutorial, SongsActivity& activity);
    Engine::Ref<Tech::Flow::Transient> CreateWaitForSelectionUI();

protected:
    void SetUp() override;
    Tech::Flow::Routine WaitForPicker() override;
    Legacy::SelectionUI* Picker() const override;

private:
    Engine::Weak<NewSongActivityBeat> _activityBeat;
    Engine::Ref<Tech::Flow::Transient> _waitForSelectionUIShowsUp;
};

} // namespace Client::Activities::Songs
