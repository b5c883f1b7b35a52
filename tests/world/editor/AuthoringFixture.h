#pragma once

#include "world/editor/EditorObject.h"
#include "world/editor/WorldDataBehaviour.h"

#include "engine/scene/FrameHelper.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/SceneObject.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace Client::EditorWorldData::Testing {

/// The whole of a file, as its bytes.
inline std::string ReadAll(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

/// An editor object of kind T on a new child of `parent`.
template <class T>
T& Place(const std::string& name, Engine::SceneObject& parent) {
    return Engine::SceneObject::Create(name, &parent)->AddComponent<T>();
}

/// An active authoring scene named `SceneName` with a "WorldData" root, and an empty folder of
/// the test's own for the objects' text files; both are gone after the test.
class AuthoringFixture : public testing::Test {
protected:
    AuthoringFixture(std::string sceneName, std::string folderName)
        : _sceneName(std::move(sceneName)), _folderName(std::move(folderName)) {}

    void SetUp() override {
        scene = Engine::SceneManager::CreateScene(_sceneName);
        Engine::SceneManager::SetActiveScene(*scene);
        folder = std::filesystem::temp_directory_path() / (_folderName + "-" + std::to_string(::getpid()));
        std::filesystem::remove_all(folder);
        std::filesystem::create_directories(folder);
        root = Engine::SceneObject::Create("WorldData");
        root->AddComponent<WorldDataBehaviour>();
    }
    void TearDown() override {
        Engine::SceneObject::DestroyImmediate(*root);
        std::filesystem::remove_all(folder);
        Engine::Testing::Frame();
    }

    std::vector<EditorObject*> All() const { return root->GetComponentsInChildren<EditorObject>(true); }
    /// The folder as the serializer takes it, with its separator.
    std::string Prefix() const { return folder.string() + "/"; }

    Engine::Ref<Engine::Scene> scene;
    std::filesystem::path folder;
    Engine::Ref<Engine::SceneObject> root;

private:
    std::string _sceneName, _folderName;
};

} // namespace Client::EditorWorldData::Testing
