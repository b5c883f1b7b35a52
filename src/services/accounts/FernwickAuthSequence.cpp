/*
 * Starts the account root for the first-run panels and passes sign-in replies to the phone browser
 * waiting for them. Replies come in as deep links or as platform messages, and both paths end in
 * Forward, which drops them when no service or open phone browser exists.
 */
#include "services/accounts/FernwickAuthSequence.h"

#include "services/accounts/Fernwick.h"
#include "services/accounts/TaskExtensions.h"
#include "services/auth/MobileBrowser.h"

namespace Client {

ClientAuthenticationBehaviour& ClientAuthenticationBehaviour::Create() {
    if (!_instance) {
        // Lives for the rest of the run, as the persistent object it stands for.
        static ClientAuthenticationBehaviour receiver;
        // Set along with the handler inside the null check, so the handler is added once and a
        // reply is not forwarded twice.
        _instance = &receiver;
        receiver.OnReply.Add(
            [](const std::optional<std::string>& reply) { FernwickAuthSequence::Forward(reply); });
    }
    return *_instance;
}

Engine::Event<const std::string&>& FernwickAuthSequence::DeepLinks() {
    static Engine::Event<const std::string&> links;
    return links;
}

FernwickAuthSequence::FernwickAuthSequence() {
    ClientAuthenticationBehaviour::Create();
    DeepLinks().Add(this, &FernwickAuthSequence::DeepLinkActivated);
}

void FernwickAuthSequence::Forward(const std::optional<std::string>& reply) {
    auto* service = Tech::Fernwick::Fernwick::BaseService();
    if (!service || !service->HttpClient())
        return;
    auto* browser = dynamic_cast<Tech::Fernwick::Browser::MobileBrowser*>(service->HttpClient()->Browser());
    if (browser && browser->IsOpen())
        browser->OnAuthReply(reply);
}

Tech::Flow::Routine FernwickAuthSequence::Initialise(Product product) {
    // A later call returns at once, because initialising the root again would delete the running
    // service and install a new one.
    if (_initialised)
        co_return;
    co_yield Tech::Fernwick::TaskExtensions::AsTransient(
        Tech::Fernwick::Fernwick::Initialise(GetFernwickEndpoint(product)));
    _initialised = true;
}

} // namespace Client
