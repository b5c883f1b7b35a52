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
    /// animator on the root, the model's nodes under a child.
    Engine::Animator& Kid() { return Character("Kid", "kid_anim_default", KidModel, KidController); }

    /// A baked character under `root`: the animator on the root and, as a template's model
    /// component places them, the model's own nodes directly under the `node` object, so that
    /// paths such as "kid_anim_default/RIG_GROUP/..." find them.
    Engine::Animator& Character(const char* root, const char* node, const char* model,
                                const char* controller) {
        auto character = Engine::SceneObject::Create(root);
        auto nodeObject = Engine::SceneObject::Create(node, character.Get());
        auto built = Engine::Model::Load(model)->Instantiate(nodeObject.Get());
        std::vector<Engine::Ref<Engine::SceneObject>> nodes(built->Children().begin(),
                                                            built->Children().end());
        for (auto& child : nodes)
            child->SetParent(nodeObject.Get(), false);
        Engine::SceneObject::DestroyImmediate(*built);
        auto& animator = character->AddComponent<Engine::Animator>();
        animator.SetAnimatedRoot(nodeObject.Get());
        animator.SetController(Engine::AnimatorController::Load(controller));
        made.push_back(character);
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
