#pragma once

#include <cstdint>
#include <string>

namespace Engine {

/// What the device says about itself, for the service's device record.
struct SystemInfo {
    /// Stable for this machine and application, and not the machine's own identifier: a hash of
    /// it with the application's name, so that it cannot be matched with other programs' records.
    std::string DeviceUniqueId;
    std::string DeviceModel;
    /// The name the user gave the machine.
    std::string DeviceName;
    std::string DeviceType = "Desktop";
    std::string Platform = "LinuxPlayer";
    std::string OperatingSystemFamily = "Linux";
    std::string OperatingSystem;
    int64_t SystemMemoryMb = 0;
    int ProcessorCount = 0;
    std::string GraphicsDeviceName;
    std::string GraphicsApi = "OpenGLES3";
    int64_t GraphicsMemoryMb = 0;

    /// Gathered now; the graphics fields from the running application's window.
    static SystemInfo Gather();
};

} // namespace Engine
