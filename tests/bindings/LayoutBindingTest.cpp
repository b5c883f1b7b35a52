// Layout classes bind a template's named children by path and kind, and a scene's by root.
#include "layouts/DigitalSliceMatchToMatrixMatch.h"
#include "layouts/DigitalWordTwisterToSortItOut.h"
#include "layouts/MediaAndAreas.h"
#include "layouts/TeacherPlatformScene.h"
#include "layouts/WorldDialogue.h"

#include "engine/core/Errors.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderAssets.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/TemplateReader.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIComponents.h"
#include "engine/ui/UIText.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <string>

namespace {

using namespace Engine;
using Client::Layouts::World::UI::HUD::HUDLayout;
using Client::Layouts::World::UI::ResponseButton::ResponseButtonLayout;
using nlohmann::json;

// Templates are written here as JSON and read by the real reader, so the tests need no baked
// files. Hud has every path of HUDLayout, and a test that wants a gap takes a node out of it.
class LayoutBinding : public testing::Test {
protected:
    // The nodes name their components by kind, so the kinds must be registered before a document
    // is read.
    void SetUp() override {
        UI::RegisterComponents();
        RenderAssets::Register();
    }

    /// A template as the content build writes it.
    static Ref<SceneObject> Template(const json& document) {
        return TemplateReader::ReadTemplate(document, "test");
    }

    /// An object named `name` with the given component types and children.
    static json Node(std::string name, std::vector<std::string> kinds = {}, std::vector<json> children = {}) {
        // Node("Text", {"RectTransform"}) gives {"Name": "Text", "Components": [{"Type":
        // "RectTransform"}], "Children": []}. Both lists are written even when they are empty.
        json components = json::array();
        // json::object settles that the braces mean an object; a nested list of two strings could
        // also be taken for an array.
        for (auto& kind : kinds)
            components.push_back(json::object({{"Type", kind}}));
        json node = json::object();
        node["Name"] = std::move(name);
        node["Components"] = std::move(components);
        node["Children"] = json::array();
        for (auto& child : children)
            node["Children"].push_back(std::move(child));
        return node;
    }

    // Puts one kind before the others: "RectTransform" and {"Image"} give {"RectTransform",
    // "Image"}. The list is taken by value, so the caller's own is not changed.
    static std::vector<std::string> Kinds(std::string first, std::vector<std::string> rest) {
        rest.insert(rest.begin(), std::move(first));
        return rest;
    }

    /// A response button as the dialogue box carries four of them.
    static json Response(std::string name) {
        return Node(std::move(name), {"RectTransform", "Image", "Button"},
                    {Node("Text", {"RectTransform", "PlainText"})});
    }

    /// The dialogue box template with every path of its layout.
    static json Hud() {
        std::vector<json> responses = {Response("Response1"), Response("Response2"), Response("Response3"),
                                       Response("Response4")};
        json background =
            Node("Background", {"RectTransform", "Image"},
                 {Node("Image", {"RectTransform"}, {Node("SpeakersName", {"RectTransform", "Text"})}),
                  Node("Text", {"RectTransform", "Text"}), Node("DialogueImagesConatiner", {"RectTransform"}),
                  Node("DisplayedImage", {"RectTransform", "RawImage"})});
        // The order of these children counts: the test of a missing path erases "Skip" by its
        // index, 1, right after the background.
        json box = Node("DialogueBox", {"RectTransform"},
                        {background, Node("Skip", {"RectTransform", "Image", "Button"}),
                         Node("ReplayVoiceOverBtn", {"RectTransform"}),
                         Node("RecordButtonLocation", {"RectTransform"}),
                         Node("DictaphoneButtonLocation", {"RectTransform"}),
                         Node("ResponseButtons", {"RectTransform"}, responses),
                         Node("MultiResponse", {"RectTransform"},
                              {Node("ConfirmButton", {"RectTransform", "Button"},
                                    {Node("Text", {"RectTransform", "PlainText"})})})});
        // The layout is built on this root, so its paths begin below it, with "Dialogue" and not
        // with "HUD".
        return Node("HUD", {"RectTransform"}, {Node("Dialogue", {"RectTransform"}, {box})});
    }
};

TEST_F(LayoutBinding, ATemplateBindsEveryPathOnceWithItsKind) {
    Ref<SceneObject> hud = Template(Hud());
    HUDLayout layout(*hud);

    // The member for the template's own root has no path to walk and is the very object passed in.
    EXPECT_EQ(layout.HUDSceneNode.Get(), hud.Get());
    EXPECT_EQ(layout.DialogueBoxParent.Get(), hud->Find("Dialogue/DialogueBox"));
    // Find walks the same path by hand, so the member is compared with the component itself and
    // not with an equal one.
    EXPECT_EQ(layout.SpeakersName.Get(),
              hud->Find("Dialogue/DialogueBox/Background/Image/SpeakersName")->GetComponent<UI::UIText>());
    // A RectTransform member refers to the transform that the object already has, hence the
    // comparison of addresses.
    EXPECT_EQ(layout.RecordButtonLocationRectTransform.Get(),
              &hud->Find("Dialogue/DialogueBox/RecordButtonLocation")->GetTransform());
    // A member of kind Text binds a plain text as well: the plain text is a text.
    ASSERT_TRUE(layout.ConfirmButtonText);
    EXPECT_EQ(&layout.ConfirmButtonText->Owner(),
              hud->Find("Dialogue/DialogueBox/MultiResponse/ConfirmButton/Text"));

    // A list holds the members bound before it, in the table's order.
    ASSERT_EQ(layout.ResponseButtons.size(), 4u);
    // The index counts from 0 and the names from 1: ResponseButtons[0] belongs to "Response1" and
    // ResponseButtons[3] to "Response4".
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        auto* expected = hud->Find("Dialogue/DialogueBox/ResponseButtons/Response" + std::to_string(i + 1));
        EXPECT_EQ(&layout.ResponseButtons[size_t(i)]->Owner(), expected);
    }
    // List and named member refer to the same button, so index 2 equals Response3Button.
    EXPECT_EQ(layout.ResponseButtons[2], layout.Response3Button);

    // A layout of another template binds on an object inside this one.
    ResponseButtonLayout response(*layout.ResponseButtons[1]->OwnerOrNull());
    // Paths are relative to the object given, so "Text" is found here under Response2 and not
    // under the dialogue box.
    EXPECT_EQ(response.Button, layout.Response2Button);
    EXPECT_EQ(&response.Text->Owner(), hud->Find("Dialogue/DialogueBox/ResponseButtons/Response2/Text"));
}

// A path that cannot be walked to its end is an error in the constructor, unlike a missing
// component, which only leaves its member empty.
TEST_F(LayoutBinding, AMissingPathFailsTheConstructionAndNamesTheMember) {
    json document = Hud();
    // Drop "Skip" from the dialogue box.
    auto& box = document["Children"][0]["Children"][0]["Children"];
    // The chain above goes from HUD to Dialogue to DialogueBox; in its children index 0 is
    // "Background" and index 1 is "Skip".
    box.erase(1);
    Ref<SceneObject> hud = Template(document);
    try {
        HUDLayout layout(*hud);
        FAIL() << "a layout was made without its skip button";
    } catch (const NullReferenceError& e) {
        std::string message = e.what();
        // The message has to carry three things: the class with its member, the whole path, and
        // the step at which the walk stopped. The last tells a maintainer which object of the
        // template lacks the child.
        EXPECT_NE(message.find("HUDLayout.DialogueBoxSkipButton"), std::string::npos) << message;
        EXPECT_NE(message.find("'Dialogue/DialogueBox/Skip'"), std::string::npos) << message;
        EXPECT_NE(message.find("'DialogueBox' has no child 'Skip'"), std::string::npos) << message;
    }
}

TEST_F(LayoutBinding, AMissingComponentLeavesItsMemberEmpty) {
    // No image on the button and no animator anywhere: those members are empty, the rest bound.
    Ref<SceneObject> button = Template(
        Node("Response1", {"RectTransform", "Button"}, {Node("Text", {"RectTransform", "PlainText"})}));
    ResponseButtonLayout layout(*button);
    // The object exists but has no such component, so the constructor goes on and binds the other
    // members.
    EXPECT_FALSE(layout.Image);
    EXPECT_FALSE(layout.Animator);
    EXPECT_TRUE(layout.Button);
    EXPECT_TRUE(layout.Text);
    // Using an empty member throws a NullReferenceError and does not read through a null pointer,
    // so code that can do without the component has to test the member first.
    EXPECT_THROW(layout.Image->SetColor(Color(1, 0, 0, 1)), NullReferenceError)
        << "the failure comes at first use";

    // A component on a child does not count for its parent's path.
    Ref<SceneObject> nested = Template(
        Node("Response1", {"RectTransform"},
             {Node("Inner", {"RectTransform", "Button"}), Node("Text", {"RectTransform", "PlainText"})}));
    // The button sits on "Inner", and only the object at the end of the path is asked for the
    // component, not its children.
    EXPECT_FALSE(ResponseButtonLayout(*nested).Button);
}

// The child is chosen by name alone and its components are looked at afterwards; there is no
// second try with the next child of that name.
TEST_F(LayoutBinding, OfTwoChildrenWithOneNameTheFirstBinds) {
    Ref<SceneObject> button =
        Template(Node("Response1", {"RectTransform", "Image", "Button"},
                      {Node("Text", {"RectTransform"}), Node("Text", {"RectTransform", "PlainText"})}));
    ResponseButtonLayout layout(*button);
    // The first "Text" is taken although only the second has the text: the member stays empty.
    EXPECT_FALSE(layout.Text);
}

TEST_F(LayoutBinding, NodeNamesBindCharacterForCharacter) {
    // The overview blocks of the sound-sort splash screen begin with an invisible combining mark.
    const std::string mark = "\xe0\xb8\xba";
    // Builds the splash screen with four overview blocks whose names derive from one: for "Block"
    // they are "Block", "Block (2)", "Block (3)" and "Block (4)". The two calls below thus differ
    // in nothing but the mark.
    auto splash = [&](const std::string& block) {
        std::vector<json> blocks;
        for (const std::string& name : {block, block + " (2)", block + " (3)", block + " (4)"})
            blocks.push_back(
                Node(name, {"RectTransform"},
                     {Node("Text", {"RectTransform", "Text"}), Node("Image", {"RectTransform", "Image"})}));
        return Template(Node("SplashScreen", {"RectTransform"},
                             {Node("Modal", {"RectTransform"},
                                   {Node("Title", {"RectTransform"}), Node("Button", {"RectTransform"}),
                                    Node("Overview", {"RectTransform"}, blocks)})}));
    };
    using Client::Layouts::Activities::DigitalActivities::SoundSort::UIs::SplashScreen::SplashScreenLayout;
    Ref<SceneObject> marked = splash(mark + "Block");
    // Binds once just to report a throw as a failed check; the layout made next is the one whose
    // members are read.
    ASSERT_NO_THROW(SplashScreenLayout{*marked});
    SplashScreenLayout layout(*marked);
    // BlockImage3 belongs to "Block (4)", as the first block has no number in its name.
    EXPECT_EQ(&layout.BlockImage3->Owner(), marked->Find("Modal/Overview/" + mark + "Block (4)/Image"));

    // Classes of one name in other namespaces are other classes, with their own members.
    using MatrixMatch = Client::Layouts::Activities::DigitalActivities::MatrixMatch::Physicals::SplashScreen::
        SplashScreenLayout;
    // Checked while compiling: if both names meant one class, the file would not build.
    static_assert(!std::is_same_v<SplashScreenLayout, MatrixMatch>);

    Ref<SceneObject> plain = splash("Block");
    // The names look alike on screen but differ in their bytes, and no trimming or normalizing is
    // done before they are compared.
    EXPECT_THROW(SplashScreenLayout{*plain}, NullReferenceError)
        << "\"Block\" without the mark is another name";
}

// Adds a loaded scene to the fixture. MakeScene keeps it in _scene so that TearDown can unload it,
// also after a failed assertion; it is meant to be called once in a test, because a second call
// would replace that reference.
class SceneLayoutBinding : public LayoutBinding {
protected:
    void TearDown() override {
        // Empty when the test ended before MakeScene was called.
        if (_scene)
            SceneManager::UnloadSceneAsync(*_scene);
    }

    /// A loaded scene with the given roots, read as the content build writes scenes.
    Scene& MakeScene(std::vector<json> roots) {
        _scene = SceneManager::CreateScene("TeacherPlatform");
        json document = json::object();
        document["Name"] = "TeacherPlatform";
        document["Roots"] = json::array();
        // The roots keep the order of the list, which decides between two roots of one name.
        for (auto& root : roots)
            document["Roots"].push_back(std::move(root));
        TemplateReader::ReadScene(document, *_scene, "test");
        return *_scene;
    }

    // Keeps the scene for as long as the test uses the reference that MakeScene returns.
    Ref<Scene> _scene;
};

// The look-up of roots covers each root the layout lists, including those no member refers to.
// Adding or renaming a root in the scene's table therefore affects the layout even if its members
// stay the same.
TEST_F(SceneLayoutBinding, RootsAreFoundByNameAndEveryOneMustBeThere) {
    using Client::Layouts::TeacherPlatform::TeacherPlatform::TeacherPlatformLayout;
    auto canvas = [] {
        json node = Node("Canvas", {"RectTransform", "Canvas", "Raycaster"});
        node["Children"].push_back(Node("TopBar", {"RectTransform"}));
        return node;
    };
    // The roots are there but "SceneNode", which no member names: the look-up still fails.
    Scene& scene = MakeScene({Node("Main Camera", {"Camera"}), canvas()});
    try {
        TeacherPlatformLayout layout(scene);
        FAIL() << "bound without the root SceneNode";
    } catch (const InvalidOperationError& e) {
        // A missing root is an InvalidOperationError, whereas a missing child on a path is a
        // NullReferenceError.
        EXPECT_NE(std::string(e.what()).find("no root named 'SceneNode'"), std::string::npos) << e.what();
    }
}

TEST_F(SceneLayoutBinding, OfTwoRootsWithOneNameTheFirstBindsAndPathsStartAtTheirRoot) {
    using Client::Layouts::Activities::DigitalActivities::WordTwister::WordTwisterScene::
        WordTwisterSceneLayout;
    // The two canvases are alike but for the component on "Background", which shows afterwards
    // which of them was bound.
    auto canvas = [](std::vector<std::string> kinds) {
        return Node("Canvas", {"RectTransform", "Canvas"},
                    {Node("Background", Kinds("RectTransform", std::move(kinds))),
                     Node("ContentParent", {"RectTransform"})});
    };
    Scene& scene = MakeScene({Node("Main Camera", {"Camera"}), canvas({"Image"}), canvas({"RawImage"})});
    WordTwisterSceneLayout layout(scene);
    // Index 0 is the camera, 1 the canvas with the image and 2 the canvas with the raw image.
    SceneObject* first = scene.RootObjects()[1];
    // Only the first canvas has an Image, so an empty member means the other one was chosen. The
    // assertion ends the test, because the next check uses the member.
    ASSERT_TRUE(layout.BackgroundImage) << "the second Canvas, whose background has no image, was taken";
    EXPECT_EQ(&layout.BackgroundImage->Owner(), first->Find("Background"));
    EXPECT_EQ(layout.ContentParentGO.Get(), first->Find("ContentParent"));
}

} // namespace
