/*
 * Reads links into parameters and decides which links belong to this application. The phone and
 * desktop linkers pass a text through IsOwnLink first and Parse second, and store the address and
 * parameters before raising DeepLinkActivated, so a handler reads the link just announced. The
 * phone linker goes on listening until it is destroyed, the desktop linker looks once at the
 * arguments, and the editor linker parses its text on first request. Own schemes depend on
 * WrenfoldApp::BuildManifest, which therefore has to be set before a linker is made.
 */
#include "app/config/DeepLinker.h"

#include "app/config/WrenfoldApp.h"

#include "services/Configuration.h"

#include "framework/flow/VexelMessagesProxy.h"

#include "engine/platform/CommandLine.h"

#include <algorithm>
#include <cctype>

namespace Client::Config {

namespace {

// Decodes one name or value: "a%20b+c" becomes "a b c". A percent sign without two hex digits
// after it is kept as it stands, so "100%" stays "100%".
std::string Decode(std::string_view text) {
    std::string out;
    for (size_t i = 0; i < text.size(); ++i) {
        char c = text[i];
        if (c == '+') {
            out += ' ';
        } else if (c == '%' && i + 2 < text.size() &&
                   std::isxdigit(static_cast<unsigned char>(text[i + 1])) &&
                   std::isxdigit(static_cast<unsigned char>(text[i + 2]))) {
            // Both digits were checked above, so stoi cannot throw; "%41" gives 0x41, the letter
            // A.
            out += static_cast<char>(std::stoi(std::string(text.substr(i + 1, 2)), nullptr, 16));
            i += 2;
        } else {
            out += c;
        }
    }
    return out;
}

} // namespace

std::optional<std::string> LinkParameters::Get(std::string_view name) const {
    // Names compare exactly, and a name given without a value yields an empty string, which
    // differs from none.
    for (const auto& [key, value] : Entries)
        if (key == name)
            return value;
    return std::nullopt;
}

std::optional<LinkParameters> IDeepLinker::Parse(const std::string& url) {
    size_t colon = url.find(':');
    // A missing or leading colon means no scheme. Rejecting it here also guarantees that url[0]
    // exists for the letter check below.
    if (colon == std::string::npos || colon == 0)
        return std::nullopt;
    for (size_t i = 0; i < colon; ++i) {
        char c = url[i];
        if (!std::isalnum(static_cast<unsigned char>(c)) && c != '+' && c != '-' && c != '.')
            return std::nullopt;
    }
    // A scheme starts with a letter, and white space anywhere in the text, not just in the scheme,
    // makes it no link.
    if (!std::isalpha(static_cast<unsigned char>(url[0])) || std::any_of(url.begin(), url.end(), [](char c) {
            return std::isspace(static_cast<unsigned char>(c));
        }))
        return std::nullopt;
    LinkParameters parameters;
    // The fragment ends the link's query, and a '?' inside the fragment starts none.
    const std::string beforeFragment = url.substr(0, url.find('#'));
    size_t question = beforeFragment.find('?');
    // A link without a query is still a link: the result is an empty collection, not none.
    if (question == std::string::npos)
        return parameters;
    std::string query = beforeFragment.substr(question + 1);
    size_t start = 0;
    // The bound includes the size itself, so an empty query or a trailing "&" makes one last pass
    // with an empty pair, which is skipped. "a=1&&b" gives a with "1" and b with an empty value.
    while (start <= query.size()) {
        size_t end = query.find('&', start);
        std::string pair = query.substr(start, end == std::string::npos ? std::string::npos : end - start);
        if (!pair.empty()) {
            size_t equals = pair.find('=');
            // Splitting comes before decoding, so an escaped separator stays in its value:
            // "x=a%26b%3Dc" gives x the value "a&b=c".
            std::string name = Decode(pair.substr(0, equals));
            std::string value = equals == std::string::npos ? std::string() : Decode(pair.substr(equals + 1));
            parameters.Entries.emplace_back(std::move(name), std::move(value));
        }
        if (end == std::string::npos)
            break;
        start = end + 1;
    }
    return parameters;
}

std::vector<std::string> IDeepLinker::OwnSchemes() {
    const auto& manifest = WrenfoldApp::BuildManifest;
    // Without a manifest the links count as those of the other edition, OrvaneWorld.
    const bool classroom = manifest && manifest->Product == Client::Product::WrenfoldTeacherPlatform;
    std::string redirect = Tech::Fernwick::Configuration::GetCallbackURL(
        classroom ? Tech::Fernwick::Endpoint::OrvaneClassroom : Tech::Fernwick::Endpoint::OrvaneWorld, false);
    std::vector<std::string> schemes{redirect.substr(0, redirect.find(':'))};
    // The identifier is added only when it differs from the redirect's scheme, so the list holds
    // one or two distinct entries, the redirect's first.
    if (manifest && manifest->BundleIdentifier() != schemes.front())
        schemes.push_back(manifest->BundleIdentifier());
    return schemes;
}

bool IDeepLinker::IsOwnLink(std::string_view url) {
    size_t colon = url.find(':');
    if (colon == std::string_view::npos)
        return false;
    std::string_view scheme = url.substr(0, colon);
    const auto own = OwnSchemes();
    return std::find(own.begin(), own.end(), scheme) != own.end();
}

MobileDeepLinker::MobileDeepLinker() {
    // The handler captures this, so the destructor has to remove it.
    _subscription = Engine::CommandLine::LinkActivated().Add([this](const std::string& url) { Handle(url); });
    if (!Engine::CommandLine::LaunchUrl().empty())
        Handle(Engine::CommandLine::LaunchUrl());
}

MobileDeepLinker::~MobileDeepLinker() { Engine::CommandLine::LinkActivated().Remove(_subscription); }

void MobileDeepLinker::Handle(const std::string& url) {
    if (!IsOwnLink(url))
        return; // another application's link: the earlier values stay
    auto parameters = Parse(url);
    if (!parameters)
        return; // not a link: the earlier values stay
    // All three values change before the event is raised; raised earlier, it would show handlers
    // the previous link.
    _url = url;
    _activated = true;
    _parameters = std::move(parameters);
    DeepLinkActivated.Raise();
}

WindowsStandaloneDeepLinker::WindowsStandaloneDeepLinker() {
    using Tech::Vexel::App::ApplicationState;
    if (Tech::Vexel::App::OrvaneApplication::State == ApplicationState::NonRuntime)
        return;
    // The search ends at the first own link, and later ones are not looked at. If that one fails
    // to parse, the address is cleared again and the linker stays inactive.
    for (const auto& argument : Engine::CommandLine::Arguments())
        if (IsOwnLink(argument)) {
            _url = argument;
            break;
        }
    if (_url.empty())
        return;
    _parameters = Parse(_url);
    if (!_parameters) {
        _url.clear();
        return;
    }
    _activated = true;
    DeepLinkActivated.Raise();
}

const LinkParameters* EditorDeepLinker::DeepLinkParameters() const {
    if (EditorProvidedUrl.empty())
        return nullptr;
    // A text that does not parse counts as a link with no parameters, so null is returned only
    // while the text is empty.
    if (!_parameters)
        _parameters = Parse(EditorProvidedUrl).value_or(LinkParameters());
    return &*_parameters;
}

void DeepLinkerExtensions::PrintCommandLineArgs(const IDeepLinker&) {
    (void)Engine::CommandLine::Arguments();
}

} // namespace Client::Config
