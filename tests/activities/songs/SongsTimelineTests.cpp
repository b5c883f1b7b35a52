/*
 * Drives a SongsTimeline frame by frame without any sound and records which groups fire and when.
 * Build hands the timeline a factory whose actions append to FiredGroups, Marker plays the part of
 * the music entering a section, and Play steps the flow while keeping its own clock in _elapsed.
 * Build has to come first in each test, since Marker and TearDown use the timeline without
 * checking it.
 */
#include "activities/songs/legacy/SongsTimeline.h"

#include "framework/flow/Flow.h"

#include "engine/core/Errors.h"

#include <gtest/gtest.h>

using namespace Client::Activities::Songs::Legacy;

namespace {

struct Fired {
    std::string Group;
    float SectionTime;
};

SequenceGroup Group(std::string name, std::string section, float time, bool repeat = false,
                    std::string script = "") {
    SequenceGroup group;
    group.Id = Engine::Guid::New();
    group.Name = std::move(name);
    group.Section = std::move(section);
    group.Timeline = time;
    group.Repeat = repeat;
    group.Script = std::move(script);
    SequenceNode node;
    // A fresh id for each node lets the fixture find the group's name from the node alone.
    node.Id = Engine::Guid::New();
    node.GroupId = group.Id;
    node.Action.Type = ActionNodeType::SetBool;
    group.Nodes.push_back(node);
    return group;
}

/// A timeline over groups whose one action records the group's name and the section's time.
class SongsTimelineTest : public testing::Test {
protected:
    void Build(std::vector<SequenceGroup> groups) {
        Sequence sequence;
        sequence.Groups = std::move(groups);
        // Filled before the timeline exists, because its factory looks names up with at, which
        // throws for an unknown id.
        for (const auto& group : sequence.Groups)
            _names[group.Nodes[0].Id] = group.Name;
        _timeline = Engine::New<SongsTimeline>(sequence, _variables, [this](const SequenceNode& node) {
            return std::function<void()>(
                [this, name = _names.at(node.Id)] { FiredGroups.push_back({name, _elapsed / 1000.0f}); });
        });
    }
    /// Frames of 1/60 s from the section's start until `seconds` have passed.
    void Play(float seconds) {
        // Times are in milliseconds; the 0.01 margin keeps float rounding from adding a frame, so
        // one second is 60 steps. The clock advances after the step, so an action run in the first
        // frame records 0.
        for (float until = _elapsed + seconds * 1000.0f; _elapsed < until - 0.01f;) {
            Tech::Flow::Transient::StepAll();
            _elapsed += Tech::Flow::Transient::DeltaTimeMS;
        }
    }
    void Marker(const std::string& raw) {
        _timeline->OnSectionChanged(raw);
        _elapsed = 0;
    }
    void SetUp() override { Tech::Flow::Transient::DeltaTimeMS = 1000.0f / 60.0f; }
    void TearDown() override {
        _timeline->Delete();
        Engine::Object::FreePending();
    }

    // Shared with the timeline, so a value the test changes later is what the scripts read.
    std::shared_ptr<VariableTable> _variables =
        std::make_shared<VariableTable>(VariableTable{{"item0", std::string()}, {"ChosenBool", false}});
    std::map<Engine::Guid, std::string> _names;
    Engine::Ref<SongsTimeline> _timeline;
    float _elapsed = 0;
    std::vector<Fired> FiredGroups;
};

} // namespace

TEST_F(SongsTimelineTest, GroupsFireAsTheSectionClockPassesTheirSecondsAndSixtieths) {
    // The digits after the point count sixtieths: 1.5 is one second and 50 sixtieths, or 1.833 s,
    // while 1.7 is due at about 2.0 s, not at 1 plus 70/60. The late group is listed before the
    // soon one to show that time goes before document order.
    Build({Group("start", "Marker_Verse_1", 0), Group("late", "Marker_Verse_1", 1.7f),
           Group("soon", "Marker_Verse_1", 1.5f), Group("same", "Marker_Verse_1", 1.5f),
           Group("elsewhere", "Marker_Chorus", 0)});
    Play(2);
    EXPECT_TRUE(FiredGroups.empty()) << "nothing fires before the first marker";
    Marker("Verse 1");
    EXPECT_EQ(_timeline->CurrentSection(), "Marker_Verse_1");
    Play(3);
    ASSERT_EQ(FiredGroups.size(), 4u);
    EXPECT_EQ(FiredGroups[0].Group, "start");
    EXPECT_NEAR(FiredGroups[0].SectionTime, 0.0f, 0.001f) << "in the marker's own frame";
    EXPECT_EQ(FiredGroups[1].Group, "soon");
    EXPECT_NEAR(FiredGroups[1].SectionTime, 1.833f, 0.02f);
    EXPECT_EQ(FiredGroups[2].Group, "same") << "due together, they run in document order";
    EXPECT_EQ(FiredGroups[3].Group, "late");
    EXPECT_NEAR(FiredGroups[3].SectionTime, 2.0f, 0.02f);
}

TEST_F(SongsTimelineTest, ASectionEnteredAgainRunsOnlyItsRepeatGroupsAndAFalseScriptUsesUpItsTurn) {
    Build({Group("once", "Marker_Interaction", 0), Group("again", "Marker_Interaction", 0.3f, true),
           Group("chosen", "Marker_Interaction", 0.3f, true, "item0 != \"\" ChosenBool = true;")});
    Marker("Interaction");
    Play(1);
    // These are "once" and "again"; "chosen" is due at 30 sixtieths too, but item0 is still empty,
    // so its condition is false.
    EXPECT_EQ(FiredGroups.size(), 2u);
    (*_variables)["item0"] = std::string("Cow");
    Play(1);
    EXPECT_EQ(FiredGroups.size(), 2u) << "a group whose script ended false waits for its section again";
    Marker("Other");
    Play(1);
    EXPECT_EQ(FiredGroups.size(), 2u);
    Marker("Interaction");
    Play(1);
    ASSERT_EQ(FiredGroups.size(), 4u);
    EXPECT_EQ(FiredGroups[2].Group, "again");
    EXPECT_EQ(FiredGroups[3].Group, "chosen");
    // The recording actions never touch the table, so this true comes from the script's own
    // assignment.
    EXPECT_EQ(_variables->at("ChosenBool"), VariableValue(true));
}

TEST_F(SongsTimelineTest, AScriptThatDoesNotParseIsReported) {
    Build({Group("broken", "Marker_Intro", 0, false, "x is 5")});
    // This stays outside the try, so the error has to come from the step that runs the script, not
    // from the section change.
    Marker("Intro");
    try {
        Tech::Flow::Transient::StepAll();
        ADD_FAILURE() << "the script ran";
    } catch (const Engine::InvalidOperationError& e) {
        EXPECT_STREQ(e.what(), "Invalid mini script: No operation is given!");
    }
}
