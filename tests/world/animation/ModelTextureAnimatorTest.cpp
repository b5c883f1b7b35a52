// Flip-book faces: which frame a material's name stands for, which frame a curve shows, and which
// clips of a timeline the faces follow.
#include "world/animation/ModelTextureAnimator.h"

#include "framework/animation/AnimationCurvesScriptableObject.h"
#include "framework/general/Log.h"
#include "framework/scene/Physical.h"
#include "framework/scene/Scope.h"

#include "engine/animation/AnimationClip.h"
#include "engine/core/Diagnostics.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/SceneObject.h"
#include "engine/timeline/PlayableDirector.h"
#include "engine/timeline/TimelineAsset.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

using Client::Physicals::FrameMaterials;
using Client::Physicals::ModelTextureAnimation;
using Client::Physicals::ModelTextureAnimator;
using Curves = Tech::Vexel::Animation::AnimationCurvesScriptableObject;

namespace {

// A scope that adds no objects of its own. ModelTextureAnimator is constructed on a scope, so the
// timeline tests give it this one and end by calling Delete() on it.
class Stage : public Tech::Vexel::Scope {
protected:
    void CreatePhysicals() override {}
};

class TextureAnimationTest : public testing::Test {
protected:
    void SetUp() override {
        // The sink captures this fixture and writes into Errors, so it must not outlive the test.
        // TearDown replaces it last, after the object is destroyed, and an error logged during
        // that cleanup still lands in a live vector.
        Engine::Diagnostics::SetSink([this](Engine::Severity s, std::string_view, std::string_view line) {
            if (s == Engine::Severity::Error)
                Errors.emplace_back(line);
        });
        Object = Engine::SceneObject::Create("Face");
        Renderer = &Object->AddComponent<Engine::MeshRenderer>();
        // The numbers leave gaps on purpose: the curve below reaches frame 8, which has no
        // material here, while frames 0, 3 and 12 are the ones the tests expect to see.
        for (int frame : {0, 1, 3, 12})
            (*Materials)[frame] = Engine::New<Engine::Material>(std::string("Wrenfold/Sprite"));
        Clip = Engine::New<Engine::AnimationClip>();
        Clip->SetName("Talk");
        Clip->SetLength(2.0f);
        // Key times are seconds into the clip, and Stepped holds a value until the next key. At
        // 0.6 s the curve therefore still gives the -3.7 set at 0.5, with no blend towards 3.0.
        // The curve bears the clip's name, Talk.
        Face = Curves::Parse(R"({"Curves": [{"Name": "Talk", "Stepped": true,
            "Keys": [[0, 0], [0.5, -3.7], [0.8, 3.0], [1.0, 3.9], [1.2, 8], [1.5, 12]]}]})",
                             "Face");
    }
    void TearDown() override {
        Engine::SceneObject::DestroyImmediate(*Object);
        Engine::Object::FreePending();
        Engine::Diagnostics::SetSink({});
    }

    std::vector<std::string> Errors;
    Engine::Ref<Engine::SceneObject> Object;
    Engine::MeshRenderer* Renderer = nullptr;
    std::shared_ptr<FrameMaterials> Materials = std::make_shared<FrameMaterials>();
    Engine::Ref<Engine::AnimationClip> Clip;
    Engine::Ref<Curves> Face;
};

} // namespace

TEST(ModelTextureAnimatorNames, TheFrameIsTheThreeDigitsAfterThePrefix) {
    struct Case {
        const char* Name;
        const char* Prefix;
        int32_t Frame;
    };
    // Exactly three digits must follow the prefix, and whatever comes after them is ignored, so
    // "Mouth106VisemeS" gives 106. Two digits, letters among the three, or another prefix give -1,
    // which cannot be mistaken for frame 0.
    for (auto [name, prefix, frame] :
         {Case{"Eye004Sad", "Eye", 4}, Case{"Eye000Default", "Eye", 0}, Case{"Mouth012Angry", "Mouth", 12},
          Case{"Mouth106VisemeS", "Mouth", 106}, Case{"Eye04", "Eye", -1}, Case{"EyeAB1Wut", "Eye", -1},
          Case{"Mouth004", "Eye", -1}})
        EXPECT_EQ(ModelTextureAnimator::FrameNumber(name, prefix), frame) << name << " after " << prefix;
}

TEST_F(TextureAnimationTest, TheCurveSwitchesTheMaterialOnlyWhenItsFrameChanges) {
    ModelTextureAnimation face(*Renderer, Materials, Face);
    face.ChangedAnimationState(Clip.Get());
    // The value's sign and fraction are both dropped: -3.7 becomes 3, and so does the 3.9 read
    // further down.
    face.UpdateFrame(0.6f, *Clip);
    EXPECT_EQ(face.CurrentFrame(), 3) << "-3.7 shows frame 3";
    EXPECT_EQ(Renderer->SharedMaterial(), (*Materials)[3]);

    // A material put on by someone else stays while the frame does not change.
    auto other = Engine::New<Engine::Material>(std::string("Wrenfold/Sprite"));
    Renderer->SetSharedMaterial(other);
    face.UpdateFrame(0.85f, *Clip);
    face.UpdateFrame(1.1f, *Clip);
    EXPECT_EQ(Renderer->SharedMaterial(), other) << "3.0 and 3.9 are frame 3 again: no second change";

    // Both moments lie between the keys at 1.2 and 1.5, so frame 8 is asked for twice. The single
    // error shows that a frame without a material counts as handled too, and a missing material
    // does not flood the log on every update.
    face.UpdateFrame(1.3f, *Clip);
    face.UpdateFrame(1.35f, *Clip);
    ASSERT_EQ(Errors.size(), 1u) << "frame 8 has no material, reported once";
    EXPECT_EQ(Errors[0], "couldn't find material: 8 for animation: Talk");
    EXPECT_EQ(Renderer->SharedMaterial(), other) << "the previous material stays";

    face.UpdateFrame(1.6f, *Clip);
    EXPECT_EQ(Renderer->SharedMaterial(), (*Materials)[12]);
    // A null clip leaves the face without a curve. The next update puts frame 0 back and later
    // ones leave the renderer alone, which the foreign material set below proves.
    face.ChangedAnimationState(nullptr);
    face.UpdateFrame(0.0f, *Clip);
    EXPECT_EQ(Renderer->SharedMaterial(), (*Materials)[0]) << "without a curve the face goes back to frame 0";
    Renderer->SetSharedMaterial(other);
    face.UpdateFrame(0.0f, *Clip);
    EXPECT_EQ(Renderer->SharedMaterial(), other) << "once";
}

TEST_F(TextureAnimationTest, TheFacesFollowTheClipUnderTheTimelinesPlayhead) {
    auto timeline = Engine::New<Engine::TimelineAsset>("Song");
    auto other = Engine::New<Engine::AnimationClip>();
    other->SetName("Wave");
    // A track qualifies by its kind as well as its name. "Kid" is of the tracked kind and matches
    // the prefix "Kid", yet it must be passed over when a specific track is looked up.
    auto& decoy = timeline->AddTrack("animation", "Kid A");
    decoy.clips.push_back({.start = 0, .duration = 1, .animation = other});
    auto& tracked = timeline->AddTrack(ModelTextureAnimator::TrackedAnimationKind, "Kid");
    tracked.clips.push_back({.start = 1, .duration = 2, .animation = Clip});
    tracked.clips.push_back({.start = 4, .duration = 1, .animation = other});
    timeline->AddTrack("animation", "Kid B").clips.push_back({.start = 0, .duration = 3, .animation = Clip});
    timeline->AddTrack("animation", "Band").clips.push_back({.start = 0, .duration = 3, .animation = other});
    timeline->AddTrack("animation", "Kid C").clips.push_back({.start = 2, .duration = 1, .animation = other});

    auto& director = Object->AddComponent<Engine::PlayableDirector>();
    director.SetAsset(timeline);
    auto stage = Engine::New<Stage>();
    auto animator = Engine::New<ModelTextureAnimator>(*stage);
    struct Pick {
        const char* Prefix;
        int Index;
        double FirstStart;
        size_t Count;
    };
    // The index counts from zero among the matching tracks that are not of the tracked kind, and
    // -1 takes the first. For "Kid" these are Kid A, Kid B and Kid C, so index 2 is Kid C,
    // starting at 2. Had the tracked one been counted, index 2 would be Kid B, starting at 0.
    for (auto [prefix, index, start, count] :
         {Pick{"Kid", -1, 0, 1}, Pick{"Kid", 1, 0, 1}, Pick{"Kid", 2, 2, 1}, Pick{"", 2, 0, 1}}) {
        animator->SetTimelineWithSpecificTrack(director, prefix, index);
        ASSERT_EQ(animator->TimelineAnims().size(), count) << prefix << " " << index;
        EXPECT_EQ(animator->TimelineAnims()[0].Start, start) << prefix << " " << index;
    }
    // A prefix that matches nothing empties the list left by the previous call, so the faces
    // cannot go on following an old track.
    animator->SetTimelineWithSpecificTrack(director, "Nobody", -1);
    EXPECT_TRUE(animator->TimelineAnims().empty());

    animator->SetTimeline(director);
    ASSERT_EQ(animator->TimelineAnims().size(), 2u) << "the tracked track's two clips";
    EXPECT_EQ(animator->TimelineAnims()[0].End, 3.0);
    animator->Add(ModelTextureAnimation(*Renderer, Materials, Face));
    director.Play();
    director.SetTime(1.55); // a quarter into the clip that starts at 1: 0.55 s of its 2 s
    animator->Step();
    EXPECT_EQ(animator->Animations()[0].CurrentFrame(), 3);
    director.SetTime(3.5); // between clips: the face keeps what it shows
    animator->Step();
    EXPECT_EQ(animator->Animations()[0].CurrentFrame(), 3);
    director.Pause();
    // At 2.9 the playhead is 1.9 s into Talk, where the curve gives 12. Frame 3 can only remain
    // because Step ignores a director that is not playing.
    director.SetTime(2.9);
    animator->Step();
    EXPECT_EQ(animator->Animations()[0].CurrentFrame(), 3) << "a paused director moves no face";
    // Errors.front() is not evaluated on an empty vector: gtest builds the message only when the
    // check fails, and then there is an error to show.
    EXPECT_TRUE(Errors.empty()) << Errors.front();
    stage->Delete();
}

TEST_F(TextureAnimationTest, GroupTracksAreSearchedDepthFirstAndTheTrackedTrackIsARootOne) {
    auto timeline = Engine::TimelineAsset::FromJson(nlohmann::ordered_json::parse(R"({"Tracks": [
        {"Type": "animation", "Name": "Kid A", "Clips": [{"start": 0, "duration": 1}]},
        {"Type": "group", "Name": "Singers", "Tracks": [
            {"Type": "tracked", "Name": "Kid Inner", "Clips": [{"start": 5, "duration": 1}]},
            {"Type": "group", "Name": "Back", "Tracks": [
                {"Type": "animation", "Name": "Kid B", "Clips": [{"start": 2, "duration": 1}]}]}]},
        {"Type": "animation", "Name": "Kid C", "Clips": [{"start": 3, "duration": 1}]},
        {"Type": "tracked", "Name": "Root", "Clips": [{"start": 7, "duration": 1}]}]})"),
                                                    "song.playable");
    std::vector<std::pair<std::string, std::string>> read;
    // Tracks() is a flat list in depth-first order. A group has no entry of its own; it survives
    // as the path in its children's group field, joined with slashes, and a root track has an
    // empty path.
    for (const auto& track : timeline->Tracks())
        read.emplace_back(track.name, track.group);
    EXPECT_EQ(read, (std::vector<std::pair<std::string, std::string>>{{"Kid A", ""},
                                                                      {"Kid Inner", "Singers"},
                                                                      {"Kid B", "Singers/Back"},
                                                                      {"Kid C", ""},
                                                                      {"Root", ""}}));

    auto& director = Object->AddComponent<Engine::PlayableDirector>();
    director.SetAsset(timeline);
    auto stage = Engine::New<Stage>();
    auto animator = Engine::New<ModelTextureAnimator>(*stage);
    // Kid Inner matches the prefix but is of the tracked kind, so it takes up no index: 1 is Kid B
    // inside the nested group and 2 is Kid C back at the root.
    for (auto [index, start] : {std::pair{-1, 0.0}, std::pair{1, 2.0}, std::pair{2, 3.0}}) {
        animator->SetTimelineWithSpecificTrack(director, "Kid", index);
        ASSERT_EQ(animator->TimelineAnims().size(), 1u) << index;
        EXPECT_EQ(animator->TimelineAnims()[0].Start, start) << index;
    }
    // Kid Inner comes before Root in the flat list, so taking the first tracked track would give a
    // start of 5. The 7 shows that the group path is considered as well.
    animator->SetTimeline(director);
    ASSERT_EQ(animator->TimelineAnims().size(), 1u);
    EXPECT_EQ(animator->TimelineAnims()[0].Start, 7.0)
        << "the tracked track inside a group is not the face's";
    // Child tracks that are not a list must make the load fail, not pass as an empty group.
    EXPECT_THROW(
        Engine::TimelineAsset::FromJson(
            nlohmann::ordered_json::parse(R"({"Tracks": [{"Type": "group", "Name": "G", "Tracks": 3}]})"),
            "bad.playable"),
        std::exception);
    stage->Delete();
}
