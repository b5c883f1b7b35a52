#pragma once

#include <string>
#include <string_view>

namespace Client::Remote {

/// The whole address of a file or folder of the content network, from the address a lesson
/// names: a whole address ("https://...") as it stands, a path joined below the content
/// network's address. Empty, with a line in the log (beginning with `logPrefix`, naming the
/// `what` it was for), for a path that would leave the network's folders (an error) and when
/// no content network is set, which leaves the machine as good as offline (a warning).
std::string ContentNetworkAddress(const std::string& url, std::string_view logPrefix, std::string_view what);

} // namespace Client::Remote
