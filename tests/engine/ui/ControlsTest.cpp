/*
 * Drives toggles, a button, a slider, an input field, a drop-down and text links the way a player
 * would, then checks their state, their events and what they draw. Input is queued first and has
 * no effect until UIScreen::Step runs a frame, so each check comes after the step that delivers
 * its input. Objects are built as children of the fixture's canvas, and a first step lets layout
 * settle before anything is tapped. Screen points in the taps are worked out from the positions
 * and sizes given when the objects were placed.
 */
#include "UITestScene.h"

#include "engine/ui/Button.h"
#include "engine/ui/CanvasRenderer.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/InputModule.h"
#include "engine/ui/MeshEffect.h"
#include "engine/ui/Scrollbar.h"
#include "engine/ui/UIText.h"

namespace Engine::UI {
namespace {

using Testing::UIScreen;

class Controls : public Testing::PointerCanvas {
protected:
    // Position counts from the parent's lower-left corner, and a null parent means the canvas. A
    // box at {0, 160} inside a parent at y 250 therefore starts at y 410 on the screen.
    Ref<SceneObject> Box(const char* name, glm::vec2 position, glm::vec2 size,
                         SceneObject* parent = nullptr) {
        auto object = CreateUIObject(name, parent ? parent : canvas.Get());
        Testing::Place(*object, position, size);
        // The image is what a ray cast hits. Without a graphic on the object, a tap would find
        // nothing here and go to whatever lies beneath.
        object->AddComponent<Image>();
        return object;
    }
    // Press and release go into separate frames, so the control is seen held for one frame before
    // it is let go. The move is queued first, so the pointer is already over the target when the
    // press arrives.
    static void Tap(glm::vec2 at) {
        Input::QueueMouseMove(at);
        Input::QueueMouseButton(0, true, at);
        UIScreen::Step();
        Input::QueueMouseButton(0, false, at);
        UIScreen::Step();
    }
};

TEST_F(Controls, TogglesInAGroupKeepOneOn) {
    auto groupObject = CreateUIObject("Group", canvas.Get());
    auto& group = groupObject->AddComponent<ToggleGroup>();
    std::vector<Toggle*> toggles;
    std::vector<int> changes(3, 0);
    for (int i = 0; i < 3; ++i) {
        // The boxes span x 100 to 200, 250 to 350 and 400 to 500, so taps at x 150 and x 300 land
        // on the first and second, and the third is never tapped.
        auto object = Box("Toggle", {100 + 150.0f * i, 100}, {100, 100});
        auto& toggle = object->AddComponent<Toggle>();
        toggle.SetGroup(&group);
        // The index is captured by value because the loop variable changes and is gone when the
        // event fires, while the counters are captured by reference and are sized before the loop
        // so that they never move.
        toggle.OnValueChanged.Add([&changes, i](bool) { ++changes[size_t(i)]; });
        toggles.push_back(&toggle);
    }
    UIScreen::Step();
    Tap({150, 150});
    EXPECT_TRUE(toggles[0]->IsOn());
    Tap({300, 150});
    EXPECT_FALSE(toggles[0]->IsOn());
    EXPECT_TRUE(toggles[1]->IsOn());
    // One change for going on at its own tap, and one for being put off by the group when the
    // second toggle went on.
    EXPECT_EQ(changes[0], 2);
    // Without switching off, tapping the one that is on keeps it on.
    Tap({300, 150});
    EXPECT_TRUE(toggles[1]->IsOn());
    group.AllowSwitchOff = true;
    Tap({300, 150});
    EXPECT_FALSE(group.AnyTogglesOn());
    // The third toggle has never been tapped, so a count of zero shows both that this setter is
    // silent and that the group sent it no needless change while its neighbours switched.
    toggles[2]->SetIsOnWithoutNotify(true);
    EXPECT_EQ(changes[2], 0);
}

TEST_F(Controls, AButtonShrinksWhileHeldAndComesBackToItsOwnSize) {
    auto object = Box("Button", {100, 100}, {200, 100});
    object->GetTransform().SetLocalScale({2, 2, 1});
    auto& button = object->AddComponent<Button>();
    button.PressScale = 0.9f;
    int clicks = 0;
    button.OnClick.Add([&clicks] { ++clicks; });
    UIScreen::Step();
    Input::QueueMouseMove({200, 150});
    Input::QueueMouseButton(0, true, {200, 150});
    UIScreen::Step();
    // The press scale multiplies the scale the object already had, on all three axes: 2 × 0.9 =
    // 1.8 across and 1 × 0.9 = 0.9 in depth.
    EXPECT_NEAR(object->GetTransform().LocalScale().x, 1.8f, 1e-5f);
    EXPECT_NEAR(object->GetTransform().LocalScale().z, 0.9f, 1e-5f);
    UIScreen::Step();
    EXPECT_NEAR(object->GetTransform().LocalScale().x, 1.8f, 1e-5f) << "held, it does not shrink again";
    Input::QueueMouseButton(0, false, {200, 150});
    UIScreen::Step();
    // The comparison is exact, so the scale from before the press has to come back unrounded. The
    // pointer is still over the shrunken button at release, which is why the click counts.
    EXPECT_EQ(object->GetTransform().LocalScale(), glm::vec3(2, 2, 1));
    EXPECT_EQ(clicks, 1);
}

TEST_F(Controls, SliderFollowsThePointerAndKeepsItsRange) {
    auto track = Box("Slider", {100, 100}, {400, 64});
    auto fillArea = CreateUIObject("Fill", track.Get());
    RectOf(*fillArea).Stretch();
    // The fill lies over the track, so it is kept out of ray casts and the press reaches the
    // track's own image.
    fillArea->AddComponent<Image>().SetRaycastTarget(false);
    auto& slider = track->AddComponent<Slider>();
    slider.SetFillRect(&RectOf(*fillArea));
    slider.SetMinValue(0);
    slider.SetMaxValue(10);
    slider.SetWholeNumbers(true);
    // Starts outside the slider's range, so a change that was never reported cannot pass for a
    // real value.
    float last = -1;
    slider.OnValueChanged.Add([&last](float v) { last = v; });
    UIScreen::Step();
    // 0.72 of the way along a range of 0 to 10 is 7.2, which whole numbers round to 7. The fill's
    // anchor then stands at 0.7, following the rounded value and not the pointer.
    Tap({100 + 400 * 0.72f, 130});
    EXPECT_FLOAT_EQ(slider.Value(), 7);
    EXPECT_FLOAT_EQ(last, 7);
    EXPECT_FLOAT_EQ(RectOf(*fillArea).AnchorMax().x, 0.7f);
    // A drag past the end stops at the maximum.
    Input::QueueMouseMove({200, 130});
    Input::QueueMouseButton(0, true, {200, 130});
    UIScreen::Step();
    // One move per frame, as a real drag arrives. The track ends at x 500, so the last point, 900,
    // would stand for 20 if the value were not held to 10.
    for (int x = 200; x <= 900; x += 100) {
        Input::QueueMouseMove({float(x), 130});
        UIScreen::Step();
    }
    Input::QueueMouseButton(0, false, {900, 130});
    UIScreen::Step();
    EXPECT_FLOAT_EQ(slider.Value(), 10);
    // Values set from code are held to the range as well, so -4 becomes 0.
    slider.SetValue(-4);
    EXPECT_FLOAT_EQ(slider.Value(), 0);
}

TEST_F(Controls, InputFieldTypesFiltersSubmitsAndCancels) {
    auto object = Box("Input", {100, 300}, {500, 80});
    auto label = CreateUIObject("Text", object.Get());
    RectOf(*label).Stretch();
    auto& text = label->AddComponent<UIText>();
    text.SetFontSize(36);
    auto& field = object->AddComponent<InputField>();
    field.SetTextComponent(&text);
    field.CharacterLimit = 8;
    std::vector<std::string> ended, submitted;
    field.OnEndEdit.Add([&](const std::string& s) { ended.push_back(s); });
    field.OnSubmitEvent.Add([&](const std::string& s) { submitted.push_back(s); });
    UIScreen::Step();
    Tap({200, 340});
    ASSERT_TRUE(field.IsFocused());
    // Eleven characters are typed and the first eight stay. These take ten bytes in UTF-8, as é
    // and ö need two each, so a limit counted in bytes would cut the text sooner.
    Input::QueueText("héllo wörld");
    UIScreen::Step();
    EXPECT_EQ(field.Text(), "héllo wö") << "the limit counts characters, not bytes";
    // Backspace must take away the whole two-byte ö, leaving seven characters. That makes room
    // under the limit of eight for the sign typed after Home, which goes in at the front.
    Input::QueueKey(KeyCode::Backspace, true);
    UIScreen::Step();
    Input::QueueKey(KeyCode::Backspace, false);
    Input::QueueKey(KeyCode::Home, true);
    UIScreen::Step();
    Input::QueueKey(KeyCode::Home, false);
    Input::QueueText(">");
    UIScreen::Step();
    EXPECT_EQ(field.Text(), ">héllo w");
    EXPECT_EQ(text.GetText(), ">héllo w");
    Input::QueueKey(KeyCode::Return, true);
    UIScreen::Step();
    Input::QueueKey(KeyCode::Return, false);
    UIScreen::Step();
    EXPECT_FALSE(field.IsFocused());
    // Asserted rather than expected, because the next line reads the first element.
    ASSERT_EQ(submitted.size(), 1u);
    EXPECT_EQ(submitted[0], ">héllo w");
    EXPECT_EQ(ended.size(), 1u);

    // Escape gives back what the edit started with.
    Tap({200, 340});
    Input::QueueText("xyz");
    UIScreen::Step();
    Input::QueueKey(KeyCode::Escape, true);
    UIScreen::Step();
    EXPECT_EQ(field.Text(), ">héllo w");

    // Numbers only, and a password shows stars.
    field.Content = InputField::ContentType::IntegerNumber;
    // A minus sign is kept only at the front, so the letter and the second minus drop out. The
    // filter works on text given from code as well as on typed text.
    field.SetText("-12a3-4");
    EXPECT_EQ(field.Text(), "-1234");
    field.Content = InputField::ContentType::Password;
    field.SetText("secret");
    EXPECT_EQ(text.GetText(), "******");
}

TEST_F(Controls, DropdownOpensOverEverythingAndChooses) {
    auto object = Box("Dropdown", {100, 500}, {300, 80});
    auto captionObject = CreateUIObject("Label", object.Get());
    RectOf(*captionObject).Stretch();
    auto& caption = captionObject->AddComponent<UIText>();
    // The template spans y 250 to 490 on the screen (500 - 250 = 250), just below the drop-down,
    // and its item fills the top 80 units, from 410 to 490.
    auto listTemplate = Box("Template", {0, -250}, {300, 240}, object.Get());
    auto item = Box("Item", {0, 160}, {300, 80}, listTemplate.Get());
    item->AddComponent<Toggle>();
    auto itemLabel = CreateUIObject("Label", item.Get());
    RectOf(*itemLabel).Stretch();
    auto& itemText = itemLabel->AddComponent<UIText>();
    auto& dropdown = object->AddComponent<Dropdown>();
    dropdown.SetTemplate(&RectOf(*listTemplate));
    dropdown.SetCaptionText(&caption);
    dropdown.SetItemText(&itemText);
    dropdown.AddOptions({"apple", "banana", "cherry"});
    int chosen = -1;
    dropdown.OnValueChanged.Add([&chosen](int v) { chosen = v; });
    // Something drawn later than the drop-down, where its list will open.
    int coveredClicks = 0;
    auto cover = Box("Cover", {100, 100}, {300, 400});
    // The cover spans y 100 to 500, so it lies over the place where the list opens but stops at
    // the drop-down's lower edge, and a tap at y 540 still opens the list.
    cover->AddComponent<Button>().OnClick.Add([&coveredClicks] { ++coveredClicks; });
    UIScreen::Step();
    EXPECT_EQ(caption.GetText(), "apple");

    Tap({250, 540});
    ASSERT_TRUE(dropdown.IsExpanded());
    auto items = dropdown.Items();
    ASSERT_EQ(items.size(), 3u);
    // The items are laid over one another here (the template has no layout): the last on top.
    UIScreen::Step();
    // Each item is a copy of the template's item with a label of its own, so the text is looked up
    // under the copy and not through the template's label.
    auto* itemLabelText = items[2]->Owner().GetComponentInChildren<UIText>();
    ASSERT_NE(itemLabelText, nullptr);
    EXPECT_EQ(itemLabelText->GetText(), "cherry");
    // The template's bottom, the item's offset and half its height give y 450, the middle of the
    // items.
    Tap({250, 250 + 160 + 40});
    EXPECT_EQ(chosen, 2);
    EXPECT_EQ(coveredClicks, 0) << "the open list covers what lies under it";
    // The list is gone only after a further frame, so the closed state is checked after this step.
    UIScreen::Step();
    EXPECT_FALSE(dropdown.IsExpanded());
    EXPECT_EQ(caption.GetText(), "cherry");

    // A tap outside the open list closes it without choosing.
    Tap({250, 540});
    ASSERT_TRUE(dropdown.IsExpanded());
    Tap({900, 700});
    UIScreen::Step();
    EXPECT_FALSE(dropdown.IsExpanded());
    EXPECT_EQ(dropdown.Value(), 2);
    EXPECT_EQ(coveredClicks, 0);
}
} // namespace
} // namespace Engine::UI

namespace Engine::UI {
namespace {

/// A tap on a link inside a text finds the link's identifier through the screen point.
TEST_F(Controls, LinksInTextAreFoundUnderATap) {
    auto object = CreateUIObject("Terms", canvas.Get());
    Testing::Place(*object, {100, 100}, {700, 80});
    auto& text = object->AddComponent<UIText>();
    text.SetFontSize(40);
    text.SetText("Read <link=\"terms\"><u>the terms</u></link> first");
    UIScreen::Step();
    const auto& info = text.TextInfo();
    ASSERT_EQ(info.Links.size(), 1u);
    // Two past the link's first character is well inside it, so the point is not near either end
    // of the link.
    const auto& ch = info.Characters[info.Links[0].FirstCharacterIndex + 2];
    // Character edges and baseline are in the text's own space, so the point is transformed before
    // it is used as a screen point. Five units above the baseline falls within the letter's body.
    glm::vec3 on = text.Rect().TransformPoint({(ch.Left + ch.Right) / 2, ch.Baseline + 5, 0});
    int link = text.FindIntersectingLink({on.x, on.y}, nullptr);
    ASSERT_EQ(link, 0);
    EXPECT_EQ(info.Links[size_t(link)].Id, "terms");
    // The second letter of the first word is on the same line but ahead of the link, and -1 is the
    // answer for no link.
    glm::vec3 off = text.Rect().TransformPoint({info.Characters[1].Left + 2, ch.Baseline + 5, 0});
    EXPECT_EQ(text.FindIntersectingLink({off.x, off.y}, nullptr), -1);
}

/// Letters the glyph atlas keeps on a later page (once the first is full, or for a fallback
/// font's letters met later) are drawn in a part of their own, and take the text's outline too.
TEST_F(Controls, AnOutlineGoesUnderEveryLetterWhicheverAtlasPageHoldsIt) {
    auto object = CreateUIObject("Outlined", canvas.Get());
    // The rectangle is made very large so that all 62 letters and digits have room at this font
    // size.
    Testing::Place(*object, {0, 0}, {6000, 4000});
    auto& text = object->AddComponent<UIText>();
    text.SetFontSize(240);
    text.SetText("ABCDEFGHIJKLMNOPQRSTUVWXYZ abcdefghijklmnopqrstuvwxyz 0123456789");
    object->AddComponent<Outline>();
    UIScreen::Step();
    size_t later = 0;
    // Counts only letters on pages after the first; quads with a sprite index of zero or more are
    // left out.
    for (const auto& quad : text.TextInfo().Quads)
        later += quad.Page != 0 && quad.Sprite < 0;
    // Without this check the test would prove nothing if every letter fitted on the first page, as
    // zero would equal zero below.
    ASSERT_GT(later, 0u) << "letters this large fill the first page";
    size_t drawn = 0;
    for (const auto& part : text.Renderer().ExtraParts())
        drawn += part.Triangles.size();
    // Each letter's quad and its four outline copies, six corners each.
    EXPECT_EQ(drawn, later * 6 * 5);
}

} // namespace
} // namespace Engine::UI
