/*
 * Answers two product switches from the account service's flags, looked up afresh at each call.
 */
#include "app/config/ProductConfiguration.h"

#include "services/accounts/Fernwick.h"

namespace Client::App {

namespace {
bool HasProductFlag(const std::string& flag) {
    auto* service = Tech::Fernwick::Fernwick::BaseService();
    // Without a service or a flag set the answer is false, so nothing is disabled.
    return service && service->ProductFlags && service->ProductFlags->HasFlag(flag);
}
} // namespace

bool ProductConfiguration::DisableMyLessons() const { return HasProductFlag("DisableMyLessons"); }
bool ProductConfiguration::DisableLibrary() const { return HasProductFlag("DisableLibrary"); }

} // namespace Client::App
