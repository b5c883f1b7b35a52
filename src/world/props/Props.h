#pragma once

namespace Client::Physicals {

/// Areas spawn their placed triggers, doorways and doors from now on.
void RegisterProps();

} // namespace Client::Physicals
