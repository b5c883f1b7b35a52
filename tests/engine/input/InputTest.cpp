#include "engine/input/Input.h"

#include <gtest/gtest.h>

using namespace Engine;

namespace {

struct Seen {
    bool Down, Held, Up;
    bool operator==(const Seen&) const = default;
};
Seen Mouse() { return {Input::GetMouseButtonDown(0), Input::GetMouseButton(0), Input::GetMouseButtonUp(0)}; }
Seen Key(KeyCode key) { return {Input::GetKeyDown(key), Input::GetKey(key), Input::GetKeyUp(key)}; }

// The key pressed after the release waits behind it, so it comes a frame after the press.
TEST(Input, ThePressAndReleaseOfOneFrameAreSplitOverTwo) {
    Input::QueueMouseButton(0, true, {10, 20});
    Input::QueueMouseButton(0, false, {10, 20});
    Input::QueueKey(KeyCode::A, true);
    Input::QueueKey(KeyCode::A, false);
    Input::BeginFrame();
    EXPECT_EQ(Mouse(), (Seen{true, true, false}));
    EXPECT_EQ(Key(KeyCode::A), (Seen{false, false, false}));
    EXPECT_EQ(Input::MousePosition(), glm::vec2(10, 20));
    Input::BeginFrame();
    EXPECT_EQ(Mouse(), (Seen{false, false, true}));
    EXPECT_EQ(Key(KeyCode::A), (Seen{true, true, false}));
    Input::BeginFrame();
    EXPECT_EQ(Mouse(), (Seen{false, false, false}));
    EXPECT_EQ(Key(KeyCode::A), (Seen{false, false, true}));
}

TEST(Input, EventsAfterADeferredReleaseKeepTheirOrder) {
    // Two full clicks in one frame become down, up, down, up over four frames.
    for (int i = 0; i < 2; ++i) {
        Input::QueueMouseButton(0, true, {1, 1});
        Input::QueueMouseButton(0, false, {1, 1});
    }
    Input::QueueMouseMove({50, 60});
    std::vector<Seen> frames;
    for (int i = 0; i < 5; ++i) {
        Input::BeginFrame();
        frames.push_back(Mouse());
    }
    EXPECT_EQ(frames, (std::vector<Seen>{{true, true, false},
                                         {false, false, true},
                                         {true, true, false},
                                         {false, false, true},
                                         {false, false, false}}));
    EXPECT_EQ(Input::MousePosition(), glm::vec2(50, 60));
}

// On a slow machine a name field gets erasing and typing in one frame: the text typed after two
// presses of Backspace waits behind them, where it came before them and was erased.
TEST(Input, TypedTextWaitsBehindTheKeysBeforeIt) {
    for (int i = 0; i < 2; ++i) {
        Input::QueueKey(KeyCode::Backspace, true);
        Input::QueueKey(KeyCode::Backspace, false);
    }
    Input::QueueText("Mia");
    Input::QueueKey(KeyCode::Return, true);
    std::vector<std::pair<bool, std::string>> frames;
    for (int i = 0; i < 5; ++i) {
        Input::BeginFrame();
        frames.emplace_back(Input::GetKeyDown(KeyCode::Backspace), Input::InputString());
        if (Input::GetKeyDown(KeyCode::Return))
            frames.back().second += "+Return";
    }
    EXPECT_EQ(frames, (std::vector<std::pair<bool, std::string>>{
                          {true, ""}, {false, ""}, {true, ""}, {false, "Mia+Return"}, {false, ""}}));
    Input::QueueKey(KeyCode::Return, false);
    Input::BeginFrame();
}

// Erasing and typing in a field and then tapping a button, faster than the frames come: the
// tap waits behind the keys, so the field has them all before the button is pressed (and
// selected, when the keys still waiting would go to it), and a finger behind a waiting key too.
TEST(Input, ATapAfterKeysWaitsBehindThem) {
    struct Frame {
        bool backspace, returned;
        std::string typed;
        Seen mouse;
        size_t touches;
        bool operator==(const Frame&) const = default;
    };
    Input::QueueKey(KeyCode::Backspace, true);
    Input::QueueKey(KeyCode::Backspace, false);
    Input::QueueText("Mia");
    Input::QueueKey(KeyCode::Return, true);
    Input::QueueKey(KeyCode::Return, false);
    Input::QueueMouseMove({300, 40});
    Input::QueueMouseButton(0, true, {300, 40});
    Input::QueueMouseButton(0, false, {300, 40});
    Input::QueueKey(KeyCode::A, true);
    Input::QueueKey(KeyCode::A, false);
    Input::QueueTouch(3, TouchPhase::Began, {5, 5});
    std::vector<Frame> frames;
    for (int i = 0; i < 6; ++i) {
        Input::BeginFrame();
        frames.push_back({Input::GetKeyDown(KeyCode::Backspace), Input::GetKeyDown(KeyCode::Return),
                          Input::InputString(), Mouse(), Input::TouchCount()});
    }
    const Seen none{false, false, false}, down{true, true, false}, up{false, false, true};
    EXPECT_EQ(frames, (std::vector<Frame>{{true, false, "", none, 0},
                                          {false, true, "Mia", none, 0},
                                          {false, false, "", down, 0},
                                          {false, false, "", up, 0},
                                          {false, false, "", none, 1},
                                          {false, false, "", none, 1}}));
    EXPECT_FALSE(Input::GetKey(KeyCode::A));
    EXPECT_EQ(Input::MousePosition(), glm::vec2(300, 40));
    Input::Reset();
}

TEST(Input, ATapIsHeldForOneFrameAndLeavesAfterItsEnd) {
    Input::QueueTouch(7, TouchPhase::Began, {100, 200});
    Input::QueueTouch(7, TouchPhase::Ended, {100, 200});
    Input::BeginFrame();
    ASSERT_EQ(Input::TouchCount(), 1u);
    EXPECT_EQ(Input::GetTouch(0).Phase, TouchPhase::Began);
    EXPECT_EQ(Input::GetTouch(0).FingerId, 7);
    Input::BeginFrame();
    ASSERT_EQ(Input::TouchCount(), 1u);
    EXPECT_EQ(Input::GetTouch(0).Phase, TouchPhase::Ended);
    Input::BeginFrame();
    EXPECT_EQ(Input::TouchCount(), 0u);

    Input::QueueTouch(1, TouchPhase::Began, {0, 0});
    Input::BeginFrame();
    Input::QueueTouch(1, TouchPhase::Moved, {5, 0});
    Input::QueueTouch(1, TouchPhase::Moved, {8, 4});
    Input::BeginFrame();
    EXPECT_EQ(Input::GetTouch(0).Phase, TouchPhase::Moved);
    EXPECT_EQ(Input::GetTouch(0).DeltaPosition, glm::vec2(8, 4));
    Input::BeginFrame();
    EXPECT_EQ(Input::GetTouch(0).Phase, TouchPhase::Stationary);
}

TEST(Input, HeldButtonsAndTypedTextAndBadIndexes) {
    Input::QueueMouseButton(1, true, {0, 0});
    Input::QueueText("h\xC3\xA9");
    Input::QueueScroll({0, 2});
    Input::BeginFrame();
    EXPECT_EQ(Input::InputString(), "h\xC3\xA9");
    EXPECT_EQ(Input::MouseScrollDelta(), glm::vec2(0, 2));
    Input::BeginFrame();
    EXPECT_TRUE(Input::GetMouseButton(1));
    EXPECT_FALSE(Input::GetMouseButtonDown(1));
    EXPECT_EQ(Input::InputString(), "");
    EXPECT_EQ(Input::MouseScrollDelta(), glm::vec2(0, 0));
    EXPECT_FALSE(Input::GetMouseButton(3));
    EXPECT_FALSE(Input::GetMouseButton(-1));
    Input::Reset();
    EXPECT_FALSE(Input::GetMouseButton(1));
}

} // namespace
