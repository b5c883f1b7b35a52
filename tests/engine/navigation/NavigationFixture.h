#pragma once

#include "engine/navigation/NavMesh.h"
#include "engine/navigation/NavMeshBuilder.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/scene/FrameHelper.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"

#include <gtest/gtest.h>

#include <vector>

namespace Engine::Testing {

/// A builder over a floor of boxes, and the frame steps that walk agents.
class NavigationTest : public testing::Test {
protected:
    void TearDown() override {
        for (auto& o : _objects)
            SceneObject::DestroyImmediate(*o);
        _objects.clear();
        Frame();
        NavMesh::Reset();
        Physics::Reset();
    }

    SceneObject& Object(const char* name, glm::vec3 position, SceneObject* parent = nullptr) {
        auto object = SceneObject::Create(name, parent);
        object->GetTransform().SetPosition(position);
        if (!parent)
            _objects.push_back(object);
        return *object;
    }

    /// A box collider of `size` centred at `position`, under the builder when there is one.
    SceneObject& Box(glm::vec3 position, glm::vec3 size, int layer = 0) {
        SceneObject& box = Object("Box", position, _builder);
        box.SetLayer(layer);
        box.AddComponent<BoxCollider>().SetSize(size);
        return box;
    }

    /// A builder whose box spans `size` around the origin, with a floor of that size at y 0.
    NavMeshBuilder& Builder(glm::vec3 size) {
        _builder = &Object("Ground", {0, 0, 0});
        auto& builder = _builder->AddComponent<NavMeshBuilder>();
        builder.SetSize({size.x, 6.0f, size.z});
        Box({0, -0.1f, 0}, {size.x, 0.2f, size.z});
        return builder;
    }

public:
    /// One frame of the loop with the navigation step that the frame loop runs.
    static void Step(int frames = 1) {
        for (int i = 0; i < frames; ++i) {
            Frame(1.0 / 60.0);
            NavMesh::Step(1.0f / 60.0f);
        }
    }

protected:
    SceneObject* _builder = nullptr;
    std::vector<Ref<SceneObject>> _objects;
};

} // namespace Engine::Testing
