#pragma once

#include "engine/core/StaticReset.h"
#include "engine/platform/Preferences.h"
#include "engine/platform/Storage.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <unistd.h>

namespace Client::Testing {

/// Fresh storage folders for each test, so stored preferences start empty.
class FreshStorage {
public:
    void Use() {
        _root = std::filesystem::temp_directory_path() /
                ("wf-app-" + std::to_string(::getpid()) + "-" +
                 testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(_root);
        Engine::Storage::UseRoot(_root);
        Engine::Preferences::Unload();
    }
    void Release() {
        Engine::Preferences::Unload();
        Engine::Storage::UseSystemFolders();
        std::filesystem::remove_all(_root);
    }
    /// What a new process sees: the file written, nothing static left, the file read again.
    void Relaunch() {
        Engine::Preferences::Save();
        Engine::StaticReset::ResetAll();
        Engine::Storage::UseRoot(_root);
        Engine::Preferences::Unload();
    }

private:
    std::filesystem::path _root;
};

} // namespace Client::Testing
