#include "activities/songs/legacy/SelectionUI.h"
#include "activities/songs/new/SongActivitySceneManager.h"
#include "activities/songs/new/SongPlayer.h"
#include "activities/songs/new/SongTimelineTracks.h"

#include "framework/general/Log.h"
#include "framework/scene/SceneTestSupport.h"
#include "framework/scene/Scope.h"

#include "engine/core/Errors.h"
#include "engine/scene/SceneObject.h"
#include "engine/timeline/PlayableDirector.h"
#include "engine/timeline/TimelineAsset.h"

#include <gtest/gtest.h>

#include <algorithm>

using namespace Client::Activities::Songs;

namespace {

class Shelf : public Tech::Vexel::Scope {
protected:
    void CreatePhysicals() override {}
};

Engine::TrackAsset
FlowTrack(std::vector<std::pair<double, std::map<std::string, std::string, std::less<>>>> clips) {
    Engine::TrackAsset track;
    track.type = "songflow";
    for (auto& [start, settings] : clips) {
        Engine::TimelineClip clip;
        clip.start = start;
        clip.duration = 0.35;
        clip.settings = std::move(settings);
        track.clips.push_back(std::move(clip));
    }
    return track;
}

} // namespace

/// The song's clips and tracks reach their player through the director that plays them: a
/// director of no song, or none, has none.
TEST(SongPlayerStatics, ADirectorOfNoSongHasNoPlayer) {
    EXPECT_EQ(SongPlayer::Of(nullptr), nullptr);
    Engine::PlayableDirector loose;
    EXPECT_EQ(SongPlayer::Of(&loose), nullptr);
    auto object = Engine::SceneObject::Create("Song Director");
    EXPECT_EQ(SongPlayer::Of(&object->AddComponent<Engine::PlayableDirector>()), nullptr);
    Engine::SceneObject::Destroy(*object);
}

TEST(SongPlayerStatics, ChoosingMayEndOnlyBeforeTheLoopsTurn) {
    EXPECT_EQ(SongPlayer::DangerousLoopTime(SongType::Numbers), 8.65);
    EXPECT_EQ(SongPlayer::DangerousLoopTime(SongType::Question), 12.0);
    EXPECT_EQ(SongPlayer::DangerousLoopTime(SongType::YesNo), 13.0);
    EXPECT_EQ(SongPlayer::DangerousLoopTime(SongType::Hello), 1000.0);
}

/// The interaction point is where the song's first choosing check stands; a timeline without
/// one, or with one at its very start, cannot be sung.
TEST(SongFlowControl, InteractionTimeIsTheInteractionClipsStart) {
    Engine::PlayableDirector director;
    SongFlowControlMixer mixer;
    auto track = FlowTrack({{1.0, {{"MarkerName", "Intro"}, {"IsConditionClip", "true"}}},
                            {12.3456, {{"MarkerName", "Interaction"}, {"IsConditionClip", "true"}}}});
    mixer.OnGraphStart(director, track);
    EXPECT_EQ(mixer.InteractionConditionTime, 12345);

    for (double start : {0.0, -1.0}) {
        SongFlowControlMixer none;
        auto bad = start < 0
                       ? FlowTrack({{2.0, {{"MarkerName", "Verse"}, {"IsConditionClip", "true"}}}})
                       : FlowTrack({{0.0, {{"MarkerName", "Interaction"}, {"IsConditionClip", "true"}}}});
        try {
            none.OnGraphStart(director, bad);
            ADD_FAILURE() << "a song without an interaction point was taken";
        } catch (const Engine::Error& e) {
            EXPECT_STREQ(e.what(), "No Interaction Condition Clip Found!");
        }
    }
}

/// Targets are read in priority order from their three lists; a target without a condition
/// always holds, a clip that uses no marker acts without one, and a clip that is no condition
/// clip never moves the song.
TEST(SongFlowControl, ReadsItsTargetsAndHoldsTheUnconditionedOne) {
    Engine::TimelineClip clip;
    clip.settings = {{"MarkerName", "Vocals"},
                     {"IsConditionClip", "true"},
                     {"TransitionAtEndOfClip", "true"},
                     {"TargetDataNames", R"(["Verse", "Outro"])"},
                     {"TargetDataConditionKeys", R"(["IsOver", ""])"},
                     {"TargetDataConditionValues", "[1, 0]"}};
    auto asset = SongFlowControlClip::FromSettings(clip);
    const auto& data = *asset->Template;
    EXPECT_EQ(data.TargetDataNames, (std::vector<std::string>{"Verse", "Outro"}));
    EXPECT_EQ(data.TargetDataConditionKeys, (std::vector<std::string>{"IsOver", ""}));
    EXPECT_EQ(data.TargetDataConditionValues, (std::vector<float>{1, 0}));
    EXPECT_TRUE(data.TransitionAtEndOfClip);
    EXPECT_FALSE(data.UseMarker);
    // Each run plays a copy: what one run decides leaves the authored values alone.
    auto played = asset->CreatePlayable(Engine::TrackAsset());
    auto* behaviour = dynamic_cast<SongFlowControlData*>(played.Get());
    ASSERT_NE(behaviour, nullptr);
    // Without a song no marker is set and "IsOver" is not 1; the second target needs nothing.
    behaviour->Check(nullptr);
    EXPECT_TRUE(behaviour->MoveToTarget);
    EXPECT_EQ(behaviour->TargetNameToMoveTo, "Outro");
    EXPECT_FALSE(asset->Template->MoveToTarget);

    clip.settings["UseMarker"] = "true";
    auto waiting = SongFlowControlClip::FromSettings(clip)->Template;
    waiting->Check(nullptr);
    EXPECT_FALSE(waiting->MoveToTarget) << "its marker was never reached";

    clip.settings["UseMarker"] = "false";
    clip.settings["IsConditionClip"] = "false";
    auto plain = SongFlowControlClip::FromSettings(clip)->Template;
    plain->Check(nullptr);
    EXPECT_FALSE(plain->MoveToTarget);

    for (const auto& [key, text] : std::vector<std::pair<std::string, std::string>>{
             {"TargetDataNames", "Verse"}, {"TargetDataConditionKeys", R"(["A", "B", "C"])"}}) {
        auto bad = clip;
        bad.settings[key] = text;
        EXPECT_THROW(SongFlowControlClip::FromSettings(bad), Engine::InvalidArgumentError) << key;
    }
}

/// A jump waits for the end of its clip when the clip says so, else it is taken in the frame
/// the clip asks for it; a jump taken drops every other waiting one.
TEST(SongFlowControl, JumpsAtOnceOrAtTheEndOfItsClip) {
    auto track = FlowTrack(
        {{0.0, {{"MarkerName", "Vocals"}, {"IsConditionClip", "true"}}}, {4.0, {{"MarkerName", "Loop"}}}});
    track.clips[0].displayName = "Verse End";
    track.clips[1].displayName = "Verse";
    auto run = [&](bool atEnd) {
        auto mixer = Engine::New<SongFlowControlMixer>();
        mixer->SetClips(track.clips);
        auto data = Engine::New<SongFlowControlData>();
        data->IsConditionClip = true;
        data->TransitionAtEndOfClip = atEnd;
        data->TargetDataNames = {"Verse"};
        Engine::ClipPlayable playable;
        playable.clip = &track.clips[0];
        const Engine::MixerInput inputs[] = {{&playable, data.Get(), 1.0f}};
        data->Check(nullptr);
        Engine::PlayableDirector director;
        mixer->ProcessFrame(director, {}, nullptr, inputs);
        return mixer;
    };
    // Without a song its time stands at 0: the end of the clip (0.35 s) is still to come.
    auto later = run(true);
    ASSERT_EQ(later->Pending().size(), 1u);
    EXPECT_EQ(later->Pending()[0], (std::pair<double, double>{4.0, 0.35}));
    EXPECT_TRUE(run(false)->Pending().empty()) << "the jump is taken at once and nothing waits";
}

/// A clip that cannot be played fails the building of its timeline.
TEST(SongFlowControl, AConditionClipOfTheUnplayableKindCannotBeBuilt) {
    RegisterSongTrackKinds();
    const auto* kind = Engine::TrackKinds::Find(SongFlowControlTrack::Kind);
    ASSERT_NE(kind, nullptr);
    Engine::TrackAsset track;
    Engine::TimelineClip clip;
    clip.asset = Engine::New<SongFlowControlConditionClip>();
    EXPECT_THROW(kind->behaviour(track, clip), Engine::NotImplementedError);
    // The other two track kinds only label the song.
    Engine::TimelineClip part;
    part.settings = {{"SongPartName", "Verse"}};
    auto label = Engine::TrackKinds::Find(SongPartLayoutTrack::Kind)->behaviour(track, part);
    ASSERT_NE(dynamic_cast<SongPartLayoutData*>(label.Get()), nullptr);
    EXPECT_EQ(static_cast<SongPartLayoutData&>(*label).SongPartName, "Verse");
    EXPECT_NE(dynamic_cast<SongStateData*>(
                  Engine::TrackKinds::Find(SongStateTrack::Kind)->behaviour(track, part).Get()),
              nullptr);
}

/// A mapping of no known kind has no extension; every path ends with the empty text, so it
/// would match every path: it is named as an error and skipped.
TEST(SongSceneManager, AMappingOfNoKindHasNoExtension) {
    Tech::General::Log::Messages().clear();
    EXPECT_EQ(SongActivitySceneManager::GetSupportedTypeExtension(std::nullopt), "");
    EXPECT_EQ(SongActivitySceneManager::GetSupportedTypeExtension(SongItemType::Object), ".mould");
    EXPECT_EQ(SongActivitySceneManager::GetSupportedTypeExtension(SongItemType::AnimationClip), ".anim");
    EXPECT_EQ(SongActivitySceneManager::GetSupportedTypeExtension(SongItemType::TextAsset), ".json");
    const auto& messages = Tech::General::Log::Messages();
    EXPECT_TRUE(std::any_of(messages.begin(), messages.end(), [](const std::string& m) {
        return m.find("[Songs] Null Type!") != std::string::npos;
    }));
}

/// Play with slots left empty fills them with items not chosen yet, never repeating one.
class SelectionUIChoice : public Tech::Vexel::Testing::SceneFixture {};

TEST_F(SelectionUIChoice, RandomFillingNeverRepeatsAnItem) {
    auto scope = Engine::New<Shelf>();
    for (int seed = 0; seed < 20; ++seed) {
        auto board = Engine::New<Legacy::SelectionUI>(*scope);
        for (int i = 0; i < 6; ++i)
            board->Items[i] = Engine::EnumKey();
        board->ChosenItems = {4, -1, -1, -1};
        board->RandomizeTheRestOfChosenItems();
        auto chosen = board->ChosenItems;
        EXPECT_EQ(chosen[0], 4);
        std::sort(chosen.begin(), chosen.end());
        EXPECT_GE(chosen.front(), 0);
        EXPECT_LE(chosen.back(), 5);
        EXPECT_EQ(std::adjacent_find(chosen.begin(), chosen.end()), chosen.end()) << "seed " << seed;
    }
    scope->Delete();
}

/// An item's anchors grow by empty entries and shrink to their first ones; a variant list
/// keeps GUIDs in their text form and finds them whatever form they were written in.
TEST(SongSceneManager, AnchorListsAndVariantListsKeepWhatTheyAreGiven) {
    SongVariantItemData data("Object");
    EXPECT_EQ(data.SlotCount, 1);
    ASSERT_EQ(data.Slots.size(), 1u);
    for (const auto& [count, expected] :
         std::vector<std::pair<int, size_t>>{{4, 4}, {4, 4}, {2, 2}, {0, 0}}) {
        data.SetSlotCount(count);
        EXPECT_EQ(data.SlotCount, count);
        EXPECT_EQ(data.Slots[0].Count(), expected) << count;
    }

    GuidList list;
    const auto a = *Engine::Guid::Parse("3F1C3B0E-0C0A-4B7E-9D2C-5A3E1D7B8C02");
    const auto b = *Engine::Guid::Parse("{183f02c2-19e2-4eaf-9352-0f022f8c2dd9}");
    list.Add(a);
    list.Add(b);
    EXPECT_EQ(*list.begin(), "3f1c3b0e-0c0a-4b7e-9d2c-5a3e1d7b8c02");
    EXPECT_TRUE(list.Contains(b));
    EXPECT_EQ(list[1], b);
    list.Remove(a);
    EXPECT_FALSE(list.Contains(a));
    EXPECT_EQ(list.Count(), 1u);
}

/// A kid's costume for the whole song is named by an enumeration and a member; a name that is
/// neither fails before anything is loaded.
TEST(SongKids, ACostumeKeyMustNameAnEnumerationMember) {
    auto scope = Engine::New<Shelf>();
    for (const char* key : {"", "NoDotAtAll", "Client.Assets.Avatar_.CustomOutfits.NoSuchCostume"}) {
        KidMappingData kid;
        kid.KidOutfitMode = OutfitMode::PresetPerSong;
        kid.SongCustomOutfitAssetKey = key;
        EXPECT_ANY_THROW(kid.LoadCustomOutfit(*scope)) << key;
        EXPECT_EQ(kid.GetKidDynamicGO(), nullptr);
    }
    scope->Delete();
}
