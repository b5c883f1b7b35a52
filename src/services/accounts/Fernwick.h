#pragma once

#include "services/BuildManifest.h"
#include "services/accounts/ClassroomService.h"
#include "services/accounts/FernwickService.h"

#include "framework/general/Seam.h"

#include <functional>
#include <memory>

namespace Tech::Fernwick {

using Client::BuildManifest;

/// The root of the account layer: the one account service of the run, the home edition's
/// or the classroom edition's.
class Fernwick {
public:
    static FernwickService* BaseService();
    static Tech::Fernwick::WorldService* WorldService();
    static Tech::Fernwick::ClassroomService* ClassroomService();
    static bool Initialized();

    /// Looks up the location, builds the endpoint's client and installs a new service.
    static Task<void> Initialise(Endpoint endpoint);
    static Flow::Routine Connect(bool doRefresh, std::function<void(const std::string&)> signInErrorCallback);
    static Flow::Routine HandleSignin(std::function<void(const std::string&)> signInErrorCallback);
    static Flow::Routine ContinueOffline();
    /// Sends the account's pending writes (a few seconds at most, never opening the sign-in),
    /// then signs out; the tokens leave this device whatever the identity server says.
    static Flow::Routine SignOut();
    /// The same flush when the application quits: it waits for the writes, a few seconds at most.
    static void FlushBeforeQuit();

    /// The build this run belongs to; the entry component sets it before Initialise.
    static void SetBuildManifest(BuildManifest manifest);
    static const BuildManifest& Manifest();
    static Client::Product Product() { return Manifest().Product; }
};

/// The sign-in a new client makes and the text of its failure, which the platform layer and
/// the localisation install. The null form makes none (every sign-in fails, so calls read as
/// signed out) and words the failure in English.
class SignInClients : public General::Seam<SignInClients> {
public:
    virtual std::unique_ptr<IOidcClient> Create(const HttpConfiguration& configuration) { return nullptr; }
    /// The "SetupFlow/Auth/SignInError" text, a format with the product's short name as {0}.
    virtual std::string ErrorText() { return "Could not sign in to {0}"; }
};

} // namespace Tech::Fernwick
