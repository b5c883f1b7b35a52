// Clips over properties other than bones, curves, controllers built from documents, and
// skinned pieces moving to another skeleton.
#include "Fixtures.h"

#include "engine/animation/AnimationClipFile.h"
#include "engine/animation/LegacyAnimation.h"
#include "engine/core/Errors.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Model.h"
#include "engine/scene/MainThread.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Image.h"
#include "engine/ui/UIObject.h"

#include <nlohmann/json.hpp>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <unistd.h>

using namespace Engine;
using namespace AnimationTests;

TEST(AnimationCurveTest, KeysAreFollowedAndHeldBeyondTheEnds) {
    // The arguments are start time, start value, end time, end value: 10 at 1 s rising to 20 at 3
    // s, so 15 at 2 s. Before 1 s the value stays 10 and after 3 s it stays 20.
    auto line = AnimationCurve::Linear(1, 10, 3, 20);
    // Flat slopes at both ends give 3t² - 2t³: at 0.25 that is 0.1875 - 0.03125 = 0.15625.
    auto ease = AnimationCurve::EaseInOut(0, 0, 1, 1);
    // The infinite slopes between the two keys turn the curve into a step. It keeps 1 up to the
    // second key and takes 5 exactly on it, as the cases at 0.99 and 1 show.
    AnimationCurve step({{0, 1, 0, INFINITY}, {1, 5, INFINITY, 0}});
    struct Case {
        // A reference, so the curves must outlive the list of cases. They are locals declared
        // above it.
        const AnimationCurve& curve;
        float time, value;
    };
    for (auto [curve, time, value] : std::vector<Case>{{line, 0, 10},
                                                       {line, 2, 15},
                                                       {line, 3, 20},
                                                       {line, 9, 20},
                                                       {ease, 0.5f, 0.5f},
                                                       {ease, 0.25f, 0.15625f},
                                                       {step, 0.99f, 1},
                                                       {step, 1, 5}})
        EXPECT_NEAR(curve.Evaluate(time), value, 1e-5f) << time;
    EXPECT_EQ(AnimationCurve().Evaluate(1), 0);
}

TEST_F(AnimationTest, ClipsAnimateTheInterfaceMaterialsAndWhetherAnObjectShows) {
    auto root = SceneObject::Create("Badge");
    made.push_back(root);
    auto panel = UI::CreateUIObject("Panel", root.Get());
    auto& image = panel->AddComponent<UI::Image>();
    auto lamp = SceneObject::Create("Lamp", root.Get());
    auto& renderer = lamp->AddComponent<MeshRenderer>();
    auto shared = New<Material>("Wrenfold/ToonLit");
    // The curve below starts from this same value of 1, so a change to the shared material would
    // be seen in the later check.
    shared->SetFloat("_Threshold", 1);
    renderer.SetSharedMaterial(shared);
    auto glow = SceneObject::Create("Glow", root.Get());

    auto clip = New<AnimationClip>("Pop");
    clip->SetCurve("Panel", "RectTransform", "anchoredPosition.y", AnimationCurve::Linear(0, 0, 1, 100));
    clip->SetCurve("Panel", "Graphic", "color.a", AnimationCurve::Linear(0, 0, 1, 1));
    clip->SetCurve("Lamp", "Material", "_Threshold", AnimationCurve::Linear(0, 1, 1, 0));
    clip->SetCurve("Lamp", "Material", "_Color.g", AnimationCurve::Constant(0, 1, 0.25f));
    // A switch made of a step: off from 0 and on from 0.5 s. Sampling at exactly 0.5 s already
    // takes the second key.
    clip->SetCurve("Glow", "SceneObject", "active",
                   AnimationCurve({{0, 0, 0, INFINITY}, {0.5f, 1, INFINITY, 0}}));
    clip->SetCurve("Lamp", "Transform", "localScale.x", AnimationCurve::Linear(0, 1, 1, 3));
    EXPECT_FLOAT_EQ(clip->Length(), 1.0f);

    // Half way through the one-second curves: y is 50, alpha and threshold are 0.5, and the scale
    // goes from 1 towards 3 and stands at 2. The panel keeps that y of 50, which matters for the
    // blend further down.
    clip->SampleAnimation(*root, 0.5f);
    EXPECT_FLOAT_EQ(UI::RectOf(*panel).AnchoredPosition().y, 50);
    EXPECT_FLOAT_EQ(image.GetColor().a, 0.5f);
    // After sampling, the renderer's SharedMaterial() is its own copy, so this reads the animated
    // values, while `shared` still holds the original ones.
    EXPECT_FLOAT_EQ(renderer.SharedMaterial()->GetFloat("_Threshold"), 0.5f);
    EXPECT_FLOAT_EQ(renderer.SharedMaterial()->GetColor("_Color").g, 0.25f);
    EXPECT_EQ(shared->GetFloat("_Threshold"), 1) << "the renderer's own copy is animated, not the shared one";
    EXPECT_TRUE(glow->ActiveSelf());
    EXPECT_FLOAT_EQ(lamp->GetTransform().LocalScale().x, 2);

    // Through an animator, the same clip blends with what the objects had.
    auto controller = New<AnimatorController>("Badge");
    // The first state listed is the one the animator starts in. "Rest" has no clip, which is
    // allowed and means that the state animates nothing.
    controller->Layers().push_back({"Base", 1, 0, {{"Pop", clip}, {"Rest", nullptr}}, {}});
    controller->Layers()[0].states[0].loop = false;
    auto& animator = root->AddComponent<Animator>();
    animator.SetController(controller);
    // A quarter of the curve that rises to 100, so y is 25. The resting value was 50, left by the
    // direct sampling above.
    animator.Advance(0.25f);
    EXPECT_FLOAT_EQ(UI::RectOf(*panel).AnchoredPosition().y, 25);
    animator.CrossFadeInFixedTime("Rest", 1.0f);
    EXPECT_TRUE(animator.IsInTransition(0));
    // The pop runs on while it fades, from 0.25 to 0.75 s, and half of the one-second fade has
    // passed. The panel is therefore at 0.5 * 75 + 0.5 * 50 = 62.5.
    animator.Advance(0.5f); // half way out of the pop, which is at 0.75
    EXPECT_TRUE(animator.IsInTransition(0));
    ASSERT_EQ(animator.GetCurrentAnimatorClipInfo(0).size(), 1u);
    EXPECT_FLOAT_EQ(animator.GetCurrentAnimatorClipInfo(0)[0].weight, 0.5f);
    EXPECT_NEAR(UI::RectOf(*panel).AnchoredPosition().y, 0.5f * 75 + 0.5f * 50, 0.01f)
        << "the rest state leaves the panel where it was when the animator bound it";
}

TEST_F(AnimationTest, AFileClipOfCurvesAloneMovesCanvasObjectsAndAnUnwholeCurveIsRefused) {
    // Wraps a list of curves in the smallest glTF that holds an animation. The channels and
    // samplers are empty, so the length, the loop flag and the events all have to come from the
    // extras.
    auto file = [](const std::string& curves) {
        std::string text = R"({"asset": {"version": "2.0"}, "nodes": [{"name": "root"}],
            "scenes": [{"nodes": [0]}], "animations": [{"name": "Fly", "channels": [], "samplers": [],
            "extras": {"loop": false, "events": [{"time": 0.5, "function": "AnimationTriggerEvent",
            "text": "Covered"}], "curves": )" +
                           curves + "}}]}";
        return std::vector<uint8_t>(text.begin(), text.end());
    };
    // The three curves end at 1, 0.5 and 1.5 s on purpose, so the clip's length can only come from
    // the longest. The last curve has no path and so means the animated root itself.
    auto bytes = file(R"([{"path": "Cloud", "kind": "RectTransform", "property": "anchoredPosition.x",
        "keys": [[0, -900, 0, 0], [1, 0, 0, 0]]},
        {"path": "Cloud", "kind": "Graphic", "property": "color.a", "keys": [[0, 0, 2, 2], [0.5, 1, 0, 0]]},
        {"kind": "Transform", "property": "localScale.y", "keys": [[0, 1, 0, 0], [1.5, 2, 0, 0]]}])");
    auto model = Model::Parse(bytes, "Clips/Wipe.gltf");
    auto clip = AnimationClip::FromModel(*model, "Fly");
    EXPECT_FLOAT_EQ(clip->Length(), 1.5f) << "the last key of any curve ends the clip";
    EXPECT_FALSE(clip->IsLooping());
    ASSERT_EQ(clip->Events().size(), 1u);
    EXPECT_EQ(clip->Events()[0].stringParameter, "Covered");

    auto root = UI::CreateUIObject("Wipe", nullptr);
    made.push_back(root);
    auto cloud = UI::CreateUIObject("Cloud", root.Get());
    auto& image = cloud->AddComponent<UI::Image>();
    // At 0.5 s the cloud is half way from -900 to 0 with flat slopes, which is -450. The alpha
    // curve ends on this very time with 1. The scale curve has gone a third of its 1.5 s.
    clip->SampleAnimation(*root, 0.5f);
    EXPECT_FLOAT_EQ(UI::RectOf(*cloud).AnchoredPosition().x, -450) << "canvas values are not mirrored";
    EXPECT_FLOAT_EQ(image.GetColor().a, 1);
    // Flat slopes at both keys ease in and out: a third of the way is 7/27 of the rise.
    EXPECT_NEAR(root->GetTransform().LocalScale().y, 1.0f + 7.0f / 27.0f, 1e-5f)
        << "an empty path is the animated root";

    struct Case {
        const char* what;
        std::string curves;
        const char* message;
    };
    for (const auto& c : std::vector<Case>{
             {"not a list", R"({"kind": "Graphic"})", "not a list"},
             {"no kind", R"([{"property": "color.a", "keys": [[0, 1, 0, 0]]}])", "kind"},
             {"no keys", R"([{"kind": "Graphic", "property": "color.a", "keys": []}])", "without keys"},
             {"short key", R"([{"kind": "Graphic", "property": "color.a", "keys": [[0, 1]]}])",
              "[time, value, in, out]"},
             {"backwards", R"([{"kind": "Graphic", "property": "color.a",
                 "keys": [[1, 1, 0, 0], [0, 0, 0, 0]]}])",
              "backwards"}}) {
        try {
            // The mistake is found while the model is parsed, before a clip is asked for.
            Model::Parse(file(c.curves), "Clips/Bad.gltf");
            // Records the failure without ending the test, so one document wrongly taken does not
            // hide the results of the others.
            ADD_FAILURE() << c.what << " was taken";
        } catch (const InvalidArgumentError& e) {
            std::string text = e.what();
            // The message has to name the file as well as the reason, so that whoever made the
            // asset can find it.
            EXPECT_NE(text.find("Clips/Bad.gltf"), std::string::npos) << c.what << ": " << text;
            EXPECT_NE(text.find(c.message), std::string::npos) << c.what << ": " << text;
        }
    }
}

TEST_F(AnimationTest, AClipInAFileOfItsOwnLoadsFromTheStoreAndAFileThatIsNoClipIsRefusedByName) {
    namespace fs = std::filesystem;
    // The process number keeps test processes that run at the same time out of each other's
    // folder.
    const fs::path folder = fs::temp_directory_path() / ("wf-clips-" + std::to_string(::getpid()));
    // Clears what an earlier run with the same process number may have left, for instance one that
    // stopped at an ASSERT before the removal at the end.
    fs::remove_all(folder);
    // The stream is a temporary and closes at the end of its statement, so each file is complete
    // on disk before the store is mounted. Parent folders are made as needed.
    auto write = [&](const std::string& relative, const std::string& text) {
        fs::create_directories((folder / relative).parent_path());
        std::ofstream(folder / relative, std::ios::binary) << text;
    };
    // The length is given here and agrees with the last key. The event and the second key of the
    // face both lie at 0.5 s, the time sampled below.
    write("Clips/Hop.anim", R"({"name": "Hop", "loop": true, "length": 1.0,
        "events": [{"time": 0.5, "function": "AnimationTriggerEvent", "text": "Landed"}],
        "curves": [{"kind": "Transform", "property": "localPosition.y", "keys": [[0, 0, 0, 0], [1, 2, 0, 0]]},
                   {"path": "Face", "kind": "SceneObject", "property": "active", "keys": [[0, 0, 0, 0], [0.5, 1, 0, 0]]}]})");
    // Has nothing but curves, so the name, the length and the loop flag must come from defaults.
    write("Clips/Unnamed.anim", R"({"curves": [{"kind": "Transform", "property": "localScale.x",
        "keys": [[0, 1, 0, 0], [0.25, 2, 0, 0]]}]})");
    write("Clips/Backwards.anim", R"({"curves": [{"kind": "Transform", "property": "localScale.x",
        "keys": [[1, 1, 0, 0], [0, 2, 0, 0]]}]})");
    write("Clips/Short.anim",
          R"({"curves": [{"kind": "Transform", "property": "localScale.x", "keys": [[0, 1]]}]})");
    write("Clips/NoKind.anim", R"({"curves": [{"property": "localScale.x", "keys": [[0, 1, 0, 0]]}]})");
    write("Clips/Text.anim", "Hop");
    AssetStore::Mount(folder);

    // Asked for by its address, as a timeline's or a song's clip is, and waited for.
    Ref<AssetOperation> load = AssetStore::LoadAsync("clips/hop.anim");
    // The load finishes through work handed to the main thread, so the test has to drain that
    // queue itself. 400 waits of up to 10 ms limit this to about 4 s, after which the ASSERT
    // reports the failure instead of hanging.
    for (int i = 0; i < 400 && !load->IsDone(); ++i) {
        MainThread::WaitForWork(std::chrono::milliseconds(10));
        MainThread::Drain();
    }
    ASSERT_EQ(load->Status(), AsyncStatus::Succeeded) << load->ErrorText();
    auto clip = load->ResultAs<AnimationClip>();
    ASSERT_TRUE(clip);
    EXPECT_EQ(clip->Name(), "Hop");
    EXPECT_TRUE(clip->IsLooping());
    EXPECT_FLOAT_EQ(clip->Length(), 1.0f);
    ASSERT_EQ(clip->Events().size(), 1u);
    EXPECT_EQ(clip->Events()[0].stringParameter, "Landed");
    EXPECT_EQ(AssetStore::Load<AnimationClip>("Clips/Hop.anim"), clip) << "one clip for every holder";

    auto stand = SceneObject::Create("Stand");
    made.push_back(stand);
    auto face = SceneObject::Create("Face", stand.Get());
    // Switched off first, so that finding it on after the sampling can only be the clip's doing.
    face->SetActive(false);
    // Half of the rise from 0 to 2 is 1, since a curve with flat slopes crosses the middle at half
    // time. The face's curve reaches its second key, 1, at this very time.
    clip->SampleAnimation(*stand, 0.5f);
    EXPECT_FLOAT_EQ(stand->GetTransform().LocalPosition().y, 1.0f) << "half way up, with flat slopes";
    EXPECT_TRUE(face->ActiveSelf());

    auto unnamed = AssetStore::Load<AnimationClip>("Clips/Unnamed.anim");
    EXPECT_EQ(unnamed->Name(), "unnamed") << "a clip without a name takes its file's, as the store names it";
    EXPECT_FLOAT_EQ(unnamed->Length(), 0.25f) << "the last key ends it";
    EXPECT_FALSE(unnamed->IsLooping());

    for (const auto& [file, message] :
         std::vector<std::pair<std::string, std::string>>{{"Clips/Backwards.anim", "backwards"},
                                                          {"Clips/Short.anim", "[time, value, in, out]"},
                                                          {"Clips/NoKind.anim", "kind"},
                                                          {"Clips/Text.anim", "not valid JSON"}}) {
        try {
            AssetStore::Load<AnimationClip>(file);
            ADD_FAILURE() << file << " was taken";
        } catch (const AssetError& e) {
            // Through the store the mistake arrives as an AssetError, yet it must still carry the
            // reason the clip reader gave, along with the address in the store's normalised form.
            const std::string text = e.what();
            EXPECT_NE(text.find(AssetStore::NormaliseAddress(file)), std::string::npos) << text;
            EXPECT_NE(text.find(message), std::string::npos) << text;
        }
    }
    fs::remove_all(folder);
}

TEST_F(AnimationTest, StateSpeedFollowsItsParameter) {
    auto clip = New<AnimationClip>("Spin");
    // Two seconds long, so every second at speed 1 adds 0.5 to the normalised time.
    clip->SetCurve("", "Transform", "localEulerAngles.y", AnimationCurve::Linear(0, 0, 2, 180));
    clip->SetLooping(true);
    auto root = SceneObject::Create("Top");
    made.push_back(root);
    auto controller = New<AnimatorController>("Top");
    controller->Parameters().push_back({"Pace", AnimatorParameterType::Float, 1});
    AnimatorController::State spin{"Spin", clip};
    // The state's own speed and the parameter multiply. With Pace at 1, 0.25 s gives 0.25 * 2 * 1
    // / 2 = 0.25 of a pass.
    spin.speed = 2;
    spin.speedParameter = "Pace";
    controller->Layers().push_back({"Base", 1, 0, {spin}, {}});
    auto& animator = root->AddComponent<Animator>();
    animator.SetController(controller);
    animator.Advance(0.25f);
    EXPECT_FLOAT_EQ(animator.GetCurrentAnimatorStateInfo(0).normalizedTime, 0.25f);
    // Only the time from here on runs slower: 0.5 s * 2 * 0.5 / 2 adds 0.25 to the 0.25 already
    // there. A changed speed must not rescale the time that has passed.
    animator.SetFloat("Pace", 0.5f);
    animator.Advance(0.5f);
    EXPECT_FLOAT_EQ(animator.GetCurrentAnimatorStateInfo(0).normalizedTime, 0.5f);
    // Reports the parameter alone, without the state's own speed of 2.
    EXPECT_FLOAT_EQ(animator.GetCurrentAnimatorStateInfo(0).speedMultiplier, 0.5f);
    // The animator's speed applies on top of the state's, so 0 stops the time even though the
    // state still has a speed.
    animator.SetSpeed(0);
    animator.Advance(1);
    EXPECT_FLOAT_EQ(animator.GetCurrentAnimatorStateInfo(0).normalizedTime, 0.5f) << "a still animator holds";
}

TEST_F(AnimationTest, ControllerDocumentsWithMistakesAreRefusedByName) {
    // A clip that does load, so that the documents using it fail for the mistake they are meant to
    // show and not for a missing clip.
    std::string clip = std::string(R"({"Model": ")") + KidModel + R"(", "Clip": "Walk"})";
    struct Case {
        const char* what;
        std::string document;
        const char* message;
    };
    // Each message is a piece of text that names the culprit, such as the state "T" or the
    // parameter "Go", so an error about something else does not pass. The last document's
    // transition has neither an exit time nor a condition and could not be taken.
    std::vector<Case> cases = {
        {"no layers", R"({"Parameters": {}})", "\"Layers\""},
        {"bad type", R"({"Parameters": {"A": "colour"}, "Layers": []})", "\"A\""},
        {"unknown clip",
         R"({"Layers": [{"States": {"S": {"Clip": {"Model": ")" + std::string(KidModel) +
             R"(", "Clip": "Nope"}}}}]})",
         "Nope"},
        {"unknown state",
         R"({"Layers": [{"States": {"S": {"Clip": )" + clip +
             R"(}}, "Transitions": [{"From": "S", "To": "T", "ExitTime": 1}]}]})",
         "\"T\""},
        {"unknown parameter",
         R"({"Layers": [{"States": {"S": {"Clip": )" + clip +
             R"(}}, "Transitions": [{"From": "any", "To": "S", "When": [{"Parameter": "Go"}]}]}]})",
         "\"Go\""},
        {"never happens",
         R"({"Layers": [{"States": {"S": {"Clip": )" + clip +
             R"(}}, "Transitions": [{"From": "any", "To": "S"}]}]})",
         "neither"},
    };
    for (const auto& c : cases) {
        try {
            AnimatorController::FromJson(nlohmann::ordered_json::parse(c.document), "Bad/Mixed.controller");
            ADD_FAILURE() << c.what << " was taken";
        } catch (const InvalidArgumentError& e) {
            std::string text = e.what();
            EXPECT_NE(text.find("Bad/Mixed.controller"), std::string::npos) << c.what << ": " << text;
            EXPECT_NE(text.find(c.message), std::string::npos) << c.what << ": " << text;
        }
    }
}

TEST_F(AnimationTest, ASkinnedPieceFollowsAnotherSkeletonByBoneName) {
    Animator& wearer = Kid();
    auto model = Model::Load(KidModel);
    // A second figure from the same model, with a skeleton of its own that the piece is about to
    // leave.
    auto piece = model->Instantiate(nullptr);
    made.push_back(piece);
    auto skins = piece->GetComponentsInChildren<SkinnedMeshRenderer>(true);
    ASSERT_FALSE(skins.empty());
    SkinnedMeshRenderer& skin = *skins.front();
    // Taken before the piece is bound, to show that binding changes which objects the bones are
    // but not their names or order. Joints belong to bones by their place in this list.
    auto names = skin.BoneNames();
    // Returns how many bones found no namesake in the given skeleton, so 0 means that each one was
    // matched.
    EXPECT_EQ(skin.BindToSkeleton(wearer.AnimatedRoot().GetTransform()), 0);
    EXPECT_EQ(skin.BoneNames(), names);
    // Being a child of the wearer is what proves the move. The names alone would be the same for
    // the piece's old bones.
    for (const auto& bone : skin.Bones())
        EXPECT_TRUE(bone->Owner().IsChildOf(wearer.Owner())) << bone->Name();
    // Animated only after the binding, so the piece has to follow the wearer's bones as they move
    // rather than a pose copied when it was bound.
    wearer.Play("Walk");
    wearer.Advance(0.1f);
    auto joints = skin.JointMatrices();
    auto own =
        wearer.AnimatedRoot().GetComponentsInChildren<SkinnedMeshRenderer>(true).front()->JointMatrices();
    // The loop below indexes both lists with one counter, so their lengths must agree before it
    // runs.
    ASSERT_EQ(joints.size(), own.size());
    // Both hang from their own roots at the origin, so the piece bends exactly as the body does.
    for (size_t i = 0; i < joints.size(); ++i)
        for (int c = 0; c < 4; ++c)
            EXPECT_NEAR(glm::length(joints[i][c] - own[i][c]), 0.0f, 1e-4f);

    auto stranger = SceneObject::Create("Stranger");
    made.push_back(stranger);
    // The stranger has no bones at all, so the count of unmatched bones is the whole list.
    EXPECT_EQ(skin.BindToSkeleton(stranger->GetTransform()), int(names.size()))
        << "no namesakes, nothing moves";
}

TEST_F(AnimationTest, TheOlderClipPlayerPlaysCrossFadesAndEndsItsOneShots) {
    auto root = SceneObject::Create("Star");
    made.push_back(root);
    auto grow = New<AnimationClip>("Grow"), spin = New<AnimationClip>("Spin");
    grow->SetCurve("", "Transform", "localScale.x", AnimationCurve::Linear(0, 1, 1, 2));
    // Values are stored flat, three to a key: two times and six numbers give a scale of (3, 3, 3)
    // at both 0 and 1 s. A constant clip leaves the fade weight as the only thing that changes the
    // result.
    AnimationClip::TransformTrack turn{"",
                                       AnimationClip::TrackTarget::Scale,
                                       AnimationClip::Interpolation::Linear,
                                       {0, 1},
                                       {3, 3, 3, 3, 3, 3}};
    spin->AddTrack(turn);
    auto& player = root->AddComponent<LegacyAnimation>();
    player.AddClip(grow);
    player.AddClip(spin);
    // An unknown name is answered with false and one warning, and nothing starts.
    EXPECT_FALSE(player.Play("Shrink"));
    EXPECT_EQ(warnings.size(), 1u);
    EXPECT_TRUE(player.Play("Grow"));
    player.Advance(0.5f);
    EXPECT_FLOAT_EQ(root->GetTransform().LocalScale().x, 1.5f);
    EXPECT_TRUE(player.IsPlaying("Grow"));
    // Reaches 1.1 s, beyond the clip's one second. The time must stop at the end and not wrap
    // round, so the scale stays at 2.
    player.Advance(0.6f);
    EXPECT_FALSE(player.IsPlaying()) << "a one-shot ends";
    EXPECT_FLOAT_EQ(root->GetTransform().LocalScale().x, 2.0f) << "on its last pose";
    // Nothing is playing any more, so the fade starts from the pose the object has. Its y was
    // never animated and is 1, which gives 1 + 0.5 * (3 - 1) = 2 after half a second.
    player.CrossFade("Spin", 1.0f);
    player.Advance(0.5f);
    EXPECT_FLOAT_EQ(root->GetTransform().LocalScale().y, 2.0f) << "half way from 1 to 3";
    player.Advance(0.5f);
    EXPECT_FLOAT_EQ(root->GetTransform().LocalScale().y, 3.0f);
}

TEST_F(AnimationTest, TheOlderClipPlayersStatesMixByWeightInOneSample) {
    auto root = SceneObject::Create("Boat");
    made.push_back(root);
    auto rise = New<AnimationClip>("Rise"), slide = New<AnimationClip>("Slide");
    // Rise moves only y, to 4 in 2 s, and Slide only x, to 10 in 1 s. Each axis of the result
    // therefore shows the weight of one clip.
    rise->AddTrack({"",
                    AnimationClip::TrackTarget::Position,
                    AnimationClip::Interpolation::Linear,
                    {0, 2},
                    {0, 0, 0, 0, 4, 0}});
    slide->AddTrack({"",
                     AnimationClip::TrackTarget::Position,
                     AnimationClip::Interpolation::Linear,
                     {0, 1},
                     {0, 0, 0, 10, 0, 0}});
    auto& player = root->AddComponent<LegacyAnimation>();
    // Leaves the pose to the states set by hand below, with no clip started by the player itself.
    player.SetPlayAutomatically(false);
    player.AddClip(rise);
    player.AddClip(slide);
    // An unknown name gives null, so a state must be known to exist before it is dereferenced as
    // in the next lines.
    ASSERT_EQ(player.GetState("Nothing"), nullptr);
    auto& a = *player.GetState("Rise");
    auto& b = *player.GetState("Slide");
    a.normalizedTime = 0.5f; // 1 s of 2: y = 2
    a.weight = 0.3f;
    b.normalizedTime = 1.0f; // its end: x = 10
    b.weight = 0.7f;
    player.SetAllStatesEnabled(true);
    // Poses the object from the states as they stand, without advancing time. The weights add up
    // to 1, so the pose it had takes no part: x = 0.7 * 10 = 7 and y = 0.3 * 2 = 0.6.
    player.Sample();
    auto at = root->GetTransform().LocalPosition();
    EXPECT_FLOAT_EQ(at.x, 7.0f);
    EXPECT_FLOAT_EQ(at.y, 0.6f);

    // Half a weight in all keeps half of the pose the object had.
    root->GetTransform().SetLocalPosition({0, 0, 20});
    b.enabled = false;
    // Only Rise is left, with half a weight: y = 0.5 * 2 = 1, and z = 0.5 * 0 + 0.5 * 20 = 10. The
    // weight is not scaled up to 1 when the total falls short.
    a.weight = 0.5f;
    player.Sample();
    at = root->GetTransform().LocalPosition();
    EXPECT_FLOAT_EQ(at.y, 1.0f);
    EXPECT_FLOAT_EQ(at.z, 10.0f);

    // With every state off the player is the plain clip player again.
    player.SetAllStatesEnabled(false);
    // Put back to zero first: a state still taking part would lift y above 0 again and show itself
    // in the check.
    root->GetTransform().SetLocalPosition({0, 0, 0});
    player.Sample();
    EXPECT_EQ(root->GetTransform().LocalPosition(), glm::vec3(0));
}
