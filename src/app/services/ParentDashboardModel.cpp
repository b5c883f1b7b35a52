/*
 * Keeps the flag in one function-local model, made on first use and shared by all callers.
 */
#include "app/services/ParentDashboardModel.h"

namespace Client {

ParentDashboardModel& ParentDashboardModel::Instance() {
    static ParentDashboardModel model;
    return model;
}

bool ParentDashboardModel::IsInDashboard() { return Instance()._inDashboard; }

} // namespace Client
