#pragma once

#include "engine/core/Event.h"

#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace Client::Config {

/// A link's query: names and URL-decoded values, in link order; Get takes the first.
class LinkParameters {
public:
    std::optional<std::string> Get(std::string_view name) const;
    std::vector<std::pair<std::string, std::string>> Entries;
};

/// The link that opened or re-activated the application and its query parameters.
class IDeepLinker {
public:
    virtual ~IDeepLinker() = default;
    Engine::Event<> DeepLinkActivated;
    virtual bool WasDeepLinkActivated() const = 0;
    virtual std::string DeepLinkUrl() const = 0;
    /// None until a link has arrived.
    virtual const LinkParameters* DeepLinkParameters() const = 0;

    /// The parameter of the current link; none without a link or without the name.
    std::optional<std::string> Get(std::string_view name) const {
        const auto* parameters = DeepLinkParameters();
        return parameters ? parameters->Get(name) : std::nullopt;
    }

    /// A link is an absolute address with a scheme; anything else counts as no link. The query
    /// is read as name=value pairs joined by "&", "+" as a space and %XX as a byte.
    static std::optional<LinkParameters> Parse(const std::string& url);

    /// The schemes of this edition's own links: its package identifier and the scheme of its
    /// sign-in redirect.
    static std::vector<std::string> OwnSchemes();
    /// Whether the link's scheme is exactly one of ours; a scheme that only begins like ours,
    /// or differs in case, is another application's.
    static bool IsOwnLink(std::string_view url);
};

/// Phones: the platform's link activation, including the link that launched the application;
/// links in other schemes are ignored.
class MobileDeepLinker : public IDeepLinker {
public:
    MobileDeepLinker();
    ~MobileDeepLinker() override;
    bool WasDeepLinkActivated() const override { return _activated; }
    std::string DeepLinkUrl() const override { return _url; }
    const LinkParameters* DeepLinkParameters() const override {
        return _parameters ? &*_parameters : nullptr;
    }
    /// A later link replaces the earlier values.
    void Handle(const std::string& url);

private:
    bool _activated = false;
    std::string _url;
    std::optional<LinkParameters> _parameters;
    Engine::Subscription _subscription;
};

/// Desktop builds: the first argument that is a link in one of our schemes, read once.
class WindowsStandaloneDeepLinker : public IDeepLinker {
public:
    /// What every scheme of ours begins with.
    static constexpr const char* DeepLinkProtocolString = "com.orvanelearning";
    WindowsStandaloneDeepLinker();
    bool WasDeepLinkActivated() const override { return _activated; }
    std::string DeepLinkUrl() const override { return _url; }
    const LinkParameters* DeepLinkParameters() const override {
        return _parameters ? &*_parameters : nullptr;
    }

private:
    bool _activated = false;
    std::string _url;
    std::optional<LinkParameters> _parameters;
};

/// The development environment: a link typed in by the developer.
class EditorDeepLinker : public IDeepLinker {
public:
    static inline std::string EditorProvidedUrl;
    bool WasDeepLinkActivated() const override { return !EditorProvidedUrl.empty(); }
    std::string DeepLinkUrl() const override { return EditorProvidedUrl; }
    const LinkParameters* DeepLinkParameters() const override;

private:
    mutable std::optional<LinkParameters> _parameters;
};

/// Never activated; its parameters are an empty collection.
class DummyDeepLinker : public IDeepLinker {
public:
    bool WasDeepLinkActivated() const override { return false; }
    std::string DeepLinkUrl() const override { return {}; }
    const LinkParameters* DeepLinkParameters() const override { return &_empty; }

private:
    LinkParameters _empty;
};

class DeepLinkerExtensions {
public:
    /// Reads the command line and does nothing with it.
    static void PrintCommandLineArgs(const IDeepLinker& linker);
};

} // namespace Client::Config
