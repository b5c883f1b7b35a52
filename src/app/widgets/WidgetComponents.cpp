#include "app/widgets/WidgetComponents.h"

#include "app/widgets/AdaptiveLayoutItem.h"
#include "app/widgets/ConstrainedAspectRationFitter.h"
#include "app/widgets/ContentFitter.h"
#include "app/widgets/CustomVerticalLayout.h"
#include "app/widgets/EventRelays.h"
#include "app/widgets/FlowLayoutGroup.h"
#include "app/widgets/InsideLine.h"
#include "app/widgets/LayoutGroupElement.h"
#include "app/widgets/ParentMatchingLayoutElement.h"
#include "app/widgets/RequireProductFlag.h"
#include "app/widgets/ScrollRectSnap.h"
#include "app/widgets/SizeByAspectRatio.h"
#include "app/widgets/SizeFitter.h"
#include "app/widgets/SizeSpriteByRectTransform.h"
#include "app/widgets/TabControl.h"
#include "app/widgets/TabGroup.h"
#include "app/widgets/TeacherDashboardButton.h"
#include "app/widgets/TeacherDashboardText.h"
#include "app/widgets/TeacherDashboardToggle.h"

#include "engine/scene/TemplateReader.h"

namespace Client::UiExtensions {

void RegisterWidgetComponents() {
    Engine::ComponentTypes::Register<TeacherDashboardButton>("TeacherDashboardButton");
    Engine::ComponentTypes::Register<ScrollRectSnap>("ScrollRectSnap");
    Engine::ComponentTypes::Register<TabControl>("TabControl");
    Engine::ComponentTypes::Register<TabGroup>("TabGroup");
    Engine::ComponentTypes::Register<TeacherDashboardToggle>("TeacherDashboardToggle");
    Engine::ComponentTypes::Register<FlowLayoutGroup>("FlowLayoutGroup");
    Engine::ComponentTypes::Register<Assets::Scripts::CustomVerticalLayout>("CustomVerticalLayout");
    Engine::ComponentTypes::Register<ConstrainedAspectRationFitter>("ConstrainedAspectRationFitter");
    Engine::ComponentTypes::Register<ContentFitter>("ContentFitter");
    Engine::ComponentTypes::Register<SizeFitter>("SizeFitter");
    Engine::ComponentTypes::Register<AdaptiveLayoutItem>("AdaptiveLayoutItem");
    Engine::ComponentTypes::Register<LayoutGroupElement>("LayoutGroupElement");
    Engine::ComponentTypes::Register<ParentMatchingLayoutElement>("ParentMatchingLayoutElement");
    Engine::ComponentTypes::Register<InsideLine>("InsideLine");
    Engine::ComponentTypes::Register<RequireProductFlag>("RequireProductFlag");
    Engine::ComponentTypes::Register<SizeByAspectRatio>("SizeByAspectRatio");
    Engine::ComponentTypes::Register<Client::Scripts::SizeSpriteByRectTransform>("SizeSpriteByRectTransform");
    Engine::ComponentTypes::Register<TeacherDashboardText>("TeacherDashboardText");
    Engine::ComponentTypes::Register<ScenescriptListener>("ScenescriptListener");
    Engine::ComponentTypes::Register<ColliderListener>("ColliderListener");
    Engine::ComponentTypes::Register<AnimationEventTrigger>("AnimationEventTrigger");
    Engine::ComponentTypes::Register<AnimatorSetter>("AnimatorSetter");
}

} // namespace Client::UiExtensions
