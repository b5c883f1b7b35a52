/*
 * Checks that a speech bubble's backdrop fits the line of text it holds. The fixture registers the
 * UI components, then loads a bubble through a coroutine on the stage and instantiates it once
 * loading is done. Each test step sets a text and compares the backdrop's bounds with the
 * preferred width of the line.
 */
#include "ActorFixture.h"

#include "world/actors/SpeechBubble.h"

#include "engine/render/SpriteRenderer.h"
#include "engine/ui/UIComponents.h"
#include "engine/ui/WorldText.h"

namespace Client::Physicals::Testing {
namespace {

class SpeechBubbleTest : public ActorFixture {
protected:
    void SetUp() override {
        ActorFixture::SetUp();
        Engine::UI::RegisterComponents();
    }

    Engine::Ref<SpeechBubble> Bubble() {
        auto bubble = Engine::New<SpeechBubble>(*stage);
        Engine::Ref<SpeechBubble> loading = bubble;
        // The coroutine's function holds its own reference, so the bubble stays alive for as long
        // as the stage keeps that function.
        stage->NewCoroutine([loading]() { return loading->Load(); });
        EXPECT_TRUE(FramesUntil([&] { return bubble->IsLoaded(); }))
            << "the bubble did not load: " << (Errors.empty() ? "" : Errors.front());
        bubble->Instantiate();
        return bubble;
    }
};

float Width(const Engine::BoundingBox& box) { return box.Size().x; }

TEST_F(SpeechBubbleTest, TheBubbleIsAlwaysWiderThanItsLine) {
    auto bubble = Bubble();
    auto* backdrop = bubble->SceneNode().Find("Backdrop")->GetComponent<Engine::SpriteRenderer>();
    auto* line = bubble->SceneNode().Find("Text")->GetComponent<Engine::UI::WorldText>();
    ASSERT_NE(backdrop, nullptr);
    ASSERT_NE(line, nullptr);

    bubble->SetText("Yes!");
    float shortBubble = Width(backdrop->Bounds());
    EXPECT_GT(shortBubble, line->TextInfo().PreferredSize.x);

    // A long line widens the bubble to hold it with room on both sides, centred on the line.
    bubble->SetText("One, two, three!");
    EXPECT_GT(Width(backdrop->Bounds()), shortBubble) << "a long line did not widen the bubble";
    for (const char* text : {"One, two, three!", "What's that?", "Thank you!", "Hello!"}) {
        bubble->SetText(text);
        auto box = backdrop->Bounds();
        float lineWidth = line->TextInfo().PreferredSize.x;
        // The 0.3 is the least room for both sides together, 0.15 on each when the line is
        // centred.
        EXPECT_GE(Width(box), lineWidth + 0.3f) << text;
        // The left and right edges add up to zero when the box is centred on x = 0; edges at -0.8
        // and 0.8 pass, while -0.8 and 1.0 give 0.2 and fail.
        EXPECT_NEAR(box.Min().x + box.Max().x, 0.0f, 1e-4f) << text;
    }

    // A short line again gives the bubble its own size back.
    bubble->SetText("Yes!");
    // The width must be worked out anew for each text: a bubble that could only grow would keep
    // the last long line's width here.
    EXPECT_FLOAT_EQ(Width(backdrop->Bounds()), shortBubble);
}

} // namespace
} // namespace Client::Physicals::Testing
