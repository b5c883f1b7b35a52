#pragma once

namespace Engine {

/// Start-up of the animation library.
class Animation {
public:
    /// "Animator" for templates, and ".controller" documents for the asset store.
    static void RegisterComponentKinds();
};

} // namespace Engine
