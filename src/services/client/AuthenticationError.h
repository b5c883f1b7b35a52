#pragma once

#include <string>

namespace Tech::Fernwick {

/// Why a connection test or a sign-in failed; screens show "Connection/Error/" + ErrorCode.
struct AuthenticationError {
    std::string ErrorCode;
    std::string ErrorVerbose;

    static AuthenticationError GetLoginError() {
        return {"Login", "There was a problem authenticating your details"};
    }
    static AuthenticationError GetDiscoveryDocError() {
        return {"AuthDown", "There was a problem connecting to our servers"};
    }
    static AuthenticationError GetInternetError() {
        return {"NoInternet",
                "There was a problem connected to the internet. Please check your device settings."};
    }
};

} // namespace Tech::Fernwick
