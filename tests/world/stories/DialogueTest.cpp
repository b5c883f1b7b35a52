/*
 * Drives dialogues through the manager as a player would and checks the events, lines and story
 * states that come out. The fixture logs the manager's events in order; when answers are offered
 * it keeps the list and the two futures that the walk waits on. Continuing and answering both
 * settle first, running frames until the walk wants input, then act and run another frame so that
 * the effect can be seen. A finished dialogue keeps its scope for a while, so a test that runs
 * another one waits for the scope to go first.
 */
#include "StoryFixture.h"

#include "world/stories/NpcResponses.h"

#include "engine/render/Texture.h"

#include "assets/Stories.h"
#include "assets/World.h"

namespace Client::Stories::Testing {

namespace {
using Dialogue::DialogueEntry;
using Dialogue::DialogueResponse;
using Dialogue::ResponseFuture;
using Dialogue::ResponseList;
using Dialogue::ScopedDialogue;

/// Records the manager's events and answers for the child: each offered list is kept with its
/// futures.
class DialogueTest : public StoryFixture {
protected:
    // The handlers stay subscribed for the whole test. A test that runs a second dialogue clears
    // Seen in between, or the new events would be appended to the old ones.
    void SetUp() override {
        StoryFixture::SetUp();
        auto& m = Manager();
        m.OnDialogueStart.Add([this](DialogueSequence&) { Seen.push_back("start"); });
        m.OnDialogueStarted.Add([this](DialogueSequence&) { Seen.push_back("started"); });
        m.OnDialogueEntryStarted.Add([this](DialogueSequence&, DialogueEntry& e) {
            Seen.push_back("entry " + std::to_string(e.Id));
            // The formatted text is kept, not the raw one, so the lines can be compared with
            // placeholders already replaced.
            Lines.push_back(e.FormattedText);
        });
        m.OnDialogueResultRequested.Add([this](const ResponseList& offered,
                                               const Engine::Ref<ResponseFuture>& picked,
                                               const Engine::Ref<ResponseFuture>& processed) {
            Seen.push_back("answers " + std::to_string(offered.size()));
            Offered = offered;
            Picked = picked;
            Processed = processed;
        });
        m.OnDialogueResultSelected.Add(
            [this](DialogueResponse& r) { Seen.push_back("answer " + std::to_string(r.Id)); });
        m.OnDialogueFinished.Add([this](DialogueSequence&) {
            Seen.push_back("finished");
            // By the time the finish is announced the manager no longer counts the dialogue as in
            // progress, even though its scope may still exist.
            EXPECT_FALSE(Manager().DialogueInProgress());
        });
        m.OnDialogueReset.Add([this](DialogueSequence&) { Seen.push_back("reset"); });
    }

    /// Runs frames until the walk waits for the box or offers answers.
    void Settle() {
        // Picked keeps pointing at the last question after it was answered, so IsDeleted tells a
        // pending question from an old one. A missing scope also ends the wait, which lets callers
        // fail on their own check instead of on a timeout.
        ASSERT_TRUE(FramesUntil([&] {
            auto* scope = Manager().Dialogue();
            return !scope || scope->IsWaitingForContinue() || (Picked && !Picked->IsDeleted());
        }));
    }
    // One press of the box. A plain line takes two of these before the walk leaves it, and a line
    // with answers takes one before they are offered.
    void Continue() {
        Settle();
        ASSERT_NE(Manager().Dialogue(), nullptr);
        Manager().Dialogue()->Continue();
        Frame();
    }
    // Answers in two steps, because the walk waits on two futures: first the one for the choice,
    // then, a frame later, the one that says the choice has been processed. An index past the
    // offered answers throws from at().
    void Answer(size_t index) {
        Settle();
        ASSERT_TRUE(Picked && !Picked->IsDeleted());
        // Held in a local, since the handler overwrites Offered when another question comes up.
        auto response = Offered.at(index);
        Picked->Set(response);
        Frame();
        Processed->Set(response);
        Frame();
    }
    void WaitGone() {
        ASSERT_TRUE(FramesUntil([&] { return Manager().Dialogue() == nullptr; }));
    }

    std::vector<std::string> Seen;
    std::vector<std::string> Lines;
    ResponseList Offered;
    Engine::Ref<ResponseFuture> Picked, Processed;
};

// Builds a sequence that is not taken from the registry. Each call makes a new id, and the entries
// keep the order they are given in, which need not be the order of their ids.
Engine::Ref<DialogueSequence> Sequence(std::vector<std::shared_ptr<DialogueEntry>> entries) {
    auto sequence = Engine::New<DialogueSequence>(std::nullopt, Engine::Guid::New());
    sequence->ShortName = "test";
    sequence->Entries = std::move(entries);
    return sequence;
}

// Builds an entry that leads on to the given id. With -1 there is no next line: the dialogue ends
// there, or the entry's answers are offered if it has some.
std::shared_ptr<DialogueEntry> Line(int id, int next, const char* text) {
    auto e = std::make_shared<DialogueEntry>();
    e->Id = id;
    e->NextId = next;
    e->RawText = text;
    return e;
}
} // namespace

TEST_F(DialogueTest, AQuickDialogueNeedsTwoContinues) {
    Manager().RunQuickDialogue("Hi", std::nullopt, ActorNames::Otter, ActorNames::Player);
    ASSERT_TRUE(Manager().DialogueInProgress());
    // Held across frames, so held by reference: the manager lets it go once it has finished.
    Engine::Ref<DialogueSequence> current(Manager().Current());
    EXPECT_EQ(current->Thread(), nullptr);
    EXPECT_EQ(current->Entries.at(0)->Actor, ActorNames::Otter);
    Continue();
    // The first press leaves the walk on entry 0 and adds no event; the second one moves past it
    // and ends the dialogue.
    EXPECT_EQ(Seen, (std::vector<std::string>{"start", "started", "entry 0"}));
    Continue();
    EXPECT_EQ(Seen.back(), "finished");
    // The finished quick dialogue is back at NotStarted, unlike a story point, which stays
    // Finished.
    EXPECT_EQ(current->State(), StoryState::NotStarted);
    WaitGone();
}

TEST_F(DialogueTest, BudsIntroGreetsTheChildByNameAndStartsSally) {
    PlayerName = "Mia";
    StoryThreadStarter::Start(Registry().All, {});
    auto* dialogue = StoryThread::GetCurrentDialogueForActor(ActorNames::Bulldog);
    ASSERT_EQ(dialogue, Story().intro.Get());
    // The sequence run is the one the lookup by actor has just returned, so the walk below
    // advances the real story thread.
    Manager().RunDialogue(Story().intro);
    // Lines lead on with two presses; a question waits for the answer only.
    Continue();
    Continue(); // 0 -> 1
    Continue();
    Continue(); // 1 -> 2
    Continue();
    Answer(1); // 2 -> 3
    Continue();
    Answer(0); // 3 -> 4
    Continue();
    Continue(); // 4 -> 5
    Continue();
    Answer(0); // 5 -> 6
    // Three plain lines are left from entry 6 on, at two presses each. With the six lines of
    // entries 0 to 5 that makes the nine counted below.
    for (int i = 0; i < 3; ++i) {
        Continue();
        Continue();
    }
    WaitGone();
    ASSERT_FALSE(Lines.empty());
    EXPECT_EQ(Lines.front(), "Hi Mia.");
    EXPECT_EQ(Lines.back(), "Bye bye!");
    EXPECT_EQ(Lines.size(), 9u);
    EXPECT_EQ(Seen.back(), "finished");
    EXPECT_EQ(Story().intro->State(), StoryState::Finished);
    // Finishing the dialogue has also moved the thread on, so the next character's lookup already
    // returns the following story point.
    EXPECT_EQ(Story().CurrentStoryPoint(), Story().talkingtosally.Get());
    EXPECT_EQ(StoryThread::GetCurrentDialogueForActor(ActorNames::Squirrel), Story().talkingtosally.Get());
}

TEST_F(DialogueTest, ResetNodesAndAnswersThatEndTheDialogue) {
    auto first = Line(0, 1, "Shall we?");
    // Replaces the 1 passed to Line. An entry with a next line goes straight on to it and does not
    // offer its answers, so the question needs -1.
    first->NextId = -1;
    auto yes = std::make_shared<DialogueResponse>();
    yes->Id = 0;
    yes->NextId = -1;
    yes->DontRevertCameraOnExit = true;
    auto again = std::make_shared<DialogueResponse>();
    again->Id = 1;
    // This answer leads to entry 1, the reset node, while the other one ends the dialogue with -1.
    again->NextId = 1;
    first->Responses = ResponseList{yes, again};
    auto resetLine = Line(1, 2, "Let's start again.");
    resetLine->ResetNode = true;
    auto sequence = Sequence({first, resetLine});

    Manager().RunDialogue(sequence);
    Continue();
    Answer(0);
    EXPECT_EQ(Seen.back(), "finished");
    // The flag on the chosen answer is carried over to the sequence, where it turns the camera's
    // return off.
    EXPECT_FALSE(sequence->RevertDefaultCameraOnDialogueFinished);
    WaitGone();

    Seen.clear();
    Manager().RunDialogue(sequence);
    Continue();
    Answer(1);
    // One press is enough here, where a plain line takes two. The reset node's link to entry 2 is
    // not followed: the dialogue finishes and then announces the reset.
    Continue();
    EXPECT_EQ(Seen, (std::vector<std::string>{"start", "started", "entry 0", "answers 2", "answer 1",
                                              "entry 1", "finished", "reset"}));
    WaitGone();
}

TEST_F(DialogueTest, ASequenceWithoutEntriesEndsAtOnceAndLinksPastTheEndStopIt) {
    // With no entry to show, the start events and the finish are still raised, so listeners that
    // pair them stay balanced.
    Manager().RunDialogue(Sequence({}));
    ASSERT_TRUE(FramesUntil([&] { return !Manager().DialogueInProgress(); }));
    EXPECT_EQ(Seen, (std::vector<std::string>{"start", "started", "finished"}));
    WaitGone();

    Seen.clear();
    // The sequence has no entry 7, so the link finds nothing and the walk ends there. The answers
    // are added to show that the link still takes precedence over them.
    auto withResponses = Line(0, 7, "This leads nowhere.");
    withResponses->Responses = ResponseList{std::make_shared<DialogueResponse>()};
    Manager().RunDialogue(Sequence({withResponses}));
    Continue();
    Continue();
    EXPECT_EQ(Seen, (std::vector<std::string>{"start", "started", "entry 0", "finished"}))
        << "an entry with a next line never offers its answers";
    WaitGone();
}

TEST_F(DialogueTest, ASecondDialogueIsRefusedAndLeavesTheManagerUsable) {
    Manager().RunQuickDialogue("One", std::nullopt, ActorNames::Mole, ActorNames::Player);
    try {
        Manager().RunQuickDialogue("Two", std::nullopt, ActorNames::Bat, ActorNames::Player);
        FAIL();
    } catch (const Engine::Error& e) {
        // Only the beginning is compared, which names the running dialogue; what follows about the
        // refused one is left open.
        EXPECT_TRUE(std::string(e.what()).starts_with("Dialogue already running. Current:  - Mole new:"))
            << e.what();
    }
    // Asked for once the dialogue has finished but while its scope is still there (the box
    // slides out then): refused, and the manager stays idle.
    bool refused = false;
    Manager().OnDialogueFinished.Add([&](DialogueSequence&) {
        ASSERT_NE(Manager().Dialogue(), nullptr);
        // DialogueInProgress is already false at this moment, so it is not enough to ask before
        // starting a dialogue. CanRunDialogue also takes the remaining scope into account.
        EXPECT_FALSE(Manager().CanRunDialogue()) << "what asks first is told to wait";
        try {
            Manager().RunQuickDialogue("Two", std::nullopt, ActorNames::Bat, ActorNames::Player);
        } catch (const Engine::Error& e) {
            refused = std::string(e.what()) == "There should not already be a dialogue scope active";
        }
        EXPECT_FALSE(Manager().DialogueInProgress()) << "a refusal changes nothing";
    });
    Continue();
    Continue();
    EXPECT_TRUE(refused);
    WaitGone();
    EXPECT_TRUE(Manager().CanRunDialogue());
    Manager().RunQuickDialogue("Two", std::nullopt, ActorNames::Bat, ActorNames::Player);
    EXPECT_TRUE(Manager().DialogueInProgress());
    // Ends the dialogue without any presses, and one frame later its scope is gone as well.
    Manager().Dialogue()->ForceQuit(false);
    Frame();
    EXPECT_EQ(Manager().Dialogue(), nullptr);
}

TEST_F(DialogueTest, ForceQuitFinishesStoryPointsButNotDefaultDialogues) {
    Manager().RunDialogue(Registry().DefaultThreads().Bud);
    Settle();
    Manager().Dialogue()->ForceQuit(true);
    EXPECT_EQ(Seen.back(), "finished");
    EXPECT_EQ(Registry().DefaultThreads().Bud->State(), StoryState::NotStarted);
    // Gives the scope of the dialogue just quit a frame to go; the next RunDialogue would be
    // refused while it is there.
    Frame();

    // Makes the intro the thread's current point before it is run.
    Story().Start();
    Manager().RunDialogue(Story().intro);
    Settle();
    Manager().Dialogue()->ForceQuit(true);
    EXPECT_EQ(Story().intro->State(), StoryState::Finished);
    Frame();
    EXPECT_EQ(Manager().Dialogue(), nullptr);
}

TEST_F(DialogueTest, AnswerPicturesLoadIntoTheDialoguesScope) {
    auto entry = Line(0, -1, "Pick one.");
    auto smile = std::make_shared<DialogueResponse>();
    smile->ResponseIconKey = Tech::Vexel::Assets::AssetKey(Client::Assets::World::UI_::EmojiIcons::Smile);
    auto plain = std::make_shared<DialogueResponse>();
    entry->Responses = ResponseList{smile, plain};
    Manager().RunDialogue(Sequence({entry}));
    Continue();
    // The press only completes the line; the answers come up some frames later, and the pictures
    // are looked at once they are offered.
    Settle();
    auto* scope = Manager().Dialogue();
    ASSERT_NE(scope, nullptr);
    // The icon is held by the dialogue's own scope, and TryGetResponseIcon looks it up there. An
    // answer without a key gives null and no error.
    ASSERT_TRUE(scope->Assets.Contains(*smile->ResponseIconKey));
    EXPECT_NE(smile->TryGetResponseIcon(*scope), nullptr);
    EXPECT_EQ(plain->TryGetResponseIcon(*scope), nullptr);
    Answer(1);
    WaitGone();
    EXPECT_TRUE(Errors.empty()) << Errors.front();
}

TEST_F(DialogueTest, NodesCopyAndPrintAsAuthored) {
    auto entry = Line(3, 4, "");
    entry->Actor = ActorNames::Robot;
    entry->ActorAnimation = "Wave";
    auto response = std::make_shared<DialogueResponse>();
    response->RawText = "Yes";
    response->NextId = 4;
    entry->Responses = ResponseList{response};
    // The copy takes over the link and the target word data but not the animation, and its actor
    // is Mole although the source has Robot. The answers are copied one by one, so changing one in
    // the copy leaves the source alone.
    DialogueEntry copy(*entry);
    EXPECT_EQ(copy.NextId, 4);
    EXPECT_EQ(copy.Actor, ActorNames::Mole);
    EXPECT_FALSE(copy.ActorAnimation.has_value());
    ASSERT_TRUE(copy.Responses);
    EXPECT_NE(copy.Responses->at(0).get(), response.get());
    EXPECT_EQ(copy.TargetWordData, entry->TargetWordData);
    EXPECT_EQ(entry->ToString(), "3: New Line");
    EXPECT_EQ(response->ToString(), "\"Yes\" goto: 4");
    EXPECT_EQ(Dialogue::DialogueNode().NextId, 0);
    EXPECT_EQ(DialogueEntry().NextId, -1);
    EXPECT_FALSE(DialogueEntry().HasVoiceOver());

    auto sequence = Sequence({Line(1, -1, "a"), Line(0, -1, "b")});
    // Entry 0 is the first although it is stored second: the id decides, not the position. An
    // entry marked as StartEntry takes precedence over that, as the end of this test shows.
    EXPECT_EQ(sequence->GetFirstEntry()->RawText, "b");
    // The id -1 marks the end of a walk and finds no entry.
    EXPECT_EQ(sequence->GetEntryById(-1), nullptr);
    sequence->Entries[0]->StartEntry = true;
    EXPECT_EQ(sequence->GetFirstEntry()->RawText, "a");
}

TEST_F(DialogueTest, QuickResponsesGreetTheChild) {
    auto a = NpcResponses::GenerateQuickDialogue(ActorNames::Bulldog);
    auto b = NpcResponses::GenerateQuickDialogue(ActorNames::Bulldog);
    // Each call generates a new dialogue with its own id, even for the same actor.
    EXPECT_NE(a->StoryPointId, b->StoryPointId);
    // The name is already in the raw text here, while the intro keeps a placeholder in its raw
    // text that is replaced later.
    EXPECT_EQ(a->Entries.at(0)->RawText, "Hello, Sam.");
    EXPECT_EQ(a->Thread(), nullptr);
    EXPECT_FALSE(NpcResponses::HasChunkSpecificDialogue(ActorNames::Player));
    // An empty choice is an error and not a null result.
    EXPECT_THROW(NpcResponses::GetRandomData({}), Engine::Error);
}

} // namespace Client::Stories::Testing
