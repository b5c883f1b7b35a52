#pragma once

#include <memory>
#include <utility>

namespace Tech::General {

/// How a lower library offers a seam to the higher ones that fill it in. `Interface` derives from
/// Seam<Interface>; the bodies of its virtual members are what happens where the application part
/// is absent (the null form), and the one implementation start-up installs overrides them. Get()
/// answers the installed implementation, else the null form, so a caller never checks for one.
template <class Interface>
class Seam {
public:
    virtual ~Seam() = default;

    static Interface& Get() {
        auto& installed = Installed();
        if (installed)
            return *installed;
        static Interface none;
        return none;
    }
    /// Replaces the implementation; none puts the null form back.
    static void Install(std::shared_ptr<Interface> implementation) {
        Installed() = std::move(implementation);
    }
    static bool IsInstalled() { return Installed() != nullptr; }

private:
    static std::shared_ptr<Interface>& Installed() {
        static std::shared_ptr<Interface> installed;
        return installed;
    }
};

} // namespace Tech::General
