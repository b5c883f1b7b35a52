// A layout finds a component by the name its kind is registered under and hands it out typed as
// the class its table gives, so each name must make a component of exactly that class.
#include "layouts/AppKinds.h"
#include "layouts/EngineKinds.h"
#include "layouts/FrameworkKinds.h"
#include "support/content/TestContent.h"

#include "app/widgets/WidgetComponents.h"

#include "engine/animation/Animation.h"
#include "engine/camera/VirtualCamera.h"
#include "engine/constraints/ParentConstraint.h"
#include "engine/navigation/NavMesh.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/physics/Physics.h"
#include "engine/render/RenderAssets.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/TemplateReader.h"
#include "engine/timeline/Timeline.h"
#include "engine/ui/UIComponents.h"

#include <gtest/gtest.h>

#include <type_traits>

namespace {

using namespace Engine;

// Looks up the factory under the table's name, lets it put a component on a fresh object and
// checks the result against the table's class. T must derive from Component, or the table does not
// compile.
template <class T>
void ExpectKind(const char* name) {
    static_assert(std::is_base_of_v<Component, T>, "a layout kind is a component");
    SCOPED_TRACE(name);
    // A missing name ends only this call, and the table goes on with its next kind.
    const ComponentTypes::Factory* make = ComponentTypes::Find(name);
    ASSERT_NE(make, nullptr) << "no component kind is registered under this name";
    // The object belongs to no scene and has to outlive the reference to the component made on it.
    Ref<SceneObject> object = SceneObject::CreateDetached("Probe");
    Component& made = (*make)(*object);
    // A class derived from T passes too, as a layout can hand it out as T.
    EXPECT_NE(dynamic_cast<T*>(&made), nullptr) << "the name makes another class";
    EXPECT_TRUE(ComponentTypes::Matches(name, made));
}

TEST(LayoutKinds, EachEngineKindNameMakesItsClass) {
    Client::Testing::RegisterEngineKinds();
// Each row of the table becomes one call, so a kind added there is tested without a change here.
#define WF_EXPECT_KIND(T, name) ExpectKind<T>(name);
    WF_ENGINE_LAYOUT_KINDS(WF_EXPECT_KIND)
#undef WF_EXPECT_KIND
}

TEST(LayoutKinds, EachFrameworkAndApplicationKindNameMakesItsClass) {
    UI::RegisterComponents();
    Orvane::VexelUI::ScrollRectImproved::RegisterKind();
    Client::UiExtensions::RegisterWidgetComponents();
#define WF_EXPECT_KIND(T, name) ExpectKind<T>(name);
    WF_FRAMEWORK_LAYOUT_KINDS(WF_EXPECT_KIND)
    WF_APP_LAYOUT_KINDS(WF_EXPECT_KIND)
#undef WF_EXPECT_KIND
}

} // namespace
