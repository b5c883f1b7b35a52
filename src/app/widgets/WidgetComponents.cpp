#include "app/widgets/WidgetComponents.h"

#include "app/widgets/TeacherDashboardButton.h"

#include "engine/scene/TemplateReader.h"

namespace Client::UiExtensions {

void RegisterWidgetComponents() {
    Engine::ComponentTypes::Register<TeacherDashboardButton>("TeacherDashboardButton");
}

} // namespace Client::UiExtensions
