// uninstall.exe [/Q] PRODUCT: removes what the installation of PRODUCT
// recorded under its uninstall key (removal.h), after asking once on the
// console (/Q or -q does not ask). The product name is every other word of
// the command line joined by blanks, as the Add/Remove entry's
// "UninstallString" passes it unquoted. That entry does not quote the
// program's path either, so a path with blanks reaches the program as
// several words: the words that complete the program's own path are
// skipped.
//
// It prints what it did, writes the same report to "<product> uninstall.log"
// in the user's temporary folder, and exits 0 when everything is gone (or
// goes at the next restart), 1 when something stayed, 2 for a wrong command
// line or a product without uninstall records, 3 when the user said no.

#include <iostream>
#include <string>
#include <vector>

#include "removal.h"
#include "uninstall_records.h"
#include "win32/directories.h"
#include "win32/file_contents.h"
#include "win32/host_names.h"
#include "win32/module.h"

namespace {

constexpr int kDone = 0;
constexpr int kSomethingStayed = 1;
constexpr int kBadCall = 2;
constexpr int kDeclined = 3;

bool IsQuietSwitch(const std::string& word) {
    const std::string upper = win32::UpperName(word);
    return upper == "/Q" || upper == "-Q";
}

bool UserAgrees(const std::string& product) {
    std::cout << "Remove " << product << " and all of its components? (y/n) " << std::flush;
    std::string answer;
    if (!std::getline(std::cin, answer)) return false;
    const std::string upper = win32::UpperName(answer);
    return upper == "Y" || upper == "YES";
}

// A file name made of the product's name: characters Windows refuses in
// file names become "_".
std::string LogFileName(const std::string& product) {
    std::string name = product;
    for (char& c : name)
        if (std::string("\\/:*?\"<>|").find(c) != std::string::npos || static_cast<unsigned char>(c) < 32) c = '_';
    return win32::GetTempPath() + name + " uninstall.log";
}

std::string ReportText(const std::string& product, const std::vector<std::string>& problems,
                       const uninstall::RemovalReport& report) {
    std::string text = "Uninstall of " + product + "\r\n";
    for (const std::string& line : report.done) text += line + "\r\n";
    for (const std::string& path : report.atRestart) text += "Removed at the next restart: " + path + "\r\n";
    for (const std::string& problem : problems) text += "Damaged record: " + problem + "\r\n";
    for (const std::string& line : report.failed) text += "Could not remove " + line + "\r\n";
    if (report.failed.empty() && problems.empty())
        text += product + " was removed" + (report.atRestart.empty() ? "." : "; some files go when Windows restarts.") + "\r\n";
    else
        text += std::to_string(report.failed.size() + problems.size()) + " item(s) of " + product +
                " could not be removed; they are listed above.\r\n";
    return text;
}

// How many leading words continue the program's own path after a blank
// (the path was given unquoted: "C:\Program Files\...\uninstall.exe").
size_t OwnPathWords(const std::vector<std::string>& words) {
    const std::string module = win32::UpperName(win32::GetModuleFileName());
    const std::string withoutExtension =
        module.size() > 4 && module.compare(module.size() - 4, 4, ".EXE") == 0 ? module.substr(0, module.size() - 4) : module;
    size_t skip = 0;
    std::string tail;
    for (size_t k = 0; k < words.size(); ++k) {
        tail += " " + win32::UpperName(words[k]);
        for (const std::string& path : {module, withoutExtension})
            if (path.size() > tail.size() && path.compare(path.size() - tail.size(), tail.size(), tail) == 0) skip = k + 1;
    }
    return skip;
}

}  // namespace

int main(int argc, char** argv) {
    std::vector<std::string> words(argv + 1, argv + argc);
    words.erase(words.begin(), words.begin() + static_cast<std::ptrdiff_t>(OwnPathWords(words)));
    bool quiet = false;
    std::string product;
    for (const std::string& word : words) {
        if (IsQuietSwitch(word)) quiet = true;
        else product += (product.empty() ? "" : " ") + word;
    }
    if (product.empty()) {
        std::cerr << "usage: uninstall.exe [/Q] PRODUCT\n";
        return kBadCall;
    }
    std::vector<std::string> problems;
    const auto records = uninstall::ReadUninstallRecords(product, problems);
    if (!records) {
        std::cerr << "uninstall: " << product << " is not installed on this machine (it has no uninstall information)\n";
        return kBadCall;
    }
    if (!quiet && !UserAgrees(records->displayName)) {
        std::cout << "Nothing was removed.\n";
        return kDeclined;
    }
    uninstall::RemovalReport report;
    uninstall::RemoveInstallation(*records, report);
    const std::string text = ReportText(records->displayName, problems, report);
    std::string shown = text;
    for (size_t pos = shown.find("\r\n"); pos != std::string::npos; pos = shown.find("\r\n", pos)) shown.erase(pos, 1);
    std::cout << shown;
    const std::string log = LogFileName(product);
    if (!win32::WriteWholeFile(log, text)) std::cerr << "uninstall: the log " << log << " could not be written\n";
    else std::cout << "The report is in " << log << "\n";
    return report.failed.empty() && problems.empty() ? kDone : kSomethingStayed;
}
