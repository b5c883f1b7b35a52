/*
 * Feeds JSON templates to the reader and checks the objects that come out: component fields,
 * references between objects, text boxes and rectangle positions. The component kinds are
 * registered before a template is read, because the documents name them by string. References are
 * written as paths and must end up pointing into the tree that holds them, also after a template
 * is copied. Positions are compared with values worked out from anchors, sizes and pivots.
 */
#include "UITestScene.h"

#include "engine/scene/TemplateReader.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/UIComponents.h"
#include "engine/ui/UIText.h"
#include "engine/ui/WorldText.h"

#include <nlohmann/json.hpp>

namespace Engine::UI {
namespace {

/// A template as the content build writes it: the canvas kinds by their names, their fields,
/// and references by path.
TEST(Templates, CanvasComponentsReadTheirFieldsAndReferences) {
    // Each test registers the kinds itself, so none depends on another having run before it.
    RegisterComponents();
    // Paths in "graphic" and "content" start at the template's root, not at the object that holds
    // them: the toggle on Switch names its sibling simply as "Tick". The list's content is its own
    // child, written after the component that refers to it, so the reference can be filled in only
    // once that child exists.
    auto document = nlohmann::json::parse(R"({
      "Name": "Card",
      "Components": [
        {"Type": "RectTransform", "anchor-min": [0, 0], "anchor-max": [1, 1], "size": [0, 0]},
        {"Type": "Canvas", "mode": "world", "order": 3},
        {"Type": "Image", "colour": [1, 0.5, 0, 1], "type": "sliced", "raycast": false}
      ],
      "Children": [
        {"Name": "Tick", "Components": [{"Type": "RectTransform", "size": [64, 64]}, {"Type": "Image"}]},
        {"Name": "Switch", "Components": [
          {"Type": "RectTransform", "pivot": [0, 1], "size": [120, 64], "position": [10, -20]},
          {"Type": "Toggle", "on": true, "graphic": "Tick", "interactable": false}]},
        {"Name": "Label", "Components": [
          {"Type": "RectTransform"},
          {"Type": "Text", "text": "Hello", "size": 40, "align": "top-right", "auto-size": [12, 48], "key": "Home/Title"}]},
        {"Name": "List", "Components": [
          {"Type": "RectTransform"}, {"Type": "ScrollView", "horizontal": false, "content": "List/Items"}],
         "Children": [{"Name": "Items", "Components": [
           {"Type": "RectTransform"}, {"Type": "GridLayout", "cell": [80, 40], "columns": 4, "padding": [1, 2, 3, 4], "align": "middle-centre"}]}]}
      ]})");
    // The second argument names the document, and it is this name that error messages carry.
    auto root = TemplateReader::ReadTemplate(document, "UI/Card");
    auto* canvas = root->GetComponent<Canvas>();
    ASSERT_NE(canvas, nullptr);
    EXPECT_EQ(canvas->GetRenderMode(), RenderMode::WorldSpace);
    EXPECT_EQ(canvas->SortingOrder, 3);
    auto* image = root->GetComponent<Image>();
    EXPECT_EQ(image->GetType(), Image::Type::Sliced);
    EXPECT_FLOAT_EQ(image->GetColor().g, 0.5f);
    EXPECT_FALSE(image->RaycastTarget());
    EXPECT_EQ(RectOf(*root).AnchorMax(), glm::vec2(1, 1));

    auto& switchObject = *root->Find("Switch");
    auto* toggle = switchObject.GetComponent<Toggle>();
    EXPECT_TRUE(toggle->IsOn());
    EXPECT_FALSE(toggle->Interactable());
    // Compares addresses: the toggle must hold the very Image on Tick, not an equal one.
    EXPECT_EQ(toggle->CheckGraphic(), root->Find("Tick")->GetComponent<Image>());
    EXPECT_EQ(RectOf(switchObject).Pivot(), glm::vec2(0, 1));
    EXPECT_EQ(RectOf(switchObject).AnchoredPosition(), glm::vec2(10, -20));

    auto* text = root->Find("Label")->GetComponent<UIText>();
    EXPECT_EQ(text->GetText(), "Hello");
    EXPECT_EQ(text->HorizontalAlignment(), Text::HorizontalAlignment::Right);
    EXPECT_EQ(text->VerticalAlignment(), Text::VerticalAlignment::Top);
    EXPECT_TRUE(text->EnableAutoSizing());
    // The pair in "auto-size" is the smallest and the largest size, in that order, so the second
    // number, 48, is the maximum.
    EXPECT_FLOAT_EQ(text->FontSizeMax(), 48);
    EXPECT_EQ(text->LocalisationKey, "Home/Title");

    auto* scroll = root->Find("List")->GetComponent<ScrollRect>();
    EXPECT_FALSE(scroll->Horizontal);
    EXPECT_EQ(scroll->Content(), &RectOf(*root->Find("List/Items")));
    auto* grid = root->Find("List/Items")->GetComponent<GridLayoutGroup>();
    EXPECT_EQ(grid->CellSize, glm::vec2(80, 40));
    // The "columns" field lands in the grid's constraint count.
    EXPECT_EQ(grid->ConstraintCount, 4);
    // The four paddings differ on purpose, so a mixed-up order shows: top is the third number.
    EXPECT_FLOAT_EQ(grid->Padding().Top, 3);
    EXPECT_EQ(grid->ChildAlignment(), TextAnchor::MiddleCenter);

    // A copy of the template points its references at its own objects.
    auto copy = SceneObject::Instantiate(*root);
    auto* copiedToggle = copy->Find("Switch")->GetComponent<Toggle>();
    // Had the pointers been copied as they were, the copy's toggle would still switch the
    // template's Tick. The scroll content below is checked for the same reason, through a nested
    // path.
    EXPECT_EQ(copiedToggle->CheckGraphic(), copy->Find("Tick")->GetComponent<Image>());
    EXPECT_EQ(copy->Find("List")->GetComponent<ScrollRect>()->Content(), &RectOf(*copy->Find("List/Items")));

    // A field with a value it cannot take fails naming the document.
    auto bad = nlohmann::json::parse(R"({"Name": "Bad", "Components": [{"Type": "RectTransform"},
                                         {"Type": "Image", "type": "wavy"}]})");
    try {
        TemplateReader::ReadTemplate(bad, "UI/Bad");
        // Reached only if the reader accepts the unknown type. Without this line a missing
        // exception would let the test pass.
        ADD_FAILURE() << "read a bad image type";
    } catch (const std::exception& e) {
        // The message text may change freely as long as it contains the document's name.
        EXPECT_NE(std::string(e.what()).find("UI/Bad"), std::string::npos) << e.what();
    }
    SceneManager::Reset();
}

/// A text in the world keeps to the box its template gives it: a question over a game's board
/// runs on one line across the board's width, and a longer one shrinks to fit rather than
/// spilling onto what stands under it. Without a box it wraps in the small default one.
TEST(Templates, WorldTextLaysOutInTheBoxItsTemplateGives) {
    RegisterComponents();
    // Wraps a fragment of JSON fields into a one-object template. The fragment follows a comma
    // inside the component, so it must hold at least one field and no comma at its end.
    auto read = [](const std::string& fields) {
        auto document = nlohmann::json::parse(
            R"({"Name": "Question", "Components": [{"Type": "WorldText", )" + fields + "}]}");
        return TemplateReader::ReadTemplate(document, "UI/Question");
    };
    auto boxed = read(R"("text": "Find the cat!", "size": 0.7, "box": [11, 1], "auto-size": [0.4, 0.7])");
    // The reference belongs to the object held by boxed, which therefore has to stay in scope
    // while the question is used.
    auto& question = *boxed->GetComponent<WorldText>();
    EXPECT_EQ(question.Size(), glm::vec2(11, 1));
    EXPECT_EQ(question.TextInfo().Lines.size(), 1u);
    // The short text fits the box at the upper limit of the range, so nothing is shrunk.
    EXPECT_FLOAT_EQ(question.FontSize(), 0.7f);
    EXPECT_FALSE(question.TextInfo().Overflows);

    question.SetText("Find the strawberry and the umbrella!");
    // Setting the text is enough for a new fit, as the size is read without a step in between. The
    // size has to drop below 0.7 but may not pass the lower limit of 0.4.
    EXPECT_LT(question.FontSize(), 0.7f);
    EXPECT_GE(question.FontSize(), 0.4f);
    // The text's extent is checked against the box of 11 by 1 as well, since a smaller font alone
    // would not prove that it fits.
    EXPECT_LE(question.TextInfo().PreferredSize.x, 11.0f);
    EXPECT_LE(question.TextInfo().PreferredSize.y, 1.0f + 1e-3f);

    auto plain = read(R"("text": "Find the cat!", "size": 0.7)");
    // The same text at the same size took one line in the wide box, so the extra lines come from
    // the narrower default one.
    EXPECT_GT(plain->GetComponent<WorldText>()->TextInfo().Lines.size(), 1u);
    SceneManager::Reset();
}

/// A rectangle a template gives no position stands at its anchors, whatever its parent's pivot:
/// under a bar hung from its top edge or a footer standing on its bottom one, as under a panel
/// pivoted in its middle.
TEST(Templates, RectanglesWithoutAPositionStandAtTheirAnchorsWhateverTheParentsPivot) {
    RegisterComponents();
    // The parents' pivots differ on purpose: the header's is on its top edge and the footer's in
    // its bottom-left corner. A position counted from the parent's pivot instead of the anchors
    // would put their children elsewhere.
    auto document = nlohmann::json::parse(R"({
      "Name": "Popup",
      "Components": [{"Type": "RectTransform", "size": [900, 520]}],
      "Children": [
        {"Name": "Header", "Components": [
          {"Type": "RectTransform", "anchor-min": [0, 1], "anchor-max": [1, 1], "pivot": [0.5, 1], "size": [0, 110]}],
         "Children": [
           {"Name": "Title", "Components": [
             {"Type": "RectTransform", "anchor-min": [0, 0], "anchor-max": [1, 1], "size": [-60, 0]}]},
           {"Name": "Close", "Components": [{"Type": "RectTransform", "size": [80, 80], "position": [400, 0]}]}]},
        {"Name": "Footer", "Components": [
          {"Type": "RectTransform", "anchor-min": [0, 0], "anchor-max": [1, 0], "pivot": [0, 0], "size": [0, 150]}],
         "Children": [
           {"Name": "Row", "Components": [{"Type": "RectTransform", "anchor-min": [0, 0], "anchor-max": [1, 1], "size": [0, 0]}],
            "Children": [{"Name": "Button", "Components": [
              {"Type": "RectTransform", "size": [300, 100], "position": [-180, 40]}]}]},
           {"Name": "Corner", "Components": [
             {"Type": "RectTransform", "anchor-min": [1, 1], "anchor-max": [1, 1], "size": [20, 20]}]}]}
      ]})");
    auto root = TemplateReader::ReadTemplate(document, "UI/Popup");
    // World corners are the popup's own units here: it stands at the origin, unscaled.
    auto middle = [&](const char* path) {
        // Averages two opposite corners, bottom-left and top-right. Unlike the object's position,
        // the result does not depend on its own pivot.
        auto corners = RectOf(*root->Find(path)).GetWorldCorners();
        return glm::vec2((corners[0].x + corners[2].x) / 2, (corners[0].y + corners[2].y) / 2);
    };
    auto size = [&](const char* path) { return RectOf(*root->Find(path)).Size(); };
    struct Case {
        const char* Path;
        glm::vec2 Middle;
        glm::vec2 Size;
    };
    // The popup reaches from -450 to 450 and from -260 to 260. The header hangs from 260 with a
    // height of 110, so its middle is 260 - 55 = 205; the footer stands on -260 with 150, so its
    // middle is -185. The title is 900 - 60 = 840 wide, the button sits at -185 + 40 = -145, and
    // the corner is centred on the footer's top right, (450, -110).
    for (const Case& c : std::initializer_list<Case>{
             {"Header", {0, 205}, {900, 110}},
             {"Header/Title", {0, 205}, {840, 110}},
             {"Header/Close", {400, 205}, {80, 80}},
             {"Footer", {0, -185}, {900, 150}},
             {"Footer/Row", {0, -185}, {900, 150}},
             {"Footer/Row/Button", {-180, -145}, {300, 100}},
             {"Footer/Corner", {450, -110}, {20, 20}},
         }) {
        // Exact comparison works because the expected values are whole numbers; the path in the
        // message tells which case failed.
        EXPECT_EQ(middle(c.Path), c.Middle) << c.Path;
        EXPECT_EQ(size(c.Path), c.Size) << c.Path;
        // The two rectangles with a "position" in the document must report it unchanged and the
        // others zero. The string_view makes this a comparison of text, where two plain char
        // pointers would compare addresses.
        EXPECT_EQ(RectOf(*root->Find(c.Path)).AnchoredPosition(),
                  std::string_view(c.Path) == "Header/Close"        ? glm::vec2(400, 0)
                  : std::string_view(c.Path) == "Footer/Row/Button" ? glm::vec2(-180, 40)
                                                                    : glm::vec2(0))
            << c.Path;
    }
    // A copy stands where the template does.
    auto copy = SceneObject::Instantiate(*root);
    // The row is a telling choice, since its parent's pivot is in a corner: any shift added while
    // copying would show up as a position other than zero.
    EXPECT_EQ(RectOf(*copy->Find("Footer/Row")).AnchoredPosition(), glm::vec2(0));
}

} // namespace
} // namespace Engine::UI
