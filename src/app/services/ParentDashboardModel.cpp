#include "app/services/ParentDashboardModel.h"

#include <optional>

namespace Client {

namespace {
std::optional<ParentDashboardModel>& TheModel() {
    static std::optional<ParentDashboardModel> model;
    return model;
}
} // namespace

ParentDashboardModel& ParentDashboardModel::Instance() {
    auto& model = TheModel();
    if (!model)
        model.emplace();
    return *model;
}

bool ParentDashboardModel::IsInDashboard() {
    const auto& model = TheModel();
    return model && model->_inDashboard;
}

} // namespace Client
