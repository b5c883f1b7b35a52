#pragma once

#include "framework/assets/Asset.h"
#include "framework/flow/Flow.h"
#include "framework/scene/FrameSteps.h"

#include "engine/assets/AssetStore.h"
#include "engine/core/Diagnostics.h"
#include "engine/physics/Physics.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include <unistd.h>

namespace Tech::Vexel::Testing {

template <class Pred>
void FramesUntil(Pred done, int limit = 60) {
    FramesUntil(std::function<bool()>(done), limit);
}

/// Writes template files into a fresh folder, mounts it and maps each key to its file; errors
/// reported by the engine are collected.
class SceneFixture : public testing::Test {
protected:
    void Mount(const std::string& name, const std::map<std::string, std::string>& files,
               Assets::Asset::Mappings mappings) {
        Engine::Physics::RegisterComponentKinds();
        // The process id keeps test runs of several build folders out of each other's files.
        _folder = std::filesystem::temp_directory_path() / (name + "-" + std::to_string(::getpid()));
        std::filesystem::remove_all(_folder);
        for (const auto& [path, text] : files) {
            std::filesystem::create_directories((_folder / path).parent_path());
            std::ofstream(_folder / path) << text;
        }
        Engine::AssetStore::Reset();
        Engine::AssetStore::Mount(_folder);
        Assets::Asset::SetAssetMappings(std::move(mappings), "en-uk");
        Engine::Diagnostics::SetSink([this](Engine::Severity s, std::string_view, std::string_view m) {
            if (s == Engine::Severity::Error)
                Errors.emplace_back(m);
        });
    }
    void TearDown() override {
        Engine::Diagnostics::SetSink({});
        for (int i = 0; i < 3; ++i)
            Frame();
        Engine::Physics::Reset();
        if (!_folder.empty())
            std::filesystem::remove_all(_folder);
    }

    std::filesystem::path _folder;
    std::vector<std::string> Errors;
};

} // namespace Tech::Vexel::Testing
