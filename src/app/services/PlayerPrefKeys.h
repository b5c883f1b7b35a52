#pragma once

namespace Client {

/// Keys of stored preferences that belong to no screen.
class PlayerPrefKeys {
public:
    static constexpr const char* BranchOverride = "branch_override";
    static constexpr const char* PotentialB2BUser = "PotentialB2BUser";

    static bool IsPotentialB2B();
    static void SetIsPotentialB2B(bool value);
};

} // namespace Client
