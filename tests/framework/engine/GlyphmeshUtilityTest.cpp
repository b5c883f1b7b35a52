/*
 * Checks the text helpers: the markup they put around words, colour fades on images and texts, and
 * the routine that gives several texts one common font size. The fades and the routine advance
 * only through Step, which sets the shared frame time and steps the transients, so the tests
 * choose exactly how much time passes.
 */
#include "framework/engine/GlyphmeshUtility.h"

#include "engine/scene/SceneManager.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/UIObject.h"
#include "engine/ui/UIText.h"
#include "engine/ui/WorldText.h"

#include <gtest/gtest.h>

using Tech::Flow::Transient;
using Tech::Vexel::GlyphmeshUtility;

namespace {

class GlyphmeshUtilityTest : public testing::Test {
protected:
    void TearDown() override {
        Engine::SceneManager::Reset();
        Engine::Object::FreePending();
        // The frame time is static and Step overwrites it, so it is put back here or later tests
        // would run with the last length used.
        Transient::DeltaTimeMS = 16.666666f;
    }
    static void Step(float ms) {
        Transient::DeltaTimeMS = ms;
        Transient::StepAll();
    }
};

TEST_F(GlyphmeshUtilityTest, Markup) {
    struct Case {
        std::string Got, Wanted;
    } cases[] = {
        {GlyphmeshUtility::GetOpeningGLMColourTag({1, 0.5f, 0, 1}), "<#FF7F00FF>"},
        {GlyphmeshUtility::GetOpeningGLMColourTag({0, 0, 0, 0}), "<#00000000>"},
        {GlyphmeshUtility::GetGLMFormattedColourText("the cat sat", "cat", {1, 0, 0, 1}),
         "the <#FF0000FF>cat</color> sat"},
        {GlyphmeshUtility::GetGLMFormattedColourText("the cat sat", "dog", {1, 0, 0, 1}), "the cat sat"},
        {GlyphmeshUtility::GetGLMFormattedColourText("the cat", "cat", {1, 0, 0, 1}),
         "the <#FF0000FF>cat</color>"},
        {GlyphmeshUtility::SetColour("Hi", "49A5FD"), "<color=#49A5FD>Hi</color>"},
        {GlyphmeshUtility::SetSize("Hi", 150), "<size=150%>Hi</size>"},
        {GlyphmeshUtility::Bolden(GlyphmeshUtility::Underline("Hi")), "<b><u>Hi</u></b>"},
    };
    // The cases cover a word in the middle, at the end and missing. A missing word leaves the text
    // without any tag, and SetColour expects its digits without the leading #.
    for (const auto& c : cases)
        EXPECT_EQ(c.Got, c.Wanted);
}

TEST_F(GlyphmeshUtilityTest, FadesEndOnTheirEndColourAlsoWhenCutShort) {
    auto object = Engine::UI::CreateUIObject("Word");
    auto& image = object->AddComponent<Engine::UI::Image>();
    auto& text = object->AddComponent<Engine::UI::UIText>();
    auto scope = Engine::New<Transient>("scope");
    Engine::Color black{0, 0, 0, 1}, red{1, 0, 0, 1};
    auto fade = GlyphmeshUtility::LerpTextColour(*scope, image, black, red, 1.0f);
    GlyphmeshUtility::LerpTextColour(*scope, text, "the cat sat", "cat", black, red, 1.0f);
    Step(0);
    EXPECT_EQ(image.GetColor().r, 0) << "the first frame shows the start colour";
    Step(500);
    // A step of no length adds no time; it only lets the image show the 500 ms already passed,
    // half of the one-second fade.
    Step(0);
    EXPECT_NEAR(image.GetColor().r, 0.5f, 1e-3);
    // Cut off halfway, at red 0.5, both fades still have to jump to their end colour.
    scope->Delete();
    EXPECT_TRUE(fade->IsDeleted());
    EXPECT_EQ(image.GetColor().r, 1);
    EXPECT_EQ(text.GetText(), "the <#FF0000FF>cat</color> sat");

    // No length: the end colour at the first step, never a division of nothing by nothing.
    auto owner = Engine::New<Transient>("owner");
    image.SetColor(black);
    GlyphmeshUtility::LerpTextColour(*owner, image, black, red, 0.0f);
    Step(16);
    EXPECT_EQ(image.GetColor().r, 1);
    EXPECT_FALSE(std::isnan(image.GetColor().g));
    owner->Delete();
}

TEST_F(GlyphmeshUtilityTest, CardsShareTheSmallestFittedSize) {
    std::vector<Engine::Weak<Engine::UI::WorldText>> texts;
    // The list of texts holds weak references only, so these cards must live until the routine is
    // over.
    std::vector<Engine::Ref<Engine::SceneObject>> cards;
    for (const char* word : {"cat", "crocodile", "dog"}) {
        cards.push_back(Engine::SceneObject::Create(word));
        auto& text = cards.back()->AddComponent<Engine::UI::WorldText>();
        text.SetText(word);
        text.SetSize({2, 1});
        // Automatic sizing starts switched off, so finding it on later proves that the routine
        // enabled it. The boxes are equal, which gives the longest word the smallest fitted size.
        text.SetAutoSizing(false, 0.1f, 2.0f);
        text.SetFontSize(1.5f);
        texts.emplace_back(&text);
    }
    // Creating the coroutine already runs its first segment, so the texts are fitted before any
    // Step. The list is captured by value, and the routine gets its own copy.
    auto coroutine =
        Engine::New<Tech::Flow::Coroutine>([texts] { return GlyphmeshUtility::StandardizeFontSize(texts); });
    EXPECT_TRUE(texts[0]->EnableAutoSizing()) << "the first step fits them";
    // Taken between the two steps, while each text still has its own fitted size; afterwards all
    // of them must equal it.
    float longest = texts[1]->FontSize();
    EXPECT_LT(longest, texts[0]->FontSize());
    Step(16);
    EXPECT_TRUE(coroutine->IsDeleted());
    for (auto& text : texts) {
        EXPECT_FALSE(text->EnableAutoSizing());
        EXPECT_FLOAT_EQ(text->FontSize(), longest);
    }
}

} // namespace
