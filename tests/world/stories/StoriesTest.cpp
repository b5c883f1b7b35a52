/*
 * Checks the story model without playing dialogues: the generated threads, how a point's state
 * changes and moves its thread on, action points, restoring from a store, actor names and coins.
 * Points raise events on themselves and on the registry, and finishing one starts the next in its
 * thread. The registry and its threads are reached through shared accessors, so a test that needs
 * them fresh more than once initialises them again. Tests that install a runtime scope or the
 * child's whereabouts have to remove them before they return.
 */
#include "StoryFixture.h"

#include "world/stories/Actors.h"
#include "world/stories/Awardable.h"
#include "world/stories/NPCDialogue.h"
#include "world/stories/StoryThreadSync.h"

#include "services/accounts/FlagStore.h"
#include "services/accounts/WorldStores.h"

#include "framework/scene/RuntimeScope.h"
#include "framework/scene/Scope.h"

#include "engine/core/Enum.h"

namespace Client::Stories::Testing {

namespace {
// Takes well-formed ids only: the parsed result is dereferenced without a check.
Engine::Guid Id(const char* text) { return *Engine::Guid::Parse(text); }

/// A store that keeps records in memory, as a guest's does.
class MemoryStore : public Tech::Fernwick::IStoryThreadStore {
public:
    MemoryStore() : IStoryThreadStore("MemoryStore") {}
    // There is nothing to fetch, so the routine ends at once.
    Tech::Flow::Routine Initialise() override { co_return; }
    // Stores a record as if an earlier session had left it. The qualified call runs the base
    // class's own StoryPointChanged, which keeps the record for StoryThreads() to return.
    void Put(Engine::Guid thread, Engine::Guid point, StoryState state) {
        Tech::Fernwick::World::StoryThread record;
        record.StoryThreadId = thread;
        record.StoryPointId = point;
        record.State = state;
        IStoryThreadStore::StoryPointChanged(record);
    }
};

class StoriesTest : public StoryFixture {};

/// The world runtime's stand-in: a scope that loads nothing.
class Runtime : public Tech::Vexel::Scope {
protected:
    bool ShouldShowLoadingIcon() const override { return false; }
    void CreatePhysicals() override {}
};
} // namespace

TEST_F(StoriesTest, TheGeneratedThreadsHaveTheirIdentitiesAndCounts) {
    ASSERT_EQ(Registry().All.size(), 2u);
    EXPECT_EQ(Registry().All[0].Get(), &Story());
    EXPECT_EQ(Registry().All[1].Get(), &Registry().DefaultThreads());
    EXPECT_EQ(Story().StoryThreadId, Id("d30a699b-cab5-457e-b5ce-b80d0c217948"));
    EXPECT_EQ(Story().Name, "StuTest");
    EXPECT_TRUE(Registry().DefaultThreads().IsDefaultActorThread);

    auto count = [](const StoryThread& thread, size_t& entries, size_t& responses) {
        // Both counters start from zero on each call, so the same two variables serve for the
        // second thread too.
        entries = responses = 0;
        for (const auto& point : thread.StoryPoints) {
            // Each point has to point back to the thread that lists it.
            EXPECT_EQ(point->Thread(), &thread) << point->Name;
            auto& sequence = dynamic_cast<DialogueSequence&>(*point);
            EXPECT_EQ(sequence.Participants, (std::set<ActorNames>{sequence.Owner, ActorNames::Player}));
            // A failed assertion leaves only this lambda, not the test; the totals compared
            // afterwards would then fall short.
            ASSERT_NE(sequence.GetFirstEntry(), nullptr);
            for (const auto& entry : sequence.Entries) {
                entries++;
                responses += entry->Responses ? entry->Responses->size() : 0;
            }
        }
    };
    size_t entries = 0, responses = 0;
    count(Story(), entries, responses);
    EXPECT_EQ(Story().StoryPoints.size(), 7u);
    EXPECT_EQ(entries, 51u);
    EXPECT_EQ(responses, 38u);
    count(Registry().DefaultThreads(), entries, responses);
    EXPECT_EQ(Registry().DefaultThreads().StoryPoints.size(), 13u);
    EXPECT_EQ(entries, 13u);
    EXPECT_EQ(responses, 23u);

    // The story visits the characters in this order, and Bud greets the child by name.
    std::vector<ActorNames> owners;
    for (const auto& point : Story().StoryPoints)
        owners.push_back(dynamic_cast<DialogueSequence&>(*point).Owner);
    using enum ActorNames;
    EXPECT_EQ(owners, (std::vector<ActorNames>{Bulldog, Squirrel, Otter, Mole, Robot, Bat, Stork}));
    // The raw text keeps the placeholder. This entry has no voice-over key, while the entry after
    // it has one.
    EXPECT_EQ(Story().intro->GetFirstEntry()->RawText, "Hi [PlayerName].");
    EXPECT_FALSE(Story().intro->GetFirstEntry()->VoiceOverSpeechKey.has_value());
    EXPECT_TRUE(Story().intro->GetEntryById(1)->VoiceOverSpeechKey.has_value());
}

TEST_F(StoriesTest, StartAndFinishRaiseTheirEventsInOrderAndTheThreadMovesOn) {
    std::vector<std::string> seen;
    auto& intro = *Story().intro;
    intro.StateChanged.Add([&](StoryPoint&) { seen.push_back("changed"); });
    intro.SyncStateChanged.Add([&](StoryPoint&) { seen.push_back("sync"); });
    // The registry's event covers the points of its threads, so the name is logged to tell them
    // apart.
    Registry().StoryPointStateChanged.Add([&](StoryPoint& p) { seen.push_back("registry " + p.ShortName); });
    intro.Started.Add([&](StoryPoint&) { seen.push_back("started"); });

    Story().Start();
    // A start is announced on the point first, then to sync listeners, then on the registry, and
    // Started comes last. A Started handler can therefore rely on the others having heard of the
    // new state.
    EXPECT_EQ(seen, (std::vector<std::string>{"changed", "sync", "registry intro", "started"}));
    EXPECT_EQ(Story().State(), StoryState::Current);
    ASSERT_NE(intro.Running(), nullptr);
    // Held by reference, so that it can still be examined after Finish has let it go.
    Engine::Ref<Tech::Flow::Transient> running(intro.Running());
    try {
        intro.Start();
        FAIL() << "a second start is refused";
    } catch (const Engine::Error& e) {
        EXPECT_STREQ(e.what(), "Attempted to start intro which is already in the state Current");
    }

    intro.Finish();
    EXPECT_EQ(intro.State(), StoryState::Finished);
    EXPECT_EQ(Story().talkingtosally->State(), StoryState::Current) << "the next point starts within Finish";
    EXPECT_TRUE(running->IsDeleted());
    // Finishing drops the StateChanged handlers but keeps those of the other two events, so a
    // listener that wants StateChanged after a finish has to subscribe again. Finished has a
    // listener although this test added none.
    EXPECT_TRUE(intro.StateChanged.Empty());
    EXPECT_FALSE(intro.SyncStateChanged.Empty());
    EXPECT_FALSE(intro.Finished.Empty());
    EXPECT_THROW(intro.Finish(), Engine::Error);
    // The qualified call gives the base form, thread and point; the sequence's own form is the
    // point's name and its owner.
    EXPECT_EQ(intro.StoryPoint::ToString(), "StuTest.intro");
    EXPECT_EQ(intro.ToString(), "intro - Bulldog");
}

TEST_F(StoriesTest, TheLastPointFinishesTheThreadAndResetStartsItOver) {
    int finished = 0, registryFinished = 0;
    Story().Finished.Add([&] { finished++; });
    Registry().StoryThreadFinished.Add([&](StoryThread&) { registryFinished++; });
    Story().Start();
    // Each Finish makes the next point current, so asking for the current one again each time
    // walks the whole thread. After the seventh there is none left and the thread itself finishes.
    for (size_t i = 0; i < Story().StoryPoints.size(); ++i)
        Story().CurrentStoryPoint()->Finish();
    EXPECT_EQ(Story().State(), StoryState::Finished);
    EXPECT_EQ(finished, 1);
    Story().MoveNext();
    // The last Finish announced the end once and the explicit MoveNext did so again, which makes
    // two.
    EXPECT_EQ(registryFinished, 2) << "each MoveNext past the end announces it again";

    Story().Reset();
    EXPECT_EQ(Story().State(), StoryState::NotStarted);
    EXPECT_EQ(Story().intro->Running(), nullptr);
}

TEST_F(StoriesTest, InitializeSetsTheStateQuietly) {
    auto& point = *Story().intro;
    int sync = 0, registry = 0, progressed = 0;
    point.SyncStateChanged.Add([&](StoryPoint&) { sync++; });
    Registry().StoryPointStateChanged.Add([&](StoryPoint&) { registry++; });
    point.Progressed.Add([&](int32_t value) {
        EXPECT_EQ(value, 0);
        progressed++;
    });
    Story().Start();
    // Starting has raised both events already, so they are counted from here. The progress count
    // is not cleared, and its total of 1 shows that the start raised none.
    sync = registry = 0;
    Engine::Ref<Tech::Flow::Transient> running(point.Running());
    // Setting a state this way ends the running work, tells the registry and reports progress 0,
    // but leaves SyncStateChanged silent. A listener on that event hears of starts and finishes,
    // not of restored states.
    point.Initialize(StoryState::Finished);
    EXPECT_TRUE(running->IsDeleted());
    EXPECT_EQ(sync, 0);
    EXPECT_EQ(registry, 1);
    EXPECT_EQ(progressed, 1);
    point.Initialize(StoryState::Finished);
    EXPECT_EQ(registry, 1) << "no change, no announcement";
}

TEST_F(StoriesTest, DefaultDialoguesStayNotStartedAndComeInTurn) {
    auto& defaults = Registry().DefaultThreads();
    EXPECT_EQ(defaults.State(), StoryState::Current);
    // The everyday thread counts as Current but has no single current point, so asking for one
    // throws instead of returning null.
    EXPECT_THROW(defaults.CurrentStoryPoint(), Engine::Error);

    int started = 0;
    defaults.Sally->Started.Add([&](StoryPoint&) { started++; });
    defaults.Sally->Start();
    // A second start is accepted here, where a story point would throw, because the state stays
    // NotStarted.
    defaults.Sally->Start();
    EXPECT_EQ(started, 2);
    EXPECT_EQ(defaults.Sally->State(), StoryState::NotStarted);

    EXPECT_EQ(StoryThread::GetCurrentDialogueForActor(ActorNames::Squirrel), defaults.Sally.Get());
    // The lookup itself moves the turn on: Sally, Sally2, then Sally again. A caller that only
    // wants to look still uses up a turn. An actor with one dialogue gets it each time, and one
    // with none gets null.
    EXPECT_EQ(StoryThread::GetCurrentDialogueForActor(ActorNames::Squirrel), defaults.Sally2.Get());
    EXPECT_EQ(StoryThread::GetCurrentDialogueForActor(ActorNames::Squirrel), defaults.Sally.Get());
    EXPECT_EQ(StoryThread::GetCurrentDialogueForActor(ActorNames::Bulldog), defaults.Bud.Get());
    EXPECT_EQ(StoryThread::GetCurrentDialogueForActor(ActorNames::Bulldog), defaults.Bud.Get());
    EXPECT_EQ(StoryThread::GetCurrentDialogueForActor(ActorNames::Monkey), nullptr);

    // The owner of the current story point gets that dialogue every time.
    Story().Start();
    // A current story point takes precedence over the everyday dialogues, and repeated lookups do
    // not rotate it.
    EXPECT_EQ(StoryThread::GetCurrentDialogueForActor(ActorNames::Bulldog), Story().intro.Get());
    EXPECT_EQ(StoryThread::GetCurrentDialogueForActor(ActorNames::Bulldog), Story().intro.Get());
}

TEST_F(StoriesTest, ACharactersEverydayDialoguesAreKeptInTheOrderAdded) {
    EXPECT_TRUE(DefaultDialogue::All().empty()) << "nothing fills it by itself";
    auto& defaults = Registry().DefaultThreads();
    Dialogue::NPCDialogue sally;
    sally.AddDialogue(defaults.Sally);
    sally.AddDialogue(defaults.Sally2);
    sally.AddDialogue(defaults.Sally);
    sally.RemoveDialogue(*defaults.Bud); // not held: nothing changes
    // The same sequence may be held twice, since adding does not look for duplicates. Sally,
    // Sally2, Sally becomes Sally2, Sally after one removal.
    ASSERT_EQ(sally.DefaultDialogue.size(), 3u);
    sally.RemoveDialogue(*defaults.Sally);
    ASSERT_EQ(sally.DefaultDialogue.size(), 2u);
    EXPECT_EQ(sally.DefaultDialogue[0], defaults.Sally2) << "only the first of the same sequence goes";
    EXPECT_EQ(sally.DefaultDialogue[1], defaults.Sally);
}

TEST_F(StoriesTest, AnActionPointFinishesWhenTheChildComesWithinItsRadiusInItsArea) {
    auto place = Engine::New<EditorWorldData::RuntimeObjectActionPoint>();
    place->SetPosition({5, 0, 0});
    place->Radius = 2;
    auto point = Engine::New<ActionPoint>(StoryThreadNames::StartActivityStuTest, Engine::Guid::New());
    point->Area = Areas::AreaNames::World;
    point->RuntimeObjectData = place;
    // A single step is enough, so coming within reach finishes the point.
    point->ProgressTarget = 1;
    point->Initialize(StoryState::NotStarted);
    EXPECT_FLOAT_EQ(point->Radius(), 2.0f);

    auto runtime = Engine::New<Runtime>();
    // Changed in place further down; the installed object reads it through a pointer, so each
    // frame sees the latest values.
    std::optional<Whereabouts> child = Whereabouts{Areas::AreaNames::World, {0, 0, 0}};
    struct Scopes : Tech::Vexel::RuntimeScope {
        Tech::Vexel::Scope* scope = nullptr;
        Tech::Vexel::Scope* Current() override { return scope; }
    };
    auto scopes = std::make_shared<Scopes>();
    scopes->scope = runtime.Get();
    Tech::Vexel::RuntimeScope::Install(scopes);
    struct Child : PlayerWhereabouts {
        std::optional<Whereabouts>* child = nullptr;
        std::optional<Whereabouts> Now() override { return *child; }
    };
    auto where = std::make_shared<Child>();
    where->child = &child;
    PlayerWhereabouts::Install(where);
    // The scope and the whereabouts are both installed before the point starts to watch for the
    // child.
    point->Start();
    for (int i = 0; i < 3; ++i)
        Frame();
    // The child is at the origin and the place at x = 5, so the distance of 5 is more than the
    // radius of 2.
    EXPECT_EQ(point->State(), StoryState::Current) << "too far";
    child->Area = Areas::AreaNames::Bedroom;
    child->Position = {5, 0, 1};
    // The distance is now 1, within the radius, so only the area keeps the point from finishing.
    Frame();
    EXPECT_EQ(point->State(), StoryState::Current) << "near, but in another area";
    child->Area = Areas::AreaNames::World;
    Frame();
    EXPECT_EQ(point->State(), StoryState::Finished);

    // Without a placed object of its kind a point reaches the default distance.
    point->RuntimeObjectData = Engine::New<EditorWorldData::RuntimeObject>();
    point->Initialize(StoryState::NotStarted);
    EXPECT_FLOAT_EQ(point->Radius(), ActionPoint::DefaultRadius);
    runtime->Delete();
    Tech::Vexel::RuntimeScope::Install(nullptr);
    // The installed object points at a local of this test, so it must be removed before the test
    // returns.
    PlayerWhereabouts::Install(nullptr);
}

TEST_F(StoriesTest, SavedStatesAreRestoredAndTheStoryResumes) {
    // One starting situation: the points stored as Finished, the one stored as Current, the order
    // they are stored in, and the point expected to be current afterwards.
    struct Case {
        const char* name;
        std::vector<int> finished;
        int current;
        int expectCurrent;
        bool currentFirst = false;
    };
    // Points by index; -1 for none.
    const Case cases[] = {
        {"nothing stored starts the story", {}, -1, 0},
        {"second point current, first finished", {0}, 1, 1},
        {"current stored before finished", {0}, 1, 1, true},
        {"a current point finishes the ones before it", {}, 3, 3},
        {"everything finished starts nothing", {0, 1, 2, 3, 4, 5, 6}, -1, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Sets the threads up again, so that no state is left over from the previous case. Story()
        // is asked anew each time for the same reason, and no reference to it is kept across
        // cases.
        StoryThreads::Initialize();
        MemoryStore store;
        auto id = [&](int i) { return Story().StoryPoints[size_t(i)]->StoryPointId; };
        if (c.currentFirst && c.current >= 0)
            store.Put(Story().StoryThreadId, id(c.current), StoryState::Current);
        for (int i : c.finished)
            store.Put(Story().StoryThreadId, id(i), StoryState::Finished);
        if (!c.currentFirst && c.current >= 0)
            store.Put(Story().StoryThreadId, id(c.current), StoryState::Current);
        // Records of a thread and a point that no longer exist are skipped.
        store.Put(Engine::Guid::New(), id(0), StoryState::Current);
        store.Put(Story().StoryThreadId, Engine::Guid::New(), StoryState::Current);
        // In the first case the thread is known to the store, but with a point that has not been
        // started, so the story still begins at point 0.
        if (c.finished.empty() && c.current < 0)
            store.Put(Story().StoryThreadId, id(6), StoryState::NotStarted);
        size_t before = store.StoryThreads().size();

        StoryThreadSync::Initialize(store);
        if (c.expectCurrent < 0) {
            EXPECT_EQ(Story().State(), StoryState::Finished);
            // A finished story is restored without writing anything.
            EXPECT_EQ(store.StoryThreads().size(), before);
            continue;
        }
        StoryPoint* current = Story().CurrentStoryPoint();
        ASSERT_NE(current, nullptr);
        EXPECT_EQ(current, Story().StoryPoints[size_t(c.expectCurrent)].Get());
        // The restored point is really running and not merely marked as Current.
        EXPECT_NE(current->Running(), nullptr);
        for (int i = 0; i < c.expectCurrent; ++i)
            EXPECT_EQ(Story().StoryPoints[size_t(i)]->State(), StoryState::Finished);
        // Only a real change is written back: a new record when the story began, none on resume.
        EXPECT_EQ(store.StoryThreads().size(), before + (c.current < 0 ? 1 : 0));

        current->Finish();
        const auto& records = store.StoryThreads();
        // A point without a record counts as NotStarted, so a missing write shows up as a wrong
        // state.
        auto find = [&](const Engine::Guid& point) {
            for (const auto& r : records)
                if (r.StoryThreadId == Story().StoryThreadId && r.StoryPointId == point)
                    return r.State;
            return StoryState::NotStarted;
        };
        EXPECT_EQ(find(current->StoryPointId), StoryState::Finished);
        // After the resume, changes are written again: finishing the point stores it and the one
        // that starts after it. The index stays in range, as the largest expected one is 3 of
        // seven points.
        EXPECT_EQ(find(id(c.expectCurrent + 1)), StoryState::Current);
    }
}

TEST_F(StoriesTest, ActorTablesAndNames) {
    EXPECT_EQ(Actors::NameFromString("squirrel"), ActorNames::Squirrel);
    EXPECT_EQ(Actors::NameFromString("SQUIRREL"), ActorNames::Squirrel);
    try {
        // The lookup goes by the actor's enumerated name, in either case, and not by the name
        // shown for the character, so this one throws.
        Actors::NameFromString("Sally");
        FAIL();
    } catch (const Engine::InvalidOperationError& e) {
        EXPECT_STREQ(e.what(), "Sally does not exist!");
    }
    auto students = Actors::NpcStudentNames();
    ASSERT_EQ(students.size(), 17u);
    EXPECT_EQ(students.front(), ActorNames::Alex);
    EXPECT_EQ(students.back(), ActorNames::Jill);
    // The caller gets a copy, so changing it leaves the table as it was.
    students[0] = ActorNames::Mel;
    EXPECT_EQ(Actors::NpcStudentNames().front(), ActorNames::Alex);
    EXPECT_EQ(Actors::CharacterName(ActorNames::Bulldog), "Bud");
}

TEST_F(StoriesTest, GoldIsAddedToTheChildsCoins) {
    using Tech::Fernwick::InGameFlags;
    auto flags = Engine::New<Tech::Fernwick::InGameFlagMemoryStore>();
    // With no coins stored the count starts at 0 and becomes 5; below, 12 becomes 17, so the award
    // adds to the value and does not replace it.
    AwardableGold(5).Award(*flags);
    EXPECT_EQ(flags->GetValue(InGameFlags::Coins, 0), 5) << "an account that never had coins";
    flags->Set(InGameFlags::Coins, 12);
    AwardableGold(5).Award(*flags);
    EXPECT_EQ(flags->GetValue(InGameFlags::Coins, 0), 17);
    // Without a store passed in, the award needs the home account, and throws when there is none.
    EXPECT_THROW(AwardableGold(5).Award(), Engine::InvalidOperationError) << "no home account is started";
    flags->Delete();
}

TEST_F(StoriesTest, ActionPointsFinishAtTheirTarget) {
    auto point = Engine::New<ActionPoint>(StoryThreadNames::StartActivityStuTest, Engine::Guid::New());
    point->Name = "reach the pond";
    point->ProgressTarget = 3;
    // Progress is refused until the point has been started.
    EXPECT_THROW(point->Advance(1), Engine::InvalidOperationError);
    point->Start();
    std::vector<int32_t> progress;
    point->Progressed.Add([&](int32_t value) { progress.push_back(value); });
    point->Advance(1);
    point->Advance(2);
    // Listeners get the running total, not the step: 1, then 1 + 2 = 3. That reaches the target of
    // 3, so the point finishes without a separate call.
    EXPECT_EQ(progress, (std::vector<int32_t>{1, 3}));
    EXPECT_EQ(point->State(), StoryState::Finished);
}

} // namespace Client::Stories::Testing
