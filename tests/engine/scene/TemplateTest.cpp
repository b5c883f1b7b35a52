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
    Weak<SceneObject> Target;
    Weak<Pointer> Peer;
    std::vector<Weak<SceneObject>> Items;
    int Woken = 0;
    int Number = 0;

protected:
    void Awake() override { ++Woken; }
    void RemapReferences(ReferenceRemap& remap) override {
        remap(Target);
        remap(Peer);
        remap(Items);
    }
    void Read(TemplateReader& reader) override {
        Number = reader.Json().value("number", 0);
        reader.Reference("target", Target);
        reader.Reference("peer", Peer);
        reader.References("items", Items);
    }
};

class Templates : public testing::Test {
protected:
    void SetUp() override { ComponentTypes::Register<Pointer>("Pointer"); }
};

const char* Document = R"({
  "name": "Card", "layer": 5, "tag": "Card",
  "transform": {"position": [1, 2, 3], "scale": [-1, 1, 1]},
  "components": [{"type": "Pointer", "number": 7, "target": {"ref": "Face/Label"},
                  "peer": {"ref": "Face", "component": "Pointer"},
                  "items": [{"ref": ""}, {"ref": "Face"}]}],
  "children": [
    {"name": "Face", "active": false, "components": [{"type": "Pointer", "target": {"ref": ""}}],
     "children": [{"name": "Label"}]}
  ]
})";

TEST_F(Templates, ReadTemplateBuildsASleepingDetachedHierarchy) {
    Ref<SceneObject> root = TemplateReader::ReadTemplate(nlohmann::json::parse(Document), "cards/card.mould");
    EXPECT_EQ(root->GetScene(), nullptr);
    EXPECT_EQ(root->Layer(), 5);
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
}

TEST_F(Templates, InstantiateCopiesDeepAndRemapsInnerReferences) {
    Ref<SceneObject> outside = SceneObject::Create("Outside");
    Ref<SceneObject> root = TemplateReader::ReadTemplate(nlohmann::json::parse(Document), "cards/card.mould");
    root->GetComponent<Pointer>()->Items.push_back(Weak<SceneObject>(outside.Get()));

    Ref<SceneObject> copy = SceneObject::Instantiate(*root);
    EXPECT_EQ(copy->Name(), "Card(Clone)");
    EXPECT_NE(copy->GetScene(), nullptr);
    auto* pointer = copy->GetComponent<Pointer>();
    ASSERT_NE(pointer, nullptr);
    EXPECT_NE(pointer, root->GetComponent<Pointer>());
    EXPECT_EQ(pointer->Number, 7);
    EXPECT_EQ(pointer->Woken, 1) << "the copy wakes in its scene";
    EXPECT_EQ(pointer->Target.Get(), copy->Find("Face/Label")) << "inner reference points into the copy";
    EXPECT_EQ(pointer->Peer.Get(), copy->Find("Face")->GetComponent<Pointer>());
    EXPECT_EQ(pointer->Items[0].Get(), copy.Get());
    EXPECT_EQ(pointer->Items[2].Get(), outside.Get()) << "a reference outside the template is kept";
    EXPECT_EQ(copy->Find("Face")->GetComponent<Pointer>()->Woken, 0) << "inactive child stays asleep";
    EXPECT_EQ(copy->Find("Face")->GetComponent<Pointer>()->Target.Get(), copy.Get());

    // Copies are independent of each other and of the template.
    Ref<SceneObject> second = SceneObject::Instantiate(*root, glm::vec3(0, 0, 9), glm::quat(1, 0, 0, 0));
    second->Find("Face")->SetName("Changed");
    EXPECT_NE(copy->Find("Face"), nullptr);
    EXPECT_NE(root->Find("Face"), nullptr);
    EXPECT_EQ(second->GetTransform().Position(), glm::vec3(0, 0, 9));
    EXPECT_EQ(copy->GetTransform().LocalPosition(), glm::vec3(1, 2, 3));
}

TEST_F(Templates, BadDocumentsNameTheAddressAndTheObject) {
    struct Case {
        const char* Json;
        const char* Expected;
    } cases[] = {
        {R"({"name": "A", "components": [{"type": "Nope"}]})", "unknown component kind \"Nope\""},
        {R"({"name": "A", "components": [{"type": "Pointer", "target": {"ref": "Missing"}}]})",
         "the reference \"Missing\" names no object"},
        {R"({"name": "A", "layer": 40})", "unknown layer 40"},
        {R"({"name": "A", "transform": {"position": [1, 2]}})", "position must be an array of three numbers"},
        {R"([1, 2])", "the document must be an object"},
    };
    for (const auto& c : cases) {
        try {
            TemplateReader::ReadTemplate(nlohmann::json::parse(c.Json), "ui/broken.mould");
            ADD_FAILURE() << c.Json;
        } catch (const InvalidArgumentError& e) {
            std::string message = e.what();
            EXPECT_NE(message.find("ui/broken.mould"), std::string::npos) << message;
            EXPECT_NE(message.find(c.Expected), std::string::npos) << message;
        }
    }
}

} // namespace
