#pragma once

namespace Client::Physicals {

/// Areas spawn their placed triggers, doorways and doors from now on, the formal garden makes
/// its art chest, and the stork opens it.
void RegisterProps();

} // namespace Client::Physicals
