/*
 * Binds each widget class to the text name under which templates ask for it. It is one flat list
 * of calls that keeps no state of its own; the table being filled belongs to
 * Engine::ComponentTypes. A new widget needs its header included above and a line in the list.
 */
#include "app/widgets/WidgetComponents.h"

#include "app/widgets/AdaptiveLayoutItem.h"
#include "app/widgets/BezierCurve.h"
#include "app/widgets/CameraCapturer.h"
#include "app/widgets/ConstrainedAspectRationFitter.h"
#include "app/widgets/ContentFitter.h"
#include "app/widgets/CurveCreator.h"
#include "app/widgets/CustomVerticalLayout.h"
#include "app/widgets/EventRelays.h"
#include "app/widgets/FlowLayoutGroup.h"
#include "app/widgets/ImageWithHitDetectionOnShape.h"
#include "app/widgets/InputSlider.h"
#include "app/widgets/InsideLine.h"
#include "app/widgets/LayoutGroupElement.h"
#include "app/widgets/LiquidController.h"
#include "app/widgets/MouldPreview.h"
#include "app/widgets/ParentMatchingLayoutElement.h"
#include "app/widgets/ParticleSystemController.h"
#include "app/widgets/PerlinNoise.h"
#include "app/widgets/PixelPerfectShadow.h"
#include "app/widgets/PlayerReaction.h"
#include "app/widgets/RequireProductFlag.h"
#include "app/widgets/ScatterChart.h"
#include "app/widgets/ScrollRectSnap.h"
#include "app/widgets/ScrollingPreview.h"
#include "app/widgets/SizeByAspectRatio.h"
#include "app/widgets/SizeFitter.h"
#include "app/widgets/SizeSpriteByRectTransform.h"
#include "app/widgets/SmallComponents.h"
#include "app/widgets/TabControl.h"
#include "app/widgets/TabGroup.h"
#include "app/widgets/TeacherDashboardButton.h"
#include "app/widgets/TeacherDashboardText.h"
#include "app/widgets/TeacherDashboardToggle.h"
#include "app/widgets/TextClickHandler.h"
#include "app/widgets/TimeStampDisplay.h"
#include "app/widgets/TraversableInput.h"
#include "app/widgets/UIImageScroller.h"

#include "engine/scene/TemplateReader.h"

namespace Client::UiExtensions {

// Every name here is the class's own name without its namespace, and each is used once. Classes
// from different namespaces therefore share one flat set of names, so a new widget needs a class
// name that is not yet in the list, whatever namespace it lives in.
void RegisterWidgetComponents() {
    Engine::ComponentTypes::Register<TeacherDashboardButton>("TeacherDashboardButton");
    Engine::ComponentTypes::Register<ScrollRectSnap>("ScrollRectSnap");
    Engine::ComponentTypes::Register<CurveCreator>("CurveCreator");
    Engine::ComponentTypes::Register<TabControl>("TabControl");
    Engine::ComponentTypes::Register<TabGroup>("TabGroup");
    Engine::ComponentTypes::Register<TeacherDashboardToggle>("TeacherDashboardToggle");
    Engine::ComponentTypes::Register<FlowLayoutGroup>("FlowLayoutGroup");
    // The type is written with its namespace because it lives outside Client::UiExtensions; the
    // name still leaves the namespace out.
    Engine::ComponentTypes::Register<Assets::Scripts::CustomVerticalLayout>("CustomVerticalLayout");
    // The string repeats the spelling of the class letter for letter, and templates have to use
    // that same spelling. Renaming the class does not change the string, so the two can be changed
    // separately.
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
    Engine::ComponentTypes::Register<TextClickHandler>("TextClickHandler");
    // This type and the four listeners, triggers and setters around it down to AnimatorSetter have
    // no header named after them; they come from an included header that bears another name.
    Engine::ComponentTypes::Register<ScenescriptListener>("ScenescriptListener");
    Engine::ComponentTypes::Register<ScenescriptKeyboardListener>("ScenescriptKeyboardListener");
    Engine::ComponentTypes::Register<ColliderListener>("ColliderListener");
    Engine::ComponentTypes::Register<AnimationEventTrigger>("AnimationEventTrigger");
    Engine::ComponentTypes::Register<AnimatorSetter>("AnimatorSetter");
    Engine::ComponentTypes::Register<ScatterChart>("ScatterChart");
    Engine::ComponentTypes::Register<ParticleSystemController>("ParticleSystemController");
    Engine::ComponentTypes::Register<PixelPerfectShadow>("PixelPerfectShadow");
    Engine::ComponentTypes::Register<ImageWithHitDetectionOnShape>("ImageWithHitDetectionOnShape");
    Engine::ComponentTypes::Register<ScrollingPreview>("ScrollingPreview");
    // Its Read takes "x-speed" and "y-speed" from the template; the members start at -0.1 and 0, a
    // slow horizontal scroll.
    Engine::ComponentTypes::Register<UIImageScroller>("UIImageScroller");
    Engine::ComponentTypes::Register<MouldPreview>("MouldPreview");
    Engine::ComponentTypes::Register<PerlinNoise>("PerlinNoise");
    Engine::ComponentTypes::Register<LiquidController>("LiquidController");
    Engine::ComponentTypes::Register<ShaderRefs>("ShaderRefs");
    Engine::ComponentTypes::Register<TraversableInput>("TraversableInput");
    Engine::ComponentTypes::Register<InputSlider>("InputSlider");
    Engine::ComponentTypes::Register<WorldUISound>("WorldUISound");
    Engine::ComponentTypes::Register<ParentDashboardColourSetter>("ParentDashboardColourSetter");
    Engine::ComponentTypes::Register<HoverOver>("HoverOver");
    Engine::ComponentTypes::Register<PlayerReaction>("PlayerReaction");
    Engine::ComponentTypes::Register<CameraCapturer>("CameraCapturer");
    // Another type from a different namespace, registered under its bare name like the rest.
    Engine::ComponentTypes::Register<Assets::TimeStampDisplay>("TimeStampDisplay");
    Engine::ComponentTypes::Register<PixelPerfectOutline>("PixelPerfectOutline");
}

} // namespace Client::UiExtensions
