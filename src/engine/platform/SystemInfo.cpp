/*
 * Fills a SystemInfo from system files and calls in one pass; a source that cannot be read leaves
 * a default or a fallback such as "PC". Nothing is cached, so each Gather reads everything again.
 */
#include "engine/platform/SystemInfo.h"

#include "engine/platform/Application.h"

#include <fstream>
#include <sstream>
#include <sys/utsname.h>
#include <thread>
#include <unistd.h>

namespace Engine {

namespace {

// Empty when the file is missing, unreadable or begins with an empty line; Gather takes that as
// the sign to use its fallback.
std::string FirstLine(const char* path) {
    std::ifstream in(path);
    std::string line;
    std::getline(in, line);
    return line;
}

uint64_t Fnv1a(std::string_view text, uint64_t seed) {
    uint64_t hash = seed;
    for (unsigned char c : text) {
        hash ^= c;
        hash *= 1099511628211ull;
    }
    return hash;
}

std::string PrettyOsName() {
    std::ifstream in("/etc/os-release");
    std::string line;
    while (std::getline(in, line))
        if (line.starts_with("PRETTY_NAME=")) {
            // 12 is the length of PRETTY_NAME= and the quotes around the value are dropped.
            std::string value = line.substr(12);
            if (value.size() >= 2 && value.front() == '"' && value.back() == '"')
                value = value.substr(1, value.size() - 2);
            return value;
        }
    return "Linux";
}

} // namespace

SystemInfo SystemInfo::Gather() {
    SystemInfo info;
    std::string machine = FirstLine("/etc/machine-id");
    if (machine.empty())
        machine = FirstLine("/var/lib/dbus/machine-id");
    std::string keyed = "wrenfold:" + machine;
    // Two 64-bit hashes of the same text from different seeds, 16 hex digits each, and the
    // terminator. Changing the prefix, the seeds or their order changes every device's id.
    char id[33];
    std::snprintf(id, sizeof id, "%016llx%016llx",
                  static_cast<unsigned long long>(Fnv1a(keyed, 14695981039346656037ull)),
                  static_cast<unsigned long long>(Fnv1a(keyed, 0x84222325cbf29ce4ull)));
    info.DeviceUniqueId = id;
    info.DeviceModel = FirstLine("/sys/class/dmi/id/product_name");
    if (info.DeviceModel.empty())
        info.DeviceModel = "PC";
    char host[256] = {};
    if (::gethostname(host, sizeof host - 1) == 0)
        info.DeviceName = host;
    utsname uts{};
    if (::uname(&uts) == 0)
        info.OperatingSystem = PrettyOsName() + " (" + uts.sysname + " " + uts.release + ")";
    long pages = ::sysconf(_SC_PHYS_PAGES);
    long pageSize = ::sysconf(_SC_PAGE_SIZE);
    // Widened to 64 bits before the product: 4194304 pages of 4096 bytes give 16384.
    if (pages > 0 && pageSize > 0)
        info.SystemMemoryMb = static_cast<int64_t>(pages) * pageSize / (1024 * 1024);
    info.ProcessorCount = static_cast<int>(std::thread::hardware_concurrency());
    if (Application::IsRunning())
        info.GraphicsDeviceName = Application::GetWindow().GraphicsName();
    // The name is empty without a running application or with a window that has no graphics.
    if (info.GraphicsDeviceName.empty())
        info.GraphicsApi = "Null";
    return info;
}

} // namespace Engine
