#pragma once

#include "framework/assets/AssetKey.h"
#include "framework/flow/Flow.h"

#include <boost/describe/enum.hpp>

#include <vector>

namespace Engine {
class SceneObject;
}

namespace Tech::Vexel {

enum class LoadingIconDisplayMode { ForceOn = 0, ForceOff = 1, Default = 2 };
BOOST_DESCRIBE_ENUM(LoadingIconDisplayMode, ForceOn, ForceOff, Default)

/// One drawing of the loading indicator; the screens provide them.
class ILoadingIcon : public Engine::Object {
public:
    virtual Assets::AssetKey MouldKey() const = 0;
    virtual void Initialize(Engine::SceneObject& instance) = 0;
    virtual void SetProgress(float progress, bool assetBundles) = 0;
    virtual void RefreshVisibility() = 0;
    virtual void RefreshLocalisation() = 0;
    virtual void Disable() = 0;
    virtual void Delete() = 0;
};

/// The one loading indicator: visible while at least one registered wait is alive, unless
/// the display mode forces it on or off.
class LoadingIcon {
public:
    /// Counts `loading` until it is deleted; nothing for none or a deleted one.
    static void Show(Flow::Transient* loading);
    static bool CurrentlyVisible();
    static void SetDisplayMode(LoadingIconDisplayMode displayMode);
    static LoadingIconDisplayMode DisplayMode();
    static void SetProgress(float progress, bool assetBundles);
    static void RefreshLocalsation();
    /// Loads every icon's template and hands each its copy; no icon is active afterwards.
    static Flow::Routine PrepareIcons(std::vector<Engine::Ref<ILoadingIcon>> icons);
    static void UseIcon(ILoadingIcon& icon);
    static int LoadCount();
    static ILoadingIcon* ActiveIcon();
};

} // namespace Tech::Vexel
