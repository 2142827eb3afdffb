/*
 * Gives the device a name stands for from its part before the first dot, with trailing blanks
 * dropped and upper-cased: "com1 .txt" gives "COM1", "COM0" gives empty.
 */
#include "win32/device_names.h"

#include <cctype>

namespace win32 {

std::string ReservedDeviceName(std::string_view name) {
    std::string base(name.substr(0, name.find('.')));
    while (!base.empty() && base.back() == ' ') base.pop_back();
    for (char& c : base) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    if (base == "CON" || base == "PRN" || base == "AUX" || base == "NUL") return base;
    if (base.size() == 4 && (base.starts_with("COM") || base.starts_with("LPT")) && base[3] >= '1' && base[3] <= '9') {
        return base;
    }
    return "";
}

}  // namespace win32
