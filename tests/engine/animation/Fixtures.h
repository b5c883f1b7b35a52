#pragma once

#include "engine/animation/Animation.h"
#include "engine/animation/Animator.h"
#include "engine/assets/AssetStore.h"
#include "engine/core/Diagnostics.h"
#include "engine/core/StaticReset.h"
#include "engine/render/Model.h"
#include "engine/render/RenderAssets.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/SceneObject.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace AnimationTests {

inline const char* KidModel = "Assets/InternalAssets/World/Physicals/Actors/Player/Models/Kid.glb";
inline const char* KidController =
    "Assets/InternalAssets/World/Physicals/Actors/Player/StudentAnimController.controller";

/// The baked assets, and every warning the engine reports while a test runs.
class AnimationTest : public ::testing::Test {
protected:
    void SetUp() override {
        Engine::AssetStore::Mount(WF_TEST_ASSETS);
        Engine::RenderAssets::Register();
        Engine::Animation::RegisterComponentKinds();
        Engine::Diagnostics::SetSink(
            [this](Engine::Severity severity, std::string_view, std::string_view line) {
                if (severity >= Engine::Severity::Warning)
                    warnings.emplace_back(line);
            });
    }
    void TearDown() override {
        Engine::Diagnostics::SetSink(nullptr);
        for (auto& object : made)
            Engine::SceneObject::DestroyImmediate(*object);
        made.clear();
        Engine::Object::FreePending();
        Engine::StaticReset::ResetAll();
        Engine::AssetStore::Reset();
    }

    /// The rigged child with its animator, as a character template puts it together: the
    /// animator on the root, the model's nodes on a child.
    Engine::Animator& Kid() {
        auto root = Engine::SceneObject::Create("Kid");
        auto model = Engine::SceneObject::Create("kid_anim_default", root.Get());
        Engine::Model::Load(KidModel)->Instantiate(model.Get());
        auto& animator = root->AddComponent<Engine::Animator>();
        animator.SetAnimatedRoot(model.Get());
        animator.SetController(Engine::AnimatorController::Load(KidController));
        made.push_back(root);
        return animator;
    }

    Engine::SceneObject& Bone(Engine::Animator& animator, const char* name) {
        std::vector<Engine::SceneObject*> open{&animator.Owner()};
        while (!open.empty()) {
            auto* at = open.back();
            open.pop_back();
            if (at->Name() == name)
                return *at;
            for (const auto& child : at->Children())
                open.push_back(child.Get());
        }
        throw std::runtime_error(std::string("no bone ") + name);
    }

    std::vector<std::string> warnings;
    std::vector<Engine::Ref<Engine::SceneObject>> made;
};

/// Runs the animator frame by frame.
inline void Advance(Engine::Animator& animator, float seconds, float step = 1.0f / 60.0f) {
    for (float t = 0; t < seconds - 1e-6f; t += step)
        animator.Advance(std::min(step, seconds - t));
}

} // namespace AnimationTests
