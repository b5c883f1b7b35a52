/*
 * Covers reading object templates from JSON and copying them into a scene. ReadTemplate builds a
 * detached hierarchy that belongs to no scene and therefore never wakes, and resolves path strings
 * into weak references. Instantiate then copies the hierarchy, redirects references that point
 * inside it to the copy and wakes the active part. The component defined here carries one
 * reference of each supported shape, so the same document serves both halves.
 */
#include "engine/scene/FrameHelper.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/TemplateReader.h"
#include "engine/scene/Transform.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

using namespace Engine;

namespace {

/// A component that points at another object and another component of its template.
class Pointer : public Cloneable<Pointer, Component> {
public:
    // Weak, so pointing at an object does not keep it alive. The field stays empty when the
    // document has no such key.
    Weak<SceneObject> Target;
    Weak<Pointer> Peer;
    std::vector<Weak<SceneObject>> Items;
    int Woken = 0;
    int Number = 0;

protected:
    void Awake() override { ++Woken; }
    // Used when a template is copied. A reference that is not handed to remap here would go on
    // pointing into the template instead of the copy.
    void RemapReferences(ReferenceRemap& remap) override {
        remap(Target);
        remap(Peer);
        remap(Items);
    }
    // Paths are resolved from the template's root and not from the component's own object: a
    // component on B with the target "B" gets B itself. A missing number reads as 0.
    void Read(TemplateReader& reader) override {
        Number = reader.Json().value("number", 0);
        reader.Reference("target", Target);
        reader.Reference("peer", Peer);
        reader.References("items", Items);
    }
};

class Templates : public testing::Test {
protected:
    // The reader looks component kinds up by their registered name, so this must happen before a
    // document is read. It runs again before each test, with the same name.
    void SetUp() override { ComponentTypes::Register<Pointer>("Pointer"); }
};

// Exercises the less obvious inputs together: a layer given by name, a mirrored scale, "." and the
// empty string as paths to the root, and an inactive child that is itself the target of
// references.
const char* Document = R"({
  "Name": "Card", "Layer": "UI", "Tag": "Card", "Position": [1, 2, 3], "Scale": [-1, 1, 1],
  "Components": [{"Type": "Pointer", "number": 7, "target": "Face/Label", "peer": "Face",
                  "items": [".", "Face"]}],
  "Children": [
    {"Name": "Face", "Active": false, "Rotation": [0, 90, 0], "Components": [{"Type": "Pointer", "target": ""}],
     "Children": [{"Name": "Label"}]}
  ]
})";

TEST_F(Templates, ReadTemplateBuildsASleepingDetachedHierarchy) {
    Ref<SceneObject> root = TemplateReader::ReadTemplate(nlohmann::json::parse(Document), "cards/card.mould");
    EXPECT_EQ(root->GetScene(), nullptr);
    EXPECT_EQ(root->Layer(), 5) << "the layer named UI";
    EXPECT_EQ(root->Tag(), "Card");
    auto* pointer = root->GetComponent<Pointer>();
    ASSERT_NE(pointer, nullptr);
    EXPECT_EQ(pointer->Number, 7);
    EXPECT_EQ(pointer->Woken, 0) << "a template never wakes";
    EXPECT_EQ(pointer->Target.Get(), root->Find("Face/Label"));
    EXPECT_EQ(pointer->Peer.Get(), root->Find("Face")->GetComponent<Pointer>());
    ASSERT_EQ(pointer->Items.size(), 2u);
    EXPECT_EQ(pointer->Items[0].Get(), root.Get());
    EXPECT_FALSE(root->Find("Face")->ActiveSelf());
    EXPECT_EQ(root->GetTransform().LocalScale().x, -1.0f);
    // The angle goes through a quaternion in single precision, so it is compared with a tolerance.
    EXPECT_NEAR(root->Find("Face")->GetTransform().LocalEulerAngles().y, 90.0f, 1e-3f);
    EXPECT_EQ(root->Find("Face")->GetComponent<Pointer>()->Target.Get(), root.Get())
        << "the empty path is the root";
}

TEST_F(Templates, HandWrittenLowerCaseKeysReadTheSame) {
    Ref<SceneObject> root = TemplateReader::ReadTemplate(
        nlohmann::json::parse(R"({"name": "A", "layer": 2, "children": [{"name": "B", "active": false,
                                  "components": [{"type": "Pointer", "target": "B"}]}]})"),
        "a.mould");
    EXPECT_EQ(root->Name(), "A");
    // A number is taken as the layer itself, while a string is looked up by name.
    EXPECT_EQ(root->Layer(), 2);
    ASSERT_NE(root->Find("B"), nullptr);
    EXPECT_FALSE(root->Find("B")->ActiveSelf());
    EXPECT_EQ(root->Find("B")->GetComponent<Pointer>()->Target.Get(), root->Find("B"));
}

TEST_F(Templates, AReferenceToAMissingComponentIsEmpty) {
    Ref<SceneObject> root = TemplateReader::ReadTemplate(
        nlohmann::json::parse(R"({"Name": "A", "Components": [{"Type": "Pointer", "peer": "B"}],
                                  "Children": [{"Name": "B"}]})"),
        "a.mould");
    auto* pointer = root->GetComponent<Pointer>();
    // B exists but holds no Pointer, which gives an empty reference. A path that names no object
    // at all is an error instead, as the bad documents below show.
    EXPECT_FALSE(pointer->Peer.IsAlive());
    EXPECT_FALSE(pointer->Target.IsAlive());
}

TEST_F(Templates, InstantiateCopiesDeepAndRemapsInnerReferences) {
    Ref<SceneObject> outside = SceneObject::Create("Outside");
    Ref<SceneObject> root = TemplateReader::ReadTemplate(nlohmann::json::parse(Document), "cards/card.mould");
    // Adds a third item that lies outside the hierarchy, next to the two inner ones read from the
    // document. The copy must treat the two sorts differently.
    root->GetComponent<Pointer>()->Items.push_back(Weak<SceneObject>(outside.Get()));

    Ref<SceneObject> copy = SceneObject::Instantiate(*root);
    EXPECT_EQ(copy->Name(), "Card(Clone)");
    EXPECT_NE(copy->GetScene(), nullptr);
    auto* pointer = copy->GetComponent<Pointer>();
    ASSERT_NE(pointer, nullptr);
    EXPECT_NE(pointer, root->GetComponent<Pointer>());
    EXPECT_EQ(pointer->Number, 7);
    // Awake has run inside Instantiate, with no frame in between.
    EXPECT_EQ(pointer->Woken, 1) << "the copy wakes in its scene";
    EXPECT_EQ(pointer->Target.Get(), copy->Find("Face/Label")) << "inner reference points into the copy";
    EXPECT_EQ(pointer->Peer.Get(), copy->Find("Face")->GetComponent<Pointer>());
    EXPECT_EQ(pointer->Items[0].Get(), copy.Get());
    EXPECT_EQ(pointer->Items[2].Get(), outside.Get()) << "a reference outside the template is kept";
    EXPECT_EQ(copy->Find("Face")->GetComponent<Pointer>()->Woken, 0) << "inactive child stays asleep";
    EXPECT_EQ(copy->Find("Face")->GetComponent<Pointer>()->Target.Get(), copy.Get());

    // Copies are independent of each other and of the template.
    Ref<SceneObject> second = SceneObject::Instantiate(*root, glm::vec3(0, 0, 9), glm::quat(1, 0, 0, 0));
    // Renaming a child of one copy shows that names and children are not shared: the other copy
    // and the template still find "Face".
    second->Find("Face")->SetName("Changed");
    EXPECT_NE(copy->Find("Face"), nullptr);
    EXPECT_NE(root->Find("Face"), nullptr);
    // The pose passed in replaces the root's own, whereas the first copy kept (1, 2, 3) from the
    // document.
    EXPECT_EQ(second->GetTransform().Position(), glm::vec3(0, 0, 9));
    EXPECT_EQ(copy->GetTransform().LocalPosition(), glm::vec3(1, 2, 3));
}

TEST_F(Templates, BadDocumentsNameTheAddressAndTheObject) {
    struct Case {
        const char* Json;
        // Only a part of the message is given, so the wording around it may change.
        const char* Expected;
    } cases[] = {
        {R"({"Name": "A", "Components": [{"Type": "Nope"}]})", "unknown component kind \"Nope\""},
        {R"({"Name": "A", "Components": [{"Type": "Pointer", "target": "Missing"}]})",
         "the reference \"Missing\" names no object"},
        {R"({"Name": "A", "Layer": 40})", "unknown layer 40"},
        {R"({"Name": "A", "Layer": "NoSuchLayer"})", "unknown layer \"NoSuchLayer\""},
        {R"({"Name": "A", "Position": [1, 2]})", "Position must be an array of three numbers"},
        {R"({"Name": "A", "Components": [{"number": 1}]})", "a component needs a \"Type\""},
        {R"([1, 2])", "the document must be an object"},
    };
    for (const auto& c : cases) {
        try {
            TemplateReader::ReadTemplate(nlohmann::json::parse(c.Json), "ui/broken.mould");
            // Reached only if the bad document was accepted. An exception of another type is not
            // caught below and fails the test as well.
            ADD_FAILURE() << c.Json;
        } catch (const InvalidArgumentError& e) {
            std::string message = e.what();
            // The address passed to ReadTemplate has to appear in each message, so that a broken
            // document can be found from the error alone.
            EXPECT_NE(message.find("ui/broken.mould"), std::string::npos) << message;
            EXPECT_NE(message.find(c.Expected), std::string::npos) << message;
        }
    }
}

} // namespace
