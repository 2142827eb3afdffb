/*
 * Copies the built WININET.DLL, when the build has one, into the system folder of a new machine's
 * drive C, mapping the layout's Windows path onto host folders part by part.
 */
#include "win32/system_libraries.h"

#include <string>

#include "win32/host_names.h"
#include "win32/short_names.h"

namespace win32 {

namespace fs = std::filesystem;

namespace {

// The host folder of a folder of the layout ("C:\WINDOWS\system32").
fs::path HostFolder(const fs::path& driveC, const std::string& folder) {
    fs::path host = driveC;
    // Each backslash-separated part is mapped with AnsiToHostName: "C:\WINDOWS\system32" becomes
    // driveC/WINDOWS/system32.
    size_t start = 3;  // after "C:\"
    while (start < folder.size()) {
        const size_t end = std::min(folder.find('\\', start), folder.size());
        host /= AnsiToHostName(folder.substr(start, end - start));
        start = end + 1;
    }
    return host;
}

}  // namespace

void PlaceSystemLibraries(const fs::path& driveC, const MachineLayout& layout) {
    const fs::path built = QUILLERY_WININET_LIBRARY;
    std::error_code error;
    // A build without the library silently places nothing.
    if (!fs::is_regular_file(built, error)) return;
    const fs::path system = HostFolder(driveC, layout.system);
    // Without an error_code, a failed copy throws.
    fs::copy_file(built, system / "WININET.DLL", fs::copy_options::overwrite_existing);
    ShortNameOf(system, "WININET.DLL");
}

}  // namespace win32
