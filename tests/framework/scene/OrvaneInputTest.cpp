/*
 * Drives injected mouse presses through the input layer frame by frame and checks what callers
 * then read: button state, pointer position and the debug marker. While a press holds, its
 * position hides the engine's own pointer, which the fixture parks at (5, 6) so that the two can't
 * be confused. The fixture resets the engine's static state around each test, since the input
 * layer is used through static calls. The last two tests need no fixture: they cover key
 * classification and point offsets.
 */
#include "framework/scene/OrvaneInput.h"
#include "framework/scene/KeyCodeExtensions.h"

#include "framework/general/Rand.h"

#include "engine/core/StaticReset.h"
#include "engine/input/Input.h"
#include "engine/platform/Screen.h"

#include "framework/scene/SceneTestSupport.h"

using namespace Tech::Vexel;
using Engine::KeyCode;
using Tech::Vexel::Testing::Frame;

namespace {

class OrvaneInputTest : public testing::Test {
protected:
    void SetUp() override {
        Engine::StaticReset::ResetAll();
        Engine::Input::Reset();
        // Later numbers rest on this size: the marker's long bars and the limit on pointer wander
        // both use the 800.
        Engine::Screen::Update({1000, 800}, 1, 96, false);
        OrvaneInput::Initialize();
        // The move is only queued here; BeginFrame takes it in, so the order of these two calls
        // matters.
        Engine::Input::QueueMouseMove({5, 6});
        Engine::Input::BeginFrame();
    }
    void TearDown() override {
        Engine::StaticReset::ResetAll();
        Engine::Input::Reset();
        Frame();
    }
};

TEST_F(OrvaneInputTest, AnInjectedPressLeadsUntilItsTimeIsUp) {
    OrvaneInput::SetMouseInput(0, {100, 200, 0}, 100, false);
    OrvaneInput::SetMouseInput(1, {300, 300, 0}, 100, false); // a second one in the same step
    EXPECT_TRUE(OrvaneInput::GetMouseButtonDown(0));
    EXPECT_TRUE(OrvaneInput::GetMouseButton(0));
    EXPECT_FALSE(OrvaneInput::GetMouseButton(1));
    EXPECT_EQ(OrvaneInput::MousePosition(), glm::vec2(100, 200));

    Frame(); // the input step ends the begun mark but not the hold
    EXPECT_FALSE(OrvaneInput::GetMouseButtonDown(0));
    EXPECT_TRUE(OrvaneInput::GetMouseButton(0));
    // With the frame above, nine frames pass, enough to outlast a hold of 100.
    for (int i = 0; i < 8; ++i) {
        EXPECT_FALSE(OrvaneInput::GetMouseButtonUp(0)); // the end is never reported as a release
        Frame();
    }
    EXPECT_FALSE(OrvaneInput::GetMouseButton(0));
    EXPECT_EQ(OrvaneInput::MousePosition(), glm::vec2(5, 6)); // the engine's pointer again

    // Buttons 3 and -1 are refused whole: had either been taken, the pointer would read (1, 1).
    OrvaneInput::SetMouseInput(3, {1, 1, 0}, 100, false);
    OrvaneInput::SetMouseInput(-1, {1, 1, 0}, 100, false);
    EXPECT_EQ(OrvaneInput::MousePosition(), glm::vec2(5, 6));
}

TEST_F(OrvaneInputTest, ARepeatedPressHoldsForItsOwnTime) {
    OrvaneInput::SetMouseInput(0, {10, 10, 0}, 50, false);
    Frame();
    // A press in a later frame replaces the running one, end time included, whereas the test above
    // shows one in the same step being ignored.
    OrvaneInput::SetMouseInput(0, {20, 20, 0}, 200, false);
    for (int i = 0; i < 6; ++i) // past the first press's end
        Frame();
    EXPECT_TRUE(OrvaneInput::GetMouseButton(0));
    EXPECT_EQ(OrvaneInput::MousePosition(), glm::vec2(20, 20));
}

TEST_F(OrvaneInputTest, TapsAreShortAndTheHeldPointerWandersALittle) {
    for (int i = 0; i < 50; ++i) {
        auto t = OrvaneInput::RollForClickTime();
        EXPECT_GE(t, 0);
        EXPECT_LT(t, 300);
    }
    OrvaneInput::SetMouseClickOrHold(0, {500, 400, 0});
    ASSERT_TRUE(OrvaneInput::GetMouseButton(0));
    glm::vec2 before = OrvaneInput::MousePosition();
    // One step shifts the held pointer by at most 800 / 50 = 16 on each axis, and by something on
    // at least one of them.
    OrvaneInput::Step();
    glm::vec2 moved = OrvaneInput::MousePosition() - before;
    EXPECT_LE(std::abs(moved.x), 800 / 50.0f);
    EXPECT_LE(std::abs(moved.y), 800 / 50.0f);
    EXPECT_NE(moved, glm::vec2(0));
}

TEST_F(OrvaneInputTest, TheMarkerIsALargerCrossInTheStepAPressBegins) {
    EXPECT_TRUE(OrvaneInput::DebugVisualRects().empty());
    OrvaneInput::SetMouseInput(0, {100, 200, 0}, 1000, false);
    auto begun = OrvaneInput::DebugVisualRects();
    ASSERT_EQ(begun.size(), 4u);
    EXPECT_EQ(begun[0].width, 800); // a screen-high cross first
    EXPECT_EQ(begun[0].height, 4);
    EXPECT_FLOAT_EQ(begun[2].width, 120);
    EXPECT_FLOAT_EQ(begun[2].height, 12);
    // Bars are centred on the press: 100 - 120 / 2 = 40 here, and 200 - 80 / 2 = 160 for the held
    // cross below.
    EXPECT_FLOAT_EQ(begun[2].x, 40);
    OrvaneInput::Step();
    auto held = OrvaneInput::DebugVisualRects();
    ASSERT_EQ(held.size(), 2u);
    EXPECT_FLOAT_EQ(held[0].width, 80);
    EXPECT_FLOAT_EQ(held[1].height, 80);
    EXPECT_FLOAT_EQ(held[1].width, 8);
    EXPECT_FLOAT_EQ(held[1].y, 160);
}

TEST(KeyCodeExtensionsTest, LettersAndDigits) {
    std::optional<char> letter;
    EXPECT_TRUE(KeyCodeExtensions::IsAlphabetical(KeyCode::Q, letter, true));
    EXPECT_EQ(letter, 'Q');
    EXPECT_EQ(KeyCodeExtensions::LetterToChar(KeyCode::Q, false), 'q');
    EXPECT_EQ(KeyCodeExtensions::LetterToChar(KeyCode::Z, false), 'z');
    // A failed check also clears the output, which still held Q from above.
    EXPECT_FALSE(KeyCodeExtensions::IsAlphabetical(KeyCode::Alpha1, letter, false));
    EXPECT_EQ(letter, std::nullopt);

    std::optional<int> number;
    // Despite the name, the result is the digit's value, the same for the keypad and the top row.
    EXPECT_EQ(KeyCodeExtensions::NumberToChar(KeyCode::Keypad7), 7);
    EXPECT_EQ(KeyCodeExtensions::NumberToChar(KeyCode::Alpha7), 7);
    EXPECT_EQ(KeyCodeExtensions::NumberToChar(KeyCode::A), std::nullopt);
    EXPECT_TRUE(KeyCodeExtensions::IsNumeric(KeyCode::Keypad0, number));
    EXPECT_EQ(number, 0);
    EXPECT_FALSE(KeyCodeExtensions::IsNumeric(KeyCode::Space));
    EXPECT_TRUE(KeyCodeExtensions::IsLetterOrDigit(KeyCode::A));
    EXPECT_TRUE(KeyCodeExtensions::IsLetterOrDigit(KeyCode::Alpha9));
    EXPECT_FALSE(KeyCodeExtensions::IsLetterOrDigit(KeyCode::Slash));
}

TEST(PointTest, OffsetsMakeNewPoints) {
    EXPECT_EQ(Point::Zero.Offset(2, -1), Point(2, -1));
    EXPECT_EQ(Point::XUnit.Offset(0, 1), Point(1, 1));
    EXPECT_EQ(Point::YUnit, Point(0, 1));
}

} // namespace
