/*
 * Plays the part of a browser in sign-in tests. Install registers a launcher that passes each
 * address to Opens, which records it, starts a thread for the walk and returns at once. Walk then
 * sends one request per step, stores the cookies and picks the next address from a redirect or a
 * form, until a plain HTTP loopback address answers. Walks of one robot run one after another and
 * share its cookies, so a later walk can find the session of an earlier one.
 */
#include "support/oidc/RobotBrowser.h"

#include "services/auth/Browser.h"
#include "services/net/HttpTransport.h"

#include <httplib.h>

#include <map>
#include <mutex>
#include <regex>
#include <thread>

namespace Wrenfold::Testing {
namespace {

// Guards Last, which is written by whichever thread opens an address and read by the test. Both
// are at file scope, so all robots of the process share one last address.
std::mutex LastLock;
std::string Last;

struct Url {
    std::string Origin; // scheme://host:port
    std::string Target; // path and query
};

Url Split(const std::string& url) {
    size_t scheme = url.find("://");
    // Starts past the two slashes of the scheme, which would otherwise be found as the path.
    size_t path = url.find('/', scheme + 3);
    if (path == std::string::npos)
        return {url, "/"};
    return {url.substr(0, path), url.substr(path)};
}

// Decodes just the entities in the table, searching from the start again after each replacement.
// The loop ends because each replacement is shorter than the entity it takes the place of.
std::string Unescape(std::string text) {
    static const std::pair<const char*, const char*> entities[] = {
        {"&amp;", "&"}, {"&quot;", "\""}, {"&#x2F;", "/"}, {"&#39;", "'"}, {"&lt;", "<"}, {"&gt;", ">"}};
    for (auto [from, to] : entities)
        for (size_t at; (at = text.find(from)) != std::string::npos;)
            text.replace(at, std::strlen(from), to);
    return text;
}

} // namespace

// The launcher holds a reference, so the robot must stay alive until Uninstall or another launcher
// replaces it.
void RobotBrowser::Install() {
    class Launcher : public Tech::Fernwick::Browser::UrlLauncher {
    public:
        explicit Launcher(RobotBrowser& robot) : _robot(robot) {}
        bool Open(const std::string& url) override { return _robot.Opens(url); }

    private:
        RobotBrowser& _robot;
    };
    Tech::Fernwick::Browser::UrlLauncher::Install(std::make_shared<Launcher>(*this));
}

bool RobotBrowser::Opens(const std::string& url) {
    ++_opened;
    {
        std::lock_guard lock(LastLock);
        Last = url;
    }
    // The caller gets its answer before the walk has ended, and the result of the walk is dropped.
    // The detached thread uses this robot, which therefore has to outlive it.
    std::thread([this, url] { Walk(url); }).detach();
    return true;
}

void RobotBrowser::Uninstall() { Tech::Fernwick::Browser::UrlLauncher::Install(nullptr); }

std::string RobotBrowser::LastAddress() const {
    std::lock_guard lock(LastLock);
    return Last;
}

bool RobotBrowser::Walk(const std::string& start) {
    // Held for the whole walk: a second one waits here, and the cookies need no lock of their own.
    std::lock_guard walking(_walking);
    auto& cookies = _cookies;
    std::string url = start;
    std::string method = "GET";
    std::string body;
    // One client per origin, kept for the length of the walk so that its connection can be reused
    // between steps.
    std::map<std::string, std::unique_ptr<httplib::Client>> clients;
    // The limit of 20 requests ends a walk that is being redirected in circles.
    for (int step = 0; step < 20; ++step) {
        Url parts = Split(url);
        auto& slot = clients[parts.Origin];
        if (!slot) {
            slot = std::make_unique<httplib::Client>(parts.Origin);
            // Searching backwards from position 0 is a test for a prefix. Only an HTTPS origin
            // needs the test authority's certificate file.
            if (parts.Origin.rfind("https://", 0) == 0)
                slot->set_ca_cert_path(_authorityFile.c_str());
            slot->set_read_timeout(10, 0);
            slot->set_keep_alive(true);
        }
        httplib::Client& client = *slot;
        httplib::Headers headers;
        std::string cookie;
        for (const auto& [name, value] : cookies)
            cookie += (cookie.empty() ? "" : "; ") + name + "=" + value;
        if (!cookie.empty())
            headers.emplace("Cookie", cookie);
        auto result = method == "GET" ? client.Get(parts.Target.c_str(), headers)
                                      : client.Post(parts.Target.c_str(), headers, body,
                                                    "application/x-www-form-urlencoded");
        if (!result) {
            if (std::getenv("ROBOT_DEBUG"))
                std::fprintf(stderr, "robot: %s %s failed %d\n", method.c_str(), url.c_str(),
                             int(result.error()));
            return false;
        }
        if (std::getenv("ROBOT_DEBUG"))
            std::fprintf(stderr, "robot: %s %s -> %d\n%s\n", method.c_str(), url.c_str(), result->status,
                         result->body.c_str());
        for (const auto& [name, value] : result->headers) {
            if (name != "Set-Cookie" && name != "set-cookie")
                continue;
            // Only the name and value are kept: "sid=abc; Path=/" stores abc under sid. A later
            // cookie of the same name replaces the earlier one.
            std::string pair = value.substr(0, value.find(';'));
            size_t eq = pair.find('=');
            cookies[pair.substr(0, eq)] = pair.substr(eq + 1);
        }
        // Checked before redirects and forms, so whatever the listener answers ends the walk. The
        // identity server is not mistaken for it, as its addresses begin with https.
        if (parts.Origin.rfind("http://127.0.0.1", 0) == 0)
            return result->status == 200; // the loopback listener has the reply
        if (result->status >= 300 && result->status < 400) {
            std::string location = result->get_header_value("Location");
            // A location without a scheme is taken as a path on the origin that sent it.
            url = location.rfind("http", 0) == 0 ? location : parts.Origin + location;
            method = "GET";
            continue;
        }
        // A page with a form: the login, the consent or the sign-out confirmation.
        std::smatch form;
        static const std::regex formPattern(R"re(<form[^>]*action="([^"]+)")re");
        if (result->status != 200 || !std::regex_search(result->body, form, formPattern))
            return false;
        std::string action = Unescape(form[1]);
        url = action.rfind("http", 0) == 0 ? action : parts.Origin + action;
        method = "POST";
        body.clear();
        // Matches inputs whose attributes come in the order type, name, value. These fields are
        // sent back unchanged because the server expects them with the form.
        static const std::regex hidden(
            R"re(<input[^>]*type="hidden"[^>]*name="([^"]+)"[^>]*value="([^"]*)")re");
        for (std::sregex_iterator it(result->body.begin(), result->body.end(), hidden), end; it != end; ++it)
            body += (body.empty() ? "" : "&") + (*it)[1].str() + "=" +
                    Tech::Fernwick::HttpTransport::Escape(Unescape((*it)[2]));
        // The name of the input tells the login page apart. A page with neither a login field nor
        // the word logout goes back with its hidden fields alone, which is how consent is given.
        if (result->body.find("name=\"login\"") != std::string::npos)
            body += (body.empty() ? "" : "&") + std::string("login=") + _user + "&password=secret";
        if (result->body.find("name=\"logout\"") != std::string::npos ||
            result->body.find("logout") != std::string::npos)
            body += (body.empty() ? "" : "&") + std::string("logout=yes");
    }
    return false;
}

} // namespace Wrenfold::Testing
