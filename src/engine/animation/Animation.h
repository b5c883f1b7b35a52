#pragma once

namespace Engine {

/// Start-up of the animation library.
class Animation {
public:
    /// "Animator" and "Animation" (the older clip player) for templates, and ".controller"
    /// documents and ".anim" clips for the asset store.
    static void RegisterComponentKinds();
};

} // namespace Engine
