/*
 * Drives a yes/no prompt through its buttons, its replacement and its deletion, and checks what
 * its future, its events and the current-prompt slot say afterwards. The host screen sets up the
 * prompt's master while it creates its physicals, so the fixture shows the host before a test
 * makes a prompt. The tests press a button by raising its click event at a path under the prompt's
 * transform, with no touch input involved. On the way out the prompt's static state is reset
 * before the base fixture takes the rest down.
 */
#include "screens/common/YesNoPrompt.h"

#include "app/services/AssetMappings.h"
#include "app/widgets/WidgetComponents.h"
#include "assets/AssetKeys.h"

#include "framework/flow/Flow.h"
#include "framework/scene/Screen.h"

#include "engine/assets/AssetStore.h"
#include "engine/scene/FrameHelper.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIComponents.h"

#include "support/screens/BakedScreenFixture.h"

#include <gtest/gtest.h>

namespace Client::Screens::Common {
namespace {

using Client::Testing::ScreenFrame;

/// The world's runtime in miniature: a screen that holds the prompt's master.
class PromptHost : public Tech::Vexel::ScreenKind<PromptHost, Tech::Vexel::Screen> {
protected:
    void CreatePhysicals() override { YesNoPrompt::Initialize(*this); }
};

class PromptFixture : public Client::Testing::BakedScreenFixture {
protected:
    void SetUp() override {
        BakedScreens::SetUp();
        host = Engine::New<PromptHost>();
        ASSERT_TRUE(ShowLoaded(*host));
    }
    void TearDown() override {
        YesNoPrompt::Reset();
        BakedScreens::TearDown();
    }
    static Engine::UI::Button& Button(YesNoPrompt& prompt, const char* path) {
        auto* found = prompt.GetTransform().Find(path);
        EXPECT_NE(found, nullptr) << path;
        return *found->Owner().GetComponent<Engine::UI::Button>();
    }
    Engine::Ref<PromptHost> host;
};

TEST_F(PromptFixture, TheTickAnswersYesAndTheCrossNoAndEitherClosesThePrompt) {
    for (bool yes : {true, false}) {
        // The last argument decides whether a choice closes the prompt: with true one tap deletes
        // it, with false, as in the last test, it stays and can be tapped again.
        auto [prompt, future] = YesNoPrompt::CreateFuture(*host, std::nullopt, true);
        int confirmed = 0, cancelled = 0;
        prompt->Confirmed.Add([&] { ++confirmed; });
        prompt->Cancelled.Add([&] { ++cancelled; });
        EXPECT_EQ(YesNoPrompt::Current(), prompt.Get());
        EXPECT_TRUE(Button(*prompt, "ButtonLayout/TickButton").Owner().ActiveSelf());
        Button(*prompt, yes ? "ButtonLayout/TickButton" : "ButtonLayout/CrossButton").OnClick.Raise();
        ASSERT_TRUE(future->Available());
        // The loop variable is both the button pressed and the answer expected, so the tick must
        // give true with one Confirmed, and the cross false with one Cancelled.
        EXPECT_EQ(future->Value(), yes);
        EXPECT_EQ(confirmed, yes ? 1 : 0);
        EXPECT_EQ(cancelled, yes ? 0 : 1);
        EXPECT_TRUE(prompt->IsDeleted());
        EXPECT_EQ(YesNoPrompt::Current(), nullptr);
        ScreenFrame();
    }
}

TEST_F(PromptFixture, APromptThatGoesUnansweredAnswersNoWithoutSayingItWasCancelled) {
    auto [first, answer] = YesNoPrompt::CreateFuture(*host, std::nullopt, true);
    int cancelled = 0, confirmed = 0;
    first->Cancelled.Add([&] { ++cancelled; });
    first->Confirmed.Add([&] { ++confirmed; });
    // A second question replaces the first, as the next one always does.
    auto second = YesNoPrompt::Create(std::nullopt, true);
    EXPECT_TRUE(first->IsDeleted());
    ASSERT_TRUE(answer->Available());
    EXPECT_FALSE(answer->Value());
    // Neither count can go below zero, so a sum of zero proves that both events stayed silent.
    EXPECT_EQ(cancelled + confirmed, 0);
    EXPECT_EQ(YesNoPrompt::Current(), second.Get());
    // Its scope going away answers too.
    auto [third, lost] = YesNoPrompt::CreateFuture(*host, std::nullopt, true);
    // Both start at the opposite of what is expected, so the checks pass only if the handler ran
    // and wrote them.
    bool arrived = false, value = true;
    lost->Arrived.Add([&](Tech::Flow::Future<bool>& f) { arrived = true, value = f.Value(); });
    // No frame is stepped after this, so the answer has to arrive within the deletion itself.
    third->Delete();
    EXPECT_TRUE(arrived);
    EXPECT_FALSE(value);
}

TEST_F(PromptFixture, TheButtonsStartInTheMiddleAndSnapToTheBottom) {
    auto prompt = YesNoPrompt::Create(std::nullopt, false);
    auto* group =
        prompt->GetTransform().Find("ButtonLayout")->Owner().GetComponent<Engine::UI::RectTransform>();
    EXPECT_EQ(group->AnchoredPosition(), glm::vec2(0, 392));
    prompt->SnapButtonGroupToTheBottom();
    // At the bottom the anchored y is half the group's own height: a group 200 high would sit at
    // 100.
    EXPECT_EQ(group->AnchoredPosition(), glm::vec2(0, group->GetRect().height / 2));
    prompt->SetButtonGroupPosition({10, 20});
    EXPECT_EQ(group->AnchoredPosition(), glm::vec2(10, 20));
    // Kept after a choice, a prompt answers every tap.
    int confirmed = 0;
    prompt->Confirmed.Add([&] { ++confirmed; });
    Button(*prompt, "ButtonLayout/TickButton").OnClick.Raise();
    Button(*prompt, "ButtonLayout/TickButton").OnClick.Raise();
    EXPECT_EQ(confirmed, 2);
    EXPECT_FALSE(prompt->IsDeleted());
}

} // namespace
} // namespace Client::Screens::Common
