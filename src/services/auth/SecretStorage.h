#pragma once

#include <optional>
#include <string>

namespace Tech::Fernwick {

/// The desktop's protected credential storage: the Secret Service over D-Bus. Where there is
/// none, values last for the run only, and the log says so once.
class SecretStorage {
public:
    static std::optional<std::string> Lookup(const std::string& key);
    static void Store(const std::string& key, const std::string& value);
    static void Remove(const std::string& key);
    /// False once the Secret Service could not be reached in this run.
    static bool IsPersistent();
};

} // namespace Tech::Fernwick
