#pragma once

#include "services/BuildManifest.h"
#include "services/Configuration.h"

#include "framework/flow/Flow.h"

#include "engine/core/Event.h"

#include <optional>
#include <string>

namespace Client {

/// The one receiver of the platform layer's "OnAuthReply" message: the address that reopened
/// the app after a sign-in on a phone.
class ClientAuthenticationBehaviour {
public:
    static constexpr const char* ObjectName = "ClientAuthenticationBehaviour";
    static ClientAuthenticationBehaviour* Instance() { return _instance; }
    /// Made once; later calls find the first.
    static ClientAuthenticationBehaviour& Create();

    Engine::Event<const std::optional<std::string>&> OnReply;
    /// Entry point of the platform layer's message; a message that is not a text arrives as none.
    void OnAuthReply(const std::optional<std::string>& message) { OnReply.Raise(message); }

private:
    static inline ClientAuthenticationBehaviour* _instance = nullptr;
};

/// What the first-run sign-in panels hold: it starts the account root once and routes the
/// identity server's reply, by deep link or by platform message, to the waiting phone browser.
class FernwickAuthSequence : public Engine::Object {
public:
    /// The deep links that activate the app; the deep linker raises it with the whole address.
    static Engine::Event<const std::string&>& DeepLinks();

    FernwickAuthSequence();

    static Tech::Fernwick::Endpoint GetFernwickEndpoint(Product product) {
        return product == Product::WrenfoldWorld ? Tech::Fernwick::Endpoint::OrvaneWorld
                                                 : Tech::Fernwick::Endpoint::OrvaneClassroom;
    }
    Tech::Flow::Routine Initialise(Product product);
    void DeepLinkActivated(const std::string& url) { Forward(url); }
    bool Initialised() const { return _initialised; }

    /// Offers a reply to the account service's browser when it is a phone browser that is open.
    static void Forward(const std::optional<std::string>& reply);

private:
    bool _initialised = false;
};

} // namespace Client
