/*
 * Turns an address named by a lesson into one to read from, checking a relative path before
 * joining it to the network's base.
 */
#include "app/remote/ContentNetwork.h"

#include "app/config/WrenfoldApp.h"
#include "curriculum/storybook/SpreadBook.h"

#include "services/accounts/UserRegion.h"

#include "framework/general/Log.h"

namespace Client::Remote {

std::string ContentNetworkAddress(const std::string& url, std::string_view logPrefix, std::string_view what) {
    // An empty address comes back empty without a log line.
    if (url.empty() || url.find("://") != std::string::npos)
        return url;
    const std::string prefix(logPrefix);
    if (!Orvane::Curriculum::Storybook::IsSafeRelativeName(url)) {
        Tech::General::Log::Error(prefix + " The " + std::string(what) + " address '" + url +
                                  "' leaves the content network's folders; it is not read");
        return {};
    }
    // Before a resolver is installed, a temporary one supplies the base.
    std::string base = Config::WrenfoldApp::CdnResolver ? Config::WrenfoldApp::CdnResolver->GetCDNURL()
                                                        : Tech::Fernwick::CDNResolver(false).GetCDNURL();
    if (base.empty()) {
        Tech::General::Log::Warning(prefix + " No content network is set to read the " + std::string(what) +
                                    " '" + url + "' from");
        return {};
    }
    // Exactly one slash is added if missing: "host/files" and "a/b.png" give "host/files/a/b.png".
    if (base.back() != '/')
        base += '/';
    return base + url;
}

} // namespace Client::Remote
