/*
 * Runs the reward sequences and the reward screens against in-memory stores and callback-driven
 * parts of the game. The fixture installs those parts as the seams the reward code calls through,
 * and a test then steers a run by setting callbacks on them and reads the outcome from the flag
 * store, the sticker book or the last reward. The first tests call the sequences directly or
 * through a scripted activity; the later ones mount real assets, put screens on a canvas and step
 * frames. Seams, managers and the canvas are shared by the whole process, so teardown has to undo
 * them.
 */
#include "AnimationTables.h"
#include "activities/TestActivity.h"
#include "learning/LearningFixtures.h"
#include "support/content/TestContent.h"
#include "support/content/TestMappings.h"

#include "rewards/ActivityRewards.h"
#include "rewards/CoinRewardScreen.h"
#include "rewards/EndGameRewardSequenceManager.h"
#include "rewards/GrowthMindsetSequence.h"
#include "rewards/PlayerStickerTracker.h"
#include "rewards/RewardCoinsOrItemSequence.h"
#include "rewards/RewardScreens.h"
#include "rewards/RewardServices.h"
#include "rewards/RewardStickerSequence.h"
#include "rewards/StickerRewardScreen.h"

#include "learning/LearningElementResultRegistrar.h"

#include "framework/general/Rand.h"

#include "audio/FMODEventDict.h"

#include "app/services/AssetMappings.h"
#include "assets/AssetKeys.h"

#include "engine/animation/Animator.h"
#include "engine/assets/AssetStore.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIComponents.h"
#include "engine/ui/UIText.h"

using namespace ActivityTests;
using namespace Client::Rewards;
using Tech::Fernwick::InGameFlags;

namespace {
// A sticker book with nothing to load: Initialise ends at once, and what a test saves stays in the
// base class's entries.
class MemoryStickers : public Tech::Fernwick::IStickerbookEntryStore {
public:
    MemoryStickers() : IStickerbookEntryStore("MemoryStickers") {}
    Tech::Flow::Routine Initialise() override { co_return; }
};

/// A model over three words, whose registrar the runs answer through.
struct Words {
    // The lookup below finds these words by the same short names, so words["cat"] gives the
    // element made here for cat.
    Ref<LearningTests::ListModel> model = New<LearningTests::ListModel>(
        std::vector<Orvane::Curriculum::Data::Objects::ProgressionElementRef>{
            LearningTests::Word("cat"), LearningTests::Word("dog"), LearningTests::Word("pig")},
        New<LearningTests::RecordingStore>());
    LearningElementRef operator[](const char* id) const {
        return model->GetLearningElementRetriever().Get(Orvane::Curriculum::Data::DocumentID(id),
                                                        LearningTests::Read);
    }
    // Tests call this more than once in a run and count on getting the model's one registrar, so
    // that answers reach the monitoring started on it.
    Ref<GameWorld::Learning::Core::Services::LearningElementResultRegistrar> Registrar() const {
        return model->GetResultRegistrar();
    }
};

/// The rewards' seams as each test fills them in; what a test leaves empty is the null form's.
struct Stores : RewardStores {
    Ref<Tech::Fernwick::IInGameFlagStore> flags;
    std::function<Ref<Tech::Fernwick::IStickerbookEntryStore>()> stickers;
    Ref<Tech::Fernwick::IInGameFlagStore> Flags() override { return flags; }
    Ref<Tech::Fernwick::IStickerbookEntryStore> Stickers() override {
        // Calling an empty std::function throws std::bad_function_call, so the callback is tested
        // first. The overrides in the structs below do the same.
        return stickers ? stickers() : nullptr;
    }
};
struct Outfits : RewardOutfits {
    std::function<std::vector<std::string>()> toBuy;
    std::function<void(const std::string&)> give;
    std::function<std::string(const std::string&)> picture;
    std::vector<std::string> ItemsToBuy() override { return toBuy ? toBuy() : std::vector<std::string>(); }
    void Give(const std::string& item) override {
        if (give)
            give(item);
    }
    std::string Picture(const std::string& item) override { return picture ? picture(item) : std::string(); }
};
struct Screens : RewardScreens {
    std::function<Ref<Tech::Flow::Transient>(bool)> growthMindset;
    std::function<Ref<Tech::Flow::Transient>(const StickerReward&)> stickers;
    Ref<Tech::Flow::Transient> PresentGrowthMindset(bool effort) override {
        return growthMindset ? growthMindset(effort) : nullptr;
    }
    Ref<Tech::Flow::Transient> PresentStickers(const StickerReward& reward) override {
        return stickers ? stickers(reward) : nullptr;
    }
};
struct OverlayPart : RewardOverlay {
    std::function<Engine::SceneObject*()> counter;
    std::function<void()> handedOut, closed;
    std::function<std::optional<glm::vec3>()> book;
    std::function<Ref<Tech::Flow::Transient>()> takeIn;
    void CoinHandedOut() override {
        if (handedOut)
            handedOut();
    }
    Engine::SceneObject* CoinCounter() override { return counter ? counter() : nullptr; }
    void CoinRewardClosed() override {
        if (closed)
            closed();
    }
    std::optional<glm::vec3> ShowStickerBook() override { return book ? book() : std::nullopt; }
    Ref<Tech::Flow::Transient> TakeIntoStickerBook() override { return takeIn ? takeIn() : nullptr; }
};
struct WorldPart : RewardWorld {
    std::function<bool()> free;
    // With no callback set the world counts as free, so only a test that wants to hold something
    // back has to set one.
    bool IsFree() override { return !free || free(); }
};

// Installs the seams before a test body runs and takes them out afterwards. The parts are held by
// shared pointer, so a test can set a callback on stores, outfits, screens, overlay or world after
// SetUp and the installed object has it.
class RewardFixture : public SequenceFixture {
protected:
    void SetUp() override {
        SequenceFixture::SetUp();
        flags = New<Tech::Fernwick::InGameFlagMemoryStore>();
        stickers = New<MemoryStickers>();
        stores->flags = flags;
        // A callback rather than a fixed store, so the book is looked up at the time of the call
        // and a test can swap in another one midway.
        stores->stickers = [this] { return Ref<Tech::Fernwick::IStickerbookEntryStore>(stickers); };
        RewardStores::Install(stores);
        RewardOutfits::Install(outfits);
        RewardScreens::Install(screens);
        RewardOverlay::Install(overlay);
        RewardWorld::Install(world);
    }
    void TearDown() override {
        // The callbacks capture locals of the test body by reference, and those are gone by now.
        // The seams are therefore reset before the base fixture shuts down, so that nothing there
        // can reach them.
        ResetRewardSeams();
        SequenceFixture::TearDown();
    }
    Ref<Tech::Fernwick::InGameFlagMemoryStore> flags;
    Ref<MemoryStickers> stickers;
    std::shared_ptr<Stores> stores = std::make_shared<Stores>();
    std::shared_ptr<Outfits> outfits = std::make_shared<Outfits>();
    std::shared_ptr<Screens> screens = std::make_shared<Screens>();
    std::shared_ptr<OverlayPart> overlay = std::make_shared<OverlayPart>();
    std::shared_ptr<WorldPart> world = std::make_shared<WorldPart>();
};
} // namespace

TEST_F(RewardFixture, TheGrowthMindsetTurnComesEveryThirdOrFourthActivity) {
    int shown = 0;
    screens->growthMindset = [&](bool) {
        ++shown;
        // The callback has to hand back something for the turn it was asked to show; a transient
        // that is already deleted leaves nothing running between the calls.
        return Tech::Flow::Transient::DeletedTransient();
    };
    std::vector<int> due;
    for (int activity = 0; activity < 40; ++activity)
        if (GrowthMindsetSequence::TryRun(false))
            due.push_back(activity);
    EXPECT_EQ(flags->GetValue(InGameFlags::GrowthMindset_HitCount, 0), 40);
    // With the first turn at activity 0 and the widest gap of four, turns fall at 0, 4, 8 and so
    // on up to 36, which makes ten in 40 activities. Gaps of three would give fourteen.
    ASSERT_GE(due.size(), 10u);
    EXPECT_EQ(due.front(), 0);
    for (size_t i = 1; i < due.size(); ++i)
        EXPECT_TRUE(due[i] - due[i - 1] == 3 || due[i] - due[i - 1] == 4) << due[i];
    EXPECT_EQ(shown, static_cast<int>(due.size()));

    // A due count that fell behind is moved three past the count, with no turn now.
    flags->Set(InGameFlags::GrowthMindset_HitCount, 10);
    // The stored trigger 2 is behind the count 10, so the call moves it to 10 + 3 = 13. The sum
    // starts from the count as set above, not from the count after this call.
    flags->Set(InGameFlags::GrowthMindset_NextTrigger, 2);
    EXPECT_FALSE(GrowthMindsetSequence::TryRun(false));
    EXPECT_EQ(flags->GetValue(InGameFlags::GrowthMindset_NextTrigger, 0), 13);
}

TEST_F(RewardFixture, RightAnswersBecomeStickerPointsAndAStickerIsEarnedAtThree) {
    auto owner = New<Tech::Flow::Transient>("run");
    Words words;
    auto registrar = words.Registrar();
    // Monitoring is tied to the life of owner: the points collected from here on are dropped when
    // owner is deleted at the end of the test.
    RewardStickerSequence::StartMonitoringNewStickerPoints(*owner, registrar);
    auto cat = words["cat"], dog = words["dog"];
    // Four answers give cat three points: the wrong one adds nothing and takes nothing away.
    for (bool right : {true, false, true, true})
        registrar->RegisterResult(cat, right);
    registrar->RegisterResult(dog, true);
    EXPECT_EQ(RewardStickerSequence::NewStickerPoints(),
              (std::vector<std::pair<std::string, int32_t>>{{"cat", 3}, {"dog", 1}}));

    std::vector<std::string> presented;
    screens->stickers = [&](const StickerReward& reward) {
        // Copied out so that it can be compared after the call. That later comparison also proves
        // the callback ran, which the expectation inside it cannot do by itself.
        presented = reward.Earned;
        EXPECT_TRUE(reward.LevelledUp.empty());
        return Tech::Flow::Transient::DeletedTransient();
    };
    EXPECT_TRUE(RewardStickerSequence::TryRun());
    EXPECT_EQ(presented, (std::vector<std::string>{"cat"}));
    // Both words are written to the book although only cat reached three points. Dog's single
    // point is kept as progress, so a later run can build on it.
    ASSERT_EQ(stickers->StickerbookEntries().size(), 2u);
    EXPECT_EQ(stickers->StickerbookEntries()[1].Progression, 1);
    EXPECT_TRUE(RewardStickerSequence::NewStickerPoints().empty());
    // Nothing collected since: nothing to show.
    EXPECT_FALSE(RewardStickerSequence::TryRun());

    // The table is forgotten with the run, and later answers no longer count.
    registrar->RegisterResult(dog, true);
    // Dog has one uncollected point at this moment, so the last check covers two things: that
    // point is dropped with the owner, and the answer after it is not recorded.
    owner->Delete();
    registrar->RegisterResult(dog, true);
    EXPECT_TRUE(RewardStickerSequence::NewStickerPoints().empty());
}

TEST_F(RewardFixture, AStickerTheChildHasGoesUpALevelEachTimeItsPointsReachTheThresholdAgain) {
    Words words;
    auto registrar = words.Registrar();
    std::vector<StickerReward> presented;
    screens->stickers = [&](const StickerReward& reward) {
        presented.push_back(reward);
        return Tech::Flow::Transient::DeletedTransient();
    };
    using Stickers = std::vector<std::string>;
    struct Case {
        const char* what;
        std::vector<std::pair<const char*, int>> rightAnswers;
        Stickers earned, levelledUp;
    };
    // The book starts with cat earned (3 points) and dog one point short of its second level.
    stickers->Save({"cat", 3});
    // Five points are level 5 / 3 = 1, so the single right answer in the first case takes dog to 6
    // and level 2.
    stickers->Save({"dog", 5});
    // The cases share one book and must stay in this order, as each starts from the points the one
    // before left. Cat goes 3, 6, 8, 9 and pig goes 0, 3, 12. Pig's last step crosses levels 2, 3
    // and 4 in one run and is still listed once.
    for (const auto& c :
         {Case{"cat to 6, dog to 6, pig to 3", {{"cat", 3}, {"dog", 1}, {"pig", 3}}, {"pig"}, {"cat", "dog"}},
          Case{"cat to 8: still level two", {{"cat", 2}}, {}, {}},
          Case{"cat to 9: level three", {{"cat", 1}}, {}, {"cat"}},
          Case{"pig to 12 at once: one level-up", {{"pig", 9}}, {}, {"pig"}}}) {
        SCOPED_TRACE(c.what);
        presented.clear();
        // A new owner for each case, deleted at the end of the loop body, so that the monitoring
        // of one case is over before the next begins and no answer is counted twice.
        auto owner = New<Tech::Flow::Transient>("run");
        RewardStickerSequence::StartMonitoringNewStickerPoints(*owner, registrar);
        for (const auto& [word, times] : c.rightAnswers)
            for (int i = 0; i < times; ++i)
                registrar->RegisterResult(words[word], true);
        const bool shown = RewardStickerSequence::TryRun() != nullptr;
        EXPECT_EQ(RewardStickerSequence::LastEarned(), c.earned);
        EXPECT_EQ(RewardStickerSequence::LastLevelledUp(), c.levelledUp);
        EXPECT_EQ(shown, !c.earned.empty() || !c.levelledUp.empty());
        // An assertion rather than an expectation, because the lines below index presented[0].
        ASSERT_EQ(presented.size(), shown ? 1u : 0u);
        if (shown) {
            EXPECT_EQ(presented[0].Earned, c.earned);
            EXPECT_EQ(presented[0].LevelledUp, c.levelledUp);
        }
        owner->Delete();
    }
    // A level is the points divided by three with the remainder dropped: 0 and 2 give 0, and 12
    // gives 4.
    EXPECT_EQ(RewardStickerSequence::LevelOf(0), 0);
    EXPECT_EQ(RewardStickerSequence::LevelOf(2), 0);
    EXPECT_EQ(RewardStickerSequence::LevelOf(12), 4);
}

TEST_F(RewardFixture, CoinsAreCountedInAndTheMysteryBoxComesOnlyForPerfectRunsWithItemsLeft) {
    // With no coin amount there is no reward at all, not even for a perfect run, and the coin flag
    // is left alone.
    EXPECT_FALSE(RewardCoinsOrItemSequence::TryRun(std::nullopt, true));
    EXPECT_EQ(flags->GetValue(InGameFlags::Coins, 0), 0);

    RewardCoinsOrItemSequence::TryRun(4, false);
    EXPECT_EQ(flags->GetValue(InGameFlags::Coins, 0), 4);
    EXPECT_FALSE(RewardCoinsOrItemSequence::LastReward().MysteryItem);

    std::vector<std::string> given;
    outfits->toBuy = [] { return std::vector<std::string>{"RedCap"}; };
    outfits->give = [&](const std::string& item) { given.push_back(item); };
    int boxes = 0;
    // At a chance of about one in five, 500 perfect runs give about 100 boxes with a standard
    // deviation near 9. The bounds 60 and 140 lie more than four deviations out, so a fair draw
    // hardly ever misses them.
    for (int i = 0; i < 500; ++i) {
        RewardCoinsOrItemSequence::TryRun(2, true);
        boxes += RewardCoinsOrItemSequence::LastReward().MysteryItem ? 1 : 0;
        RewardCoinsOrItemSequence::TryRun(2, false);
        EXPECT_FALSE(RewardCoinsOrItemSequence::LastReward().MysteryItem);
    }
    EXPECT_GT(boxes, 60);
    EXPECT_LT(boxes, 140);
    // An item is given exactly once for each box, and not at all for a run without one.
    EXPECT_EQ(static_cast<int>(given.size()), boxes);
    // Each turn of the loop pays 2 + 2 coins, so 500 turns add 2000 to the 4 from before. A box
    // comes on top of the coins and does not replace them.
    EXPECT_EQ(flags->GetValue(InGameFlags::Coins, 0), 4 + 2000);

    // With nothing left to buy, a perfect run gets coins alone. Fifty runs without a box would
    // happen by luck about once in 70,000 tries at one in five, so passing means the empty list
    // was respected.
    outfits->toBuy = [] { return std::vector<std::string>{}; };
    for (int i = 0; i < 50; ++i) {
        RewardCoinsOrItemSequence::TryRun(1, true);
        EXPECT_FALSE(RewardCoinsOrItemSequence::LastReward().MysteryItem);
    }
}

// A test decides the box's draw as it supplies the seed: for the next perfect run alone, and the
// draw is still taken, so whatever the run draws next is what it would have drawn.
TEST_F(RewardFixture, ADecidedBoxDrawHoldsForTheNextPerfectRunOnlyAndTakesItsDrawAllTheSame) {
    outfits->toBuy = [] { return std::vector<std::string>{"RedCap"}; };
    outfits->give = [](const std::string&) {};
    for (bool box : {true, false}) {
        // Decided before an imperfect run on purpose: that run must neither use the decision up
        // nor move the generator.
        RewardCoinsOrItemSequence::DecideNextBoxDraw(box);
        // A run with a wrong answer draws nothing and leaves the decision for the next.
        RewardCoinsOrItemSequence::TryRun(2, false);
        EXPECT_FALSE(RewardCoinsOrItemSequence::LastReward().MysteryItem);
        // auto makes a copy, so drawing from expected does not move the shared generator. The copy
        // repeats what the perfect run should draw: one double for the box and, if there is a box,
        // one pick from the list of one item.
        auto expected = Tech::General::Rand::Generator();
        expected.NextDouble();
        if (box)
            expected.Below(1);
        RewardCoinsOrItemSequence::TryRun(2, true);
        EXPECT_EQ(RewardCoinsOrItemSequence::LastReward().MysteryItem.has_value(), box);
        // Equal bits mean the run took exactly the draws repeated on the copy. One draw more or
        // fewer would leave the two generators at different points.
        EXPECT_EQ(Tech::General::Rand::Generator().NextBits(), expected.NextBits()) << "box " << box;
    }
    // Then the draws are the seed's again: about one perfect run in five.
    int boxes = 0;
    // About 40 boxes are expected in 200 perfect runs, with a deviation near 6, so the wide bounds
    // show that the last decision, no box, no longer holds without failing on chance.
    for (int i = 0; i < 200; ++i) {
        RewardCoinsOrItemSequence::TryRun(1, true);
        boxes += RewardCoinsOrItemSequence::LastReward().MysteryItem ? 1 : 0;
    }
    EXPECT_GT(boxes, 15);
    EXPECT_LT(boxes, 70);
}

TEST_F(RewardFixture, ACompletedHomeRunPaysACoinPerRightAnswerAndAQuitRunPaysNothing) {
    Home();
    InstallActivityRewards();
    // Has to follow InstallActivityRewards, so that the test's screens are the ones in force.
    // Their callbacks are unset and return null, so no reward screen opens during the run.
    RewardScreens::Install(screens); // the screens have tests of their own
    // Cat and pig are answered right and dog wrong, which gives two coins and two entries in the
    // book.
    Script.Answers = {true, false, true};
    Words words;
    auto registrar = words.Registrar();
    auto data = New<QuizData>();
    data->Elements = {words["cat"], words["dog"], words["pig"]};
    auto sequence = New<ActivitySequence>(New<QuizConfiguration>(Script), data, nullptr, registrar);
    sequence->StartWhenReady();
    RunOut();
    EXPECT_EQ(flags->GetValue(InGameFlags::Coins, 0), 2);
    // The two right answers were sticker points, added to the book at the end of the run.
    EXPECT_EQ(stickers->StickerbookEntries().size(), 2u);
    EXPECT_EQ(flags->GetValue(InGameFlags::GrowthMindset_HitCount, 0), 1);

    // The second run uses the same script, data and registrar, so quitting is what sets it apart.
    // Coins and hit count must stay at 2 and 1.
    auto quitter = New<ActivitySequence>(New<QuizConfiguration>(Script), data, nullptr, registrar);
    quitter->StartWhenReady();
    for (int i = 0; i < 8; ++i)
        Frame();
    quitter->Quit();
    RunOut();
    EXPECT_EQ(flags->GetValue(InGameFlags::Coins, 0), 2);
    EXPECT_EQ(flags->GetValue(InGameFlags::GrowthMindset_HitCount, 0), 1);
}

namespace {
/// The reward screens' fixture: the baked assets and a canvas to put them on.
class RewardScreenFixture : public RewardFixture {
protected:
    void SetUp() override {
        RewardFixture::SetUp();
        Client::Testing::MountTestAssets();
        Engine::UI::RegisterComponents();
        // The coins' faces and the stickers animate by clips of their own models, and carry
        // their sound tables.
        Engine::RenderAssets::Register();
        Engine::Animation::RegisterComponentKinds();
        // Registered before any screen is shown, since the models loaded for the screens carry
        // these components; a later test looks for the sound table on the box.
        Client::FMOD::RegisterAnimationTables();
        Client::Testing::InstallAssetMappings();
        canvas = Engine::SceneObject::Create("Canvas");
        // Puts what the screens place on a canvas under the test's own canvas object, so that
        // destroying it in TearDown removes whatever a test left there.
        Tech::Vexel::Physical::SetCanvasParenting(
            [this](Engine::Transform& t, bool, bool stays) { t.Owner().SetParent(canvas.Get(), stays); });
    }
    void TearDown() override {
        // The managers are reset while the canvas still exists. The parenting callback goes next,
        // because it uses the canvas, and the canvas itself is destroyed last.
        EndGameRewardSequenceManager::Reset();
        PlayerStickerTracker::Reset();
        Tech::Vexel::Physical::SetCanvasParenting({});
        Engine::SceneObject::Destroy(*canvas);
        RewardFixture::TearDown();
    }
    // Alternates between finishing pending asset loads and running a frame in which the scope can
    // take them up. The limit of 60 rounds turns a load that does not end into a failure instead
    // of a hang.
    void UntilLoaded(Tech::Vexel::Scope& scope) {
        for (int i = 0; i < 60 && scope.IsLoading(); ++i) {
            Engine::AssetStore::WaitIdle();
            Frame();
        }
        // A fatal assertion in a helper leaves only the helper; the test that called it goes on
        // with the failure recorded.
        ASSERT_FALSE(scope.IsLoading());
    }
    // Counts time in steps of 1/60 s, one frame each, so RunFor(1.0f) is about 60 frames. Rounding
    // in the float sum can add a frame, which is why the tests wait a little past a limit rather
    // than exactly up to it.
    void RunFor(float seconds) {
        for (float t = 0; t < seconds; t += 1 / 60.0f)
            Frame();
    }
    /// Shows a coin reward, with a box when asked, and waits until it stands; null when no coin
    /// reward shows.
    CoinRewardScreen* ShowCoins(int32_t coins, bool box) {
        CoinsOrItemReward reward;
        reward.Coins = coins;
        if (box)
            reward.MysteryItem = "RedCap";
        // Kept in the fixture so that the plain pointer returned below stays valid after this
        // method ends. The next call replaces it, so a pointer from an earlier call should not be
        // used after that.
        shownCoins = CoinRewardScreen::Present(reward);
        auto* screen = dynamic_cast<CoinRewardScreen*>(shownCoins.Get());
        if (screen)
            UntilLoaded(*screen);
        return screen;
    }
    Ref<Engine::SceneObject> canvas;
    Ref<Tech::Flow::Transient> shownCoins;
};
} // namespace

TEST_F(RewardScreenFixture, TheCoinsWaitToBePickedUpAndTheScreenClosesOnceEverythingIsTaken) {
    flags->Set(InGameFlags::Coins, 10);
    CoinsOrItemReward reward;
    reward.Coins = 3;
    reward.MysteryItem = "RedCap";
    // The coins are in the flag before the screen appears, and the counter shows the flag less
    // what is still on the panel: 13 - 3 = 10.
    flags->Set(InGameFlags::Coins, 13);
    auto shown = CoinRewardScreen::Present(reward);
    auto* screen = dynamic_cast<CoinRewardScreen*>(shown.Get());
    ASSERT_TRUE(screen);
    UntilLoaded(*screen);
    // Three coins and the mystery box, which is a pickup too. CoinsLeft leaves the box out and so
    // starts at 3.
    ASSERT_EQ(screen->Pickups().size(), 4u);
    EXPECT_EQ(screen->CoinsLeft(), 3);
    auto* amount = screen->Panel()->SceneNode().Find("Counter/Amount");
    ASSERT_TRUE(amount);
    EXPECT_EQ(amount->GetComponent<Engine::UI::UIText>()->GetText(), "10");
    // Each coin picks up only itself: the copies of the first coin do not carry its listener.
    screen->Pickups()[1]->OnClick.Raise();
    EXPECT_EQ(screen->CoinsLeft(), 2);
    // This also raises the coin taken above, yet the count goes from 2 to 0 and not below. It
    // opens the box as well, as the box is in the same list.
    for (auto& pickup : screen->Pickups())
        pickup->OnClick.Raise();
    EXPECT_EQ(screen->CoinsLeft(), 0);
    EXPECT_EQ(amount->GetComponent<Engine::UI::UIText>()->GetText(), "13");
    // A second tap on a coin already taken counts nothing.
    screen->Pickups()[0]->OnClick.Raise();
    EXPECT_EQ(amount->GetComponent<Engine::UI::UIText>()->GetText(), "13");
    // It closes once the opened box has gone too.
    for (int i = 0; i < 300 && !shown->IsDeleted(); ++i)
        Frame();
    EXPECT_TRUE(shown->IsDeleted());
    // Picking up changes what the counter shows and not the flag, which held all 13 coins from the
    // start.
    EXPECT_EQ(flags->GetValue(InGameFlags::Coins, 0), 13);
}

TEST_F(RewardScreenFixture, TheMysteryBoxBouncesInAfterTheCoinsOpensWhenTappedAndGoesLeavingWhatItHeld) {
    // The box holds the red cap, shown by the wardrobe's picture of a cap.
    constexpr const char* CapPicture = "assets/internalassets/world/ui/wardrobe/hat.png";
    outfits->picture = [](const std::string& item) {
        return item == "RedCap" ? std::string(CapPicture) : std::string();
    };
    auto* screen = ShowCoins(2, true);
    ASSERT_TRUE(screen);
    auto& layout = *screen->Panel()->Layout;
    auto* picture = layout.MysteryItemImage.Get();
    ASSERT_TRUE(picture->GetSprite());
    EXPECT_TRUE(picture->Enabled());
    EXPECT_TRUE(picture->GetSprite()->Name().ends_with("/wardrobe/hat.png")) << picture->GetSprite()->Name();
    auto* item = layout.MysteryItemAnimator.Get();
    ASSERT_TRUE(item);
    // The state is read through a lambda so that each check sees the animator as it is then, not
    // as it was when the test began.
    auto itemState = [&] { return item->GetCurrentAnimatorStateInfo(0).name; };
    auto& itemRect = *item->Owner().GetComponent<Engine::UI::RectTransform>();
    auto* box = layout.MysteryBoxSceneNode->Find("BoxAnim");
    ASSERT_TRUE(box);
    ASSERT_TRUE(box->GetComponent<Client::FMOD::FMODEventDict>()) << "the box carries its sounds";
    auto* animator = box->GetComponent<Engine::Animator>();
    ASSERT_TRUE(animator);
    auto state = [&] { return animator->GetCurrentAnimatorStateInfo(0).name; };
    auto lidScale = [&] { return box->Find("BoxLid")->GetTransform().LocalScale().x; };
    // Hidden until its turn after the two coins, then it bounces in and waits, bobbing.
    EXPECT_EQ(layout.MysteryBoxSceneNode->GetTransform().LocalScale().x, 0.0f);
    // The coins enter one after the other, so the box's turn comes after two bounce times; the
    // extra 0.1 s lands inside its own bounce.
    RunFor(CoinRewardScreen::CoinBounceSeconds * 2 + 0.1f);
    EXPECT_EQ(layout.MysteryBoxSceneNode->GetTransform().LocalScale().x, 1.0f);
    EXPECT_EQ(state(), "Bounce");
    RunFor(0.8f);
    EXPECT_EQ(state(), "Idle");
    // What the box holds stays hidden until the box is tapped, even though its picture is already
    // set.
    EXPECT_FALSE(layout.MysteryItemSceneNode->ActiveSelf());

    // A tap throws the lid off and what it held springs out; the box waits lidless, the picture
    // floating over it.
    layout.MysteryBoxButton->OnClick.Raise();
    RunFor(0.1f);
    EXPECT_EQ(state(), "Activate");
    EXPECT_TRUE(layout.MysteryItemSceneNode->ActiveInHierarchy());
    EXPECT_EQ(itemState(), "GMItemReward_Spawn");
    RunFor(0.7f);
    EXPECT_EQ(state(), "Idle_Lidless");
    EXPECT_EQ(lidScale(), 0.0f);
    EXPECT_EQ(itemState(), "GMItemReward_Float");
    // The item must have risen clear of its resting place, which is at y = 0 and is checked near
    // the end of the test.
    EXPECT_GT(itemRect.AnchoredPosition().y, 20.0f);
    layout.MysteryBoxButton->OnClick.Raise(); // a second tap opens nothing more
    EXPECT_EQ(state(), "Idle_Lidless");

    // Then it shrinks away, and the picture settles into its place and rests there, upright and
    // at its size; the coins still wait.
    RunFor(CoinRewardScreen::BoxGoesAfterSeconds - 0.8f + 0.1f);
    // By then 0.1 + 0.7 = 0.8 s had passed since the tap. Taking that off and adding 0.1 puts this
    // check 0.1 s after BoxGoesAfterSeconds, while the box is still shrinking.
    EXPECT_EQ(state(), "Disappear");
    EXPECT_FALSE(screen->BoxGone());
    EXPECT_EQ(itemState(), "GMItemReward_Float");
    RunFor(CoinRewardScreen::BoxGoingSeconds);
    EXPECT_TRUE(screen->BoxGone());
    EXPECT_FALSE(box->ActiveSelf());
    EXPECT_TRUE(layout.MysteryItemSceneNode->ActiveInHierarchy());
    RunFor(0.8f);
    EXPECT_EQ(itemState(), "GMItemReward_Settle");
    EXPECT_NEAR(itemRect.AnchoredPosition().y, 0.0f, 0.01f);
    EXPECT_NEAR(item->Owner().GetTransform().LocalScale().y, 1.0f, 0.01f);
    EXPECT_NEAR(item->Owner().GetTransform().LocalEulerAngles().z, 0.0f, 0.01f);
    // Longer than the closing delay, so the next check shows that the two coins left on the panel
    // hold the screen open although the box has gone.
    RunFor(CoinRewardScreen::CloseAfterSeconds + 0.2f);
    EXPECT_FALSE(shownCoins->IsDeleted());
    for (auto& pickup : screen->Pickups())
        pickup->OnClick.Raise();
    RunFor(CoinRewardScreen::CloseAfterSeconds + 0.2f);
    EXPECT_TRUE(shownCoins->IsDeleted());
}

// No picture callback is set, unlike in the test above, so there is nothing to draw and the image
// is switched off rather than shown blank.
TEST_F(RewardScreenFixture, AMysteryItemWithoutAPictureComesOutAsItsGlowAlone) {
    auto* screen = ShowCoins(1, true);
    ASSERT_TRUE(screen);
    EXPECT_FALSE(screen->Panel()->Layout->MysteryItemImage->Enabled());
}

TEST_F(RewardScreenFixture, TheRewardPanelFitsItsRowsOfCoinsAndLeavesNoRoomForAMissingBox) {
    struct Case {
        int32_t coins;
        bool box;
        bool overlay;
    };
    auto overlayCounter = Engine::SceneObject::Create("OverlayCounter");
    for (const auto& c : {Case{3, false, false}, Case{3, true, false}, Case{9, false, false},
                          Case{9, true, false}, Case{3, true, true}, Case{9, true, true}}) {
        SCOPED_TRACE(std::to_string(c.coins) + (c.box ? " coins and a box" : " coins") +
                     (c.overlay ? " under the overlay" : ""));
        // Set again on each turn because it refers to the current case. A counter from the overlay
        // makes the reward hide its own; null makes it show one.
        overlay->counter = [&]() -> Engine::SceneObject* {
            return c.overlay ? overlayCounter.Get() : nullptr;
        };
        auto* screen = ShowCoins(c.coins, c.box);
        ASSERT_TRUE(screen);
        auto& layout = *screen->Panel()->Layout;
        // Heights are measured from the panel's middle, so its edges lie at plus and minus half.
        const float half = layout.PanelRectTransform->SizeDelta().y / 2;
        // The lowest thing on the panel: the box, or the last row of coins.
        float lowest = half;
        // Starting from the top edge, this keeps the smallest bottom edge found. A rect at y = -10
        // with height 100 inside a parent at -20 reaches down to -20 - 10 - 50 = -80. The sum
        // takes the pivots as central.
        auto bottomOf = [&](Engine::UI::RectTransform& rect, float parentY) {
            lowest = std::min(lowest, parentY + rect.AnchoredPosition().y - rect.SizeDelta().y / 2);
        };
        const float coinsY = layout.CoinsRectTransform->AnchoredPosition().y;
        for (const auto& pickup : screen->Pickups()) {
            auto* rect = pickup->Owner().GetComponent<Engine::UI::RectTransform>();
            // The box is measured from the panel itself, so it gets no offset. The coins sit
            // inside the coin area, whose own position has to be added.
            bottomOf(*rect, pickup.Get() == layout.MysteryBoxButton.Get() ? 0.0f : coinsY);
        }
        const float title =
            layout.TitleRectTransform->AnchoredPosition().y + layout.TitleRectTransform->SizeDelta().y / 2;
        EXPECT_LT(title, half);
        EXPECT_GT(lowest, -half);
        // No empty half: what is lowest stands near the panel's foot.
        EXPECT_LT(lowest - -half, 120.0f);
        // On the screen, and under the overlay's top bar where the overlay's counter counts.
        const float scale = layout.PanelRectTransform->Owner().GetTransform().LocalScale().x;
        const float panelY = layout.PanelRectTransform->AnchoredPosition().y;
        const float panelTop = panelY + half * scale, panelFoot = panelY - half * scale;
        // With y = 0 in the middle, the limits are 392 up and 392 down. Under the overlay the
        // upper one is lowered by OverlayTopBar.
        EXPECT_LE(panelTop, 784.0f / 2 - (c.overlay ? CoinRewardScreen::OverlayTopBar : 0.0f));
        EXPECT_GT(panelFoot, -784.0f / 2);
        auto& counterObject = *layout.CounterIcon->Owner().Parent();
        EXPECT_EQ(counterObject.ActiveSelf(), !c.overlay);
        if (!c.overlay) {
            // The reward's own counter stands under the panel, in the middle, on the screen:
            // the overlay's buttons fill the top corners and would hide it there.
            auto* counter = counterObject.GetComponent<Engine::UI::RectTransform>();
            const float counterTop = counter->AnchoredPosition().y + counter->SizeDelta().y / 2;
            const float counterFoot = counter->AnchoredPosition().y - counter->SizeDelta().y / 2;
            EXPECT_LT(counterTop, panelFoot);
            EXPECT_GT(counterFoot, -784.0f / 2);
            // An offset of less than half the width means the counter still covers the centre
            // line: at a width of 200 it may stand up to 100 to either side.
            EXPECT_LT(std::abs(counter->AnchoredPosition().x), counter->SizeDelta().x / 2);
        }
        // The screen is removed and a frame is run before the next case, so that two reward panels
        // do not stand on the canvas together.
        Tech::Vexel::ScreenManager::Remove(*screen);
        Frame();
    }
    // Created outside the canvas, so the fixture's teardown does not remove it.
    Engine::SceneObject::Destroy(*overlayCounter);
}

TEST_F(RewardScreenFixture, TheOverlaysCounterTakesTheCoinsAsTheyArePickedUpAndTheRestWhenTheRewardGoes) {
    auto overlayCounter = Engine::SceneObject::Create("OverlayCounter");
    overlay->counter = [&]() -> Engine::SceneObject* { return overlayCounter.Get(); };
    // Starts at -1, which is no possible count, so a 0 later on proves that the closed callback
    // ran and wrote it.
    int32_t handedOut = 0, closed = 0, heldWhenClosed = -1;
    overlay->handedOut = [&] { ++handedOut; };
    overlay->closed = [&] {
        ++closed;
        // Read inside the callback because the order matters: the held coins must already be
        // released when the overlay is told, or it would work out 14 - 3 = 11 instead of 14.
        heldWhenClosed = CoinRewardScreen::CoinsStillToPickUp();
    };
    flags->Set(InGameFlags::Coins, 14);
    CoinsOrItemReward reward;
    reward.Coins = 4;
    auto shown = CoinRewardScreen::Present(reward);
    auto* screen = dynamic_cast<CoinRewardScreen*>(shown.Get());
    ASSERT_TRUE(screen);
    UntilLoaded(*screen);
    // What the overlay shows is the flag less the coins still on the panel: 10, then 11.
    EXPECT_EQ(CoinRewardScreen::CoinsStillToPickUp(), 4);
    screen->Pickups()[0]->OnClick.Raise();
    EXPECT_EQ(CoinRewardScreen::CoinsStillToPickUp(), 3);
    EXPECT_EQ(handedOut, 1);
    EXPECT_EQ(closed, 0);
    // Leaving the rest on the panel: they count in as the reward goes.
    Tech::Vexel::ScreenManager::Remove(*screen);
    Frame();
    EXPECT_EQ(closed, 1);
    EXPECT_EQ(heldWhenClosed, 0);
    EXPECT_EQ(CoinRewardScreen::CoinsStillToPickUp(), 0);
    // The flag stays at 14 throughout. Leaving coins on the panel loses none of them, as only the
    // number shown was held back.
    EXPECT_EQ(flags->GetValue(InGameFlags::Coins, 0), 14);
    Engine::SceneObject::Destroy(*overlayCounter);
}

TEST_F(RewardScreenFixture, TheTrackerHoldsTheBookOfARunWithoutAnAccountAndListsWhatIsEarned) {
    EXPECT_EQ(PlayerStickerTracker::Instance(), nullptr);
    PlayerStickerTracker::Initialise();
    auto* tracker = PlayerStickerTracker::Instance();
    ASSERT_NE(tracker, nullptr);
    ASSERT_TRUE(tracker->Store());
    EXPECT_TRUE(tracker->Earned().empty());
    // Dog with 5 points and pig with exactly the threshold count as earned; cat with 2 does not.
    // The list keeps the order in which the entries were saved.
    tracker->Store()->Save({"dog", 5});
    tracker->Store()->Save({"cat", 2});
    tracker->Store()->Save({"pig", RewardStickerSequence::PointsPerSticker});
    EXPECT_EQ(tracker->Earned(), (std::vector<std::string>{"dog", "pig"}));
    // The sticker reward counts into the tracker's book.
    stores->stickers = [] { return PlayerStickerTracker::Instance()->Store(); };
    auto owner = New<Tech::Flow::Transient>("run");
    Words words;
    RewardStickerSequence::StartMonitoringNewStickerPoints(*owner, words.Registrar());
    words.Registrar()->RegisterResult(words["cat"], true);
    RewardStickerSequence::TryRun();
    // Cat appears between the others because its entry keeps its place in the book when its points
    // are updated. LastEarned names just the sticker this run brought.
    EXPECT_EQ(PlayerStickerTracker::Instance()->Earned(), (std::vector<std::string>{"dog", "cat", "pig"}));
    EXPECT_EQ(RewardStickerSequence::LastEarned(), (std::vector<std::string>{"cat"}));
    owner->Delete();
    // A new world starts again from its store.
    PlayerStickerTracker::Initialise();
    // Asks for the instance again instead of using the tracker pointer from above, which may not
    // outlive a second Initialise.
    EXPECT_TRUE(PlayerStickerTracker::Instance()->Earned().empty());
}

TEST_F(RewardScreenFixture, EarnedStickersPopUpAndATapSendsThemIntoTheBookWhichEndsTheReward) {
    int shown = 0, taken = 0;
    // The test holds this transient and decides when the book has finished, which lets it check
    // that the reward waits for it.
    auto settling = New<Tech::Flow::Transient>("settling");
    overlay->book = [&]() -> std::optional<glm::vec3> {
        ++shown;
        return glm::vec3(-400, 300, 0);
    };
    overlay->takeIn = [&]() -> Ref<Tech::Flow::Transient> {
        ++taken;
        return settling;
    };
    // The first list holds newly earned stickers and the second those that went up a level.
    auto presented = StickerRewardScreen::Present({{"cat", "dog"}, {}});
    auto* screen = dynamic_cast<StickerRewardScreen*>(presented.Get());
    ASSERT_TRUE(screen);
    UntilLoaded(*screen);
    auto& layout = *screen->Panel()->Layout;
    EXPECT_EQ(layout.TitleText->GetText(), "You got 2 stickers!");
    auto* second = layout.Stickers->Find("Sticker2");
    ASSERT_TRUE(second);
    // Two stickers are laid out around the middle, so the second stands to the right of it.
    EXPECT_GT(second->GetComponent<Engine::UI::RectTransform>()->AnchoredPosition().x, 0.0f);
    RunFor(1.0f);
    EXPECT_FALSE(screen->Sent()); // it waits for the child
    layout.ShadeButton->OnClick.Raise();
    EXPECT_TRUE(screen->Sent());
    layout.ShadeButton->OnClick.Raise(); // a second tap sends nothing more
    // One flight time and a margin. By the end the book has been shown once and asked once to take
    // the stickers in, despite the second tap.
    RunFor(StickerRewardScreen::FlySeconds + 0.2f);
    EXPECT_EQ(shown, 1);
    EXPECT_EQ(taken, 1);
    EXPECT_FALSE(second->ActiveSelf());
    // The reward lasts as long as the book takes the stickers in.
    EXPECT_FALSE(presented->IsDeleted());
    settling->Delete();
    RunFor(0.1f);
    EXPECT_TRUE(presented->IsDeleted());
}

TEST_F(RewardScreenFixture, AStickerRewardLeftAloneGoesToTheBookByItself) {
    // The overlay callbacks are unset, so there is no book position to fly to and nothing to wait
    // for at the end. The reward must still finish.
    auto presented = StickerRewardScreen::Present({{"cat"}, {}});
    UntilLoaded(*Engine::Cast<Tech::Vexel::Scope>(presented));
    auto* screen = dynamic_cast<StickerRewardScreen*>(presented.Get());
    EXPECT_EQ(screen->Panel()->Layout->TitleText->GetText(), "You got a sticker!");
    // No tap is raised: the screen has to send the sticker itself after SendAfterSeconds, let it
    // fly and then close, with 0.3 s to spare.
    RunFor(StickerRewardScreen::SendAfterSeconds + StickerRewardScreen::FlySeconds + 0.3f);
    EXPECT_TRUE(presented->IsDeleted());
}

TEST_F(RewardScreenFixture, AStickerThatWentUpALevelEntersAfterTheNewOnesAndJumpsOnceAllAreIn) {
    auto stateOf = [](Engine::SceneObject& sticker) {
        return sticker.GetComponent<Engine::Animator>()->GetCurrentAnimatorStateInfo(0).name;
    };
    auto presented = StickerRewardScreen::Present({{"cat"}, {"dog"}});
    auto* screen = dynamic_cast<StickerRewardScreen*>(presented.Get());
    ASSERT_TRUE(screen);
    UntilLoaded(*screen);
    auto& layout = *screen->Panel()->Layout;
    // New stickers come first and those that went up a level after them. Indices here start at 0
    // and the scene names at 1, so index 1 is "Sticker2".
    EXPECT_EQ(screen->Stickers(), (std::vector<std::string>{"cat", "dog"}));
    EXPECT_FALSE(screen->LevelledUp(0));
    EXPECT_TRUE(screen->LevelledUp(1));
    // The title counts new stickers alone: two are on the screen, but one of them was already in
    // the book.
    EXPECT_EQ(layout.TitleText->GetText(), "You got a sticker!");
    auto* earned = layout.Stickers->Find("Sticker1");
    auto* levelled = layout.Stickers->Find("Sticker2");
    ASSERT_TRUE(earned && levelled);
    // Stickers enter one at a time, so both are in after two entry times. The jump must not have
    // begun yet, and the last sticker is still in its entry state.
    RunFor(StickerRewardScreen::EnterSeconds * 2 + 0.1f);
    EXPECT_EQ(stateOf(*levelled), "StickerEnter");
    RunFor(StickerRewardScreen::LevelUpAfterSeconds);
    EXPECT_EQ(stateOf(*levelled), "StickerLevelUp");
    // The new sticker stays out of the jump; without this check, a jump played by the whole row
    // would pass.
    EXPECT_NE(stateOf(*earned), "StickerLevelUp");
    // The jump over, it rests with the others.
    RunFor(1.0f);
    EXPECT_EQ(stateOf(*levelled), "StickerIdle");
    Tech::Vexel::ScreenManager::Remove(*screen);
    Frame();

    // Only stickers that went up a level: the title says so.
    for (const auto& [levelledUp, title] :
         {std::pair{std::vector<std::string>{"dog"}, "Your sticker went up a level!"},
          std::pair{std::vector<std::string>{"dog", "pig"}, "Your stickers went up a level!"}}) {
        // The list of new stickers is left empty, so the title has to come from the second list,
        // in the singular for one sticker and the plural for two.
        auto again = StickerRewardScreen::Present({{}, levelledUp});
        auto* shown = dynamic_cast<StickerRewardScreen*>(again.Get());
        UntilLoaded(*shown);
        EXPECT_EQ(shown->Panel()->Layout->TitleText->GetText(), title);
        Tech::Vexel::ScreenManager::Remove(*shown);
        Frame();
    }
}

TEST_F(RewardScreenFixture, TheEndGameCelebrationWaitsForTheWorldComesOnceAndAskingAgainKeepsTheSameOne) {
    bool free = false;
    // Captures free by reference, so changing the variable further down releases the waiting
    // sequence without installing anything new.
    world->free = [&] { return free; };
    auto* sequence = EndGameRewardSequenceManager::StartSequence();
    ASSERT_NE(sequence, nullptr);
    EXPECT_EQ(EndGameRewardSequenceManager::Current(), sequence);
    // Null says that no new sequence was started; the one already waiting remains the current one.
    EXPECT_EQ(EndGameRewardSequenceManager::StartSequence(), nullptr); // the waiting one goes on
    const int before = Tech::Vexel::ScreenManager::Count();
    RunFor(1.0f);
    // Compared with the count taken before the wait, so the check does not depend on how many
    // screens were open at the start.
    EXPECT_EQ(Tech::Vexel::ScreenManager::Count(), before);
    EXPECT_FALSE(EndGameRewardSequenceManager::Shown());
    free = true;
    RunFor(0.4f);
    auto* screen = dynamic_cast<EndGameRewardScreen*>(Tech::Vexel::ScreenManager::Current());
    ASSERT_TRUE(screen);
    UntilLoaded(*screen);
    EXPECT_TRUE(EndGameRewardSequenceManager::Shown());
    EXPECT_EQ(EndGameRewardSequenceManager::StartSequence(), nullptr);
    screen->Panel()->Layout->OkButton->OnClick.Raise();
    RunFor(0.1f);
    EXPECT_EQ(Tech::Vexel::ScreenManager::Count(), before);
    EXPECT_EQ(EndGameRewardSequenceManager::Current(), nullptr);
    // Shown once for this world; a new world may show it again.
    EXPECT_EQ(EndGameRewardSequenceManager::StartSequence(), nullptr);
    // Clears the record that the celebration was shown, which is what made the call above return
    // null.
    EndGameRewardSequenceManager::Reset();
    auto* again = EndGameRewardSequenceManager::StartSequence();
    ASSERT_NE(again, nullptr);
    // Ended here so that the second sequence does not run on and bring up a screen, since the
    // world is still free.
    again->Delete();
}
