#pragma once

#include "services/auth/JwtReader.h"
#include "services/client/SecuredHttpClient.h"
#include "services/net/MainThreadQueue.h"
#include "support/stand-in/StandInService.h"

#include "engine/core/Base64.h"
#include "engine/core/Clock.h"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

namespace Wrenfold::Testing {

/// An unsigned JWT with these claims, for tokens the client only reads.
inline std::string MakeToken(const nlohmann::json& claims) {
    // Header and claims are base64url text joined by a dot; the closing dot leaves the signature
    // part empty.
    return Engine::EncodeBase64(R"({"alg":"none","typ":"JWT"})", Engine::Base64Form::Url) + "." +
           Engine::EncodeBase64(claims.dump(), Engine::Base64Form::Url) + ".";
}

// A negative argument gives a time in the past: SecondsFromNow(-10) serves as the expiry of an
// expired token.
inline int64_t SecondsFromNow(int64_t seconds) {
    return std::chrono::duration_cast<std::chrono::seconds>(Engine::Clock::UtcNow().time_since_epoch())
               .count() +
           seconds;
}

// The fields are public so that a test can plant or inspect tokens without going through the
// client.
class MemoryStore : public Tech::Fernwick::IAuthenticationStore {
public:
    const std::string& AccessToken() const override { return Access; }
    const std::string& RefreshToken() const override { return Refresh; }
    const std::string& IdentityToken() const override { return Identity; }
    // Replaces all three tokens together; an empty argument empties its field instead of keeping
    // the old value.
    void Update(std::string a, std::string r, std::string i) override {
        Access = std::move(a);
        Refresh = std::move(r);
        Identity = std::move(i);
    }
    void RefreshFromStorage() override {}
    std::string GetAuthToolLocation() const override { return {}; }
    void Clear() override { Access = Refresh = Identity = ""; }
    std::string Access, Refresh, Identity;
};

/// An identity server that answers from a script.
class FakeOidc : public Tech::Fernwick::IOidcClient {
public:
    // Returns a finished task, so no drain is needed for the reply itself. The same answer is
    // given again until a test changes NextLogin; the other two calls work alike.
    Tech::Fernwick::Task<Tech::Fernwick::LoginResult> Login() override {
        ++Logins;
        return Tech::Fernwick::Task<Tech::Fernwick::LoginResult>::FromResult(NextLogin);
    }
    Tech::Fernwick::Task<Tech::Fernwick::RefreshResult> Refresh(std::string) override {
        ++Refreshes;
        return Tech::Fernwick::Task<Tech::Fernwick::RefreshResult>::FromResult(NextRefresh);
    }
    Tech::Fernwick::Task<Tech::Fernwick::LogoutResult> Logout(std::string) override {
        ++Logouts;
        return Tech::Fernwick::Task<Tech::Fernwick::LogoutResult>::FromResult(NextLogout);
    }
    int Logins = 0, Refreshes = 0, Logouts = 0;
    // Unless a test says otherwise, login and refresh fail, so a client that turns to either
    // without being meant to does not end up signed in. The second flag of RefreshResult marks a
    // token the server turned down, as opposed to a failure on the way.
    Tech::Fernwick::LoginResult NextLogin{true, "access_denied"};
    Tech::Fernwick::RefreshResult NextRefresh{true, true, "invalid_grant"};
    Tech::Fernwick::LogoutResult NextLogout;
};

/// Runs frames (drains of the main-thread queue) until the task ends. The two minutes are a guard
/// against a hang, not a timing check: a machine under heavy load must still pass.
template <class T>
bool RunUntilDone(const Tech::Fernwick::Task<T>& task, int* frames = nullptr) {
    // Measured on the steady clock, not the engine's, because tests speed that one up and two
    // minutes would shrink with it.
    auto deadline = std::chrono::steady_clock::now() + std::chrono::minutes(2);
    // A task that is already done returns at once, without a drain and with the frame count
    // unchanged.
    while (!task.IsDone() && std::chrono::steady_clock::now() < deadline) {
        Tech::Fernwick::MainThreadQueue::Drain();
        // Adds to the caller's number and does not reset it.
        if (frames)
            ++*frames;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    // False means the time ran out. A failed task counts as done, so callers that care must ask
    // IsFailed as well.
    return task.IsDone();
}

/// A client of the stand-in with a valid access token, the test authority trusted, and the
/// clock's seconds running ten times faster so that retry waits pass quickly.
class ClientTest : public testing::Test {
protected:
    void SetUp() override {
        Tech::Fernwick::HttpTransport::SetTrustedRoots(Certificates().AuthorityFile());
        auto start = std::chrono::steady_clock::now();
        // Ten engine seconds pass in one real second, so a retry wait of 2 seconds takes 0.2.
        Engine::Clock::SetSources(
            [start] {
                return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count() * 10;
            },
            nullptr);
        _service = std::make_unique<StandInService>(Certificates());
        Store = std::make_shared<MemoryStore>();
        Store->Access = MakeToken({{"sub", "child-1"}, {"exp", SecondsFromNow(3600)}});
        _service->RequireBearer(Store->Access);
        auto oidc = std::make_unique<FakeOidc>();
        // Taken before the move, which leaves the unique pointer empty. The client owns the
        // object, so this pointer is good only as long as Client lives.
        Oidc = oidc.get();
        Client = std::make_unique<Tech::Fernwick::SecuredHttpClient>(
            Tech::Fernwick::Configuration::GetConfiguration(Tech::Fernwick::Endpoint::OrvaneWorld,
                                                            _service->BaseAddress(), "", true, false),
            Store, std::move(oidc));
    }

    static TestCertificates& Certificates() {
        static TestCertificates certificates;
        return certificates;
    }
    StandInService& Service() { return *_service; }

    std::shared_ptr<MemoryStore> Store;
    FakeOidc* Oidc = nullptr;
    std::unique_ptr<Tech::Fernwick::SecuredHttpClient> Client;

private:
    std::unique_ptr<StandInService> _service;
};

} // namespace Wrenfold::Testing
