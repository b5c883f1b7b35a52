#include "app/startup/BaseGame.h"

#include "framework/general/Log.h"

#include "engine/platform/System.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/SceneObject.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

std::vector<std::string>& Logged() {
    static std::vector<std::string> lines;
    return lines;
}
void Collect(const std::string& line) { Logged().push_back(line); }

TEST(StartupFailure, AStartThatCannotGoOnSaysWhyInTheLogAndInAWindow) {
    auto services = Engine::SystemServices::Null();
    Engine::SystemServices::Install(services);
    Tech::General::Log::SubscribeError(&Collect);
    // A build record that cannot be read: the very first step of the start fails.
    Client::App::BaseGame::BuildInfoResource = std::vector<uint8_t>{1, 2, 3};
    auto object = Engine::SceneObject::Create("BaseGame");
    object->AddComponent<Client::App::BaseGame>();
    try {
        Engine::SceneManager::RunUpdate();
    } catch (const std::exception&) {
        // Reported at the frame's end by the loop; here the test is the frame.
    }
    Tech::General::Log::UnsubscribeError(&Collect);
    Client::App::BaseGame::BuildInfoResource.reset();
    Engine::SceneObject::DestroyImmediate(*object);

    ASSERT_EQ(services->ShownMessages().size(), 1u);
    EXPECT_NE(services->ShownMessages()[0].find("Wrenfold could not start: "), std::string::npos)
        << services->ShownMessages()[0];
    EXPECT_EQ(std::count_if(
                  Logged().begin(), Logged().end(),
                  [](const std::string& line) { return line.find("could not start") != std::string::npos; }),
              1);
    Engine::SystemServices::Install(nullptr);
}

} // namespace
