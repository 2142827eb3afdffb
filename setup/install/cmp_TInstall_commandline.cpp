// TCustomInstall: the command line.

#include <cctype>

#include "install/cmp_TInstall.h"
#include "install/routines_InstallHost.h"

namespace {

// The switch letters in bit order.
constexpr char kSwitchLetters[] = "bfderscn";

}  // namespace

// Each call rebuilds switches_, switchValues_ and unattended_ from nothing, so no earlier parse
// survives. An argument needs '-' or '*' and a letter; the letter's position in kSwitchLetters is
// the switch bit, and the rest is its value. For example, "-sC:\Build" sets bit 5 with value
// "C:\Build".
void TCustomInstall::ParseCommandLine() {
    switches_ = {};
    for (std::string& value : switchValues_) value.clear();
    unattended_ = {};
    for (const std::string& argument : InstallHost().Arguments()) {
        const auto invalid = [&] {
            return IException(
                "Invalid parameter <%s>. Valid command line parameters are: -b (Build), -d (Debug), -f (Transfer to "
                "floppies), -e (Called by self-extractor), -r (After reboot)",
                {argument});
        };
        if (argument.size() < 2 || (argument[0] != '-' && argument[0] != '*')) throw invalid();
        const char letter = char(std::tolower(static_cast<unsigned char>(argument[1])));
        int bit = -1;
        for (int i = 0; i < 8; ++i)
            if (kSwitchLetters[i] == letter) bit = i;
        // A letter outside the eight is tried as -q, -t or -l. Any other '-' argument is refused,
        // while an unknown '*' argument is passed over.
        if (bit < 0) {
            if (ParseUnattendedSwitch(argument)) continue;
            if (argument[0] == '-') throw invalid();
            continue;  // "*TODISK" and the like belong to the loader
        }
        const auto s = static_cast<CommandLineSwitch>(bit);
        switches_.Include(s);
        switchValues_[size_t(s)] = argument.substr(2);
    }
}
