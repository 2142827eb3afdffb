// winhlp32.exe [options] HELPFILE: the machine's viewer for help files. It
// opens the help file (a path of the machine) in Wine's help viewer,
// winhlp32, when the host has Wine, and does not wait for it; without Wine
// it says so and exits 2. Words starting with "-" (WinHelp's options, such
// as "-i Overview", with the word after "-i") are left out, and the words
// after them are the file's name, blanks between them, as a command line
// with an unquoted "%1" passes a name that holds blanks.

#include <spawn.h>

#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <string>
#include <vector>

#include "win32/codepage.h"
#include "win32/paths.h"

extern char** environ;

namespace {

// The host program `name` on PATH, or empty.
std::string OnPath(const std::string& name) {
    const char* path = std::getenv("PATH");
    std::string folders = path ? path : "";
    for (size_t start = 0; start <= folders.size();) {
        const size_t end = std::min(folders.find(':', start), folders.size());
        const std::filesystem::path candidate = std::filesystem::path(folders.substr(start, end - start)) / name;
        std::error_code error;
        if (end > start && std::filesystem::is_regular_file(candidate, error)) return candidate.string();
        start = end + 1;
    }
    return {};
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        std::cerr << "usage: winhlp32.exe [options] HELPFILE" << std::endl;
        return 2;
    }
    std::string name;
    for (int i = 1; i < argc; ++i) {
        const std::string word = argv[i];
        if (name.empty() && !word.empty() && word[0] == '-') {
            if ((word == "-i" || word == "-I") && i + 1 < argc) ++i;
            continue;
        }
        name += (name.empty() ? "" : " ") + word;
    }
    const std::string file = win32::Utf8ToAnsi(name);
    const auto host = win32::WindowsToHostPath(file);
    std::error_code error;
    if (!host || !std::filesystem::is_regular_file(*host, error)) {
        std::cerr << "winhlp32.exe: the help file " << name << " does not exist" << std::endl;
        return 2;
    }
    const std::string wine = OnPath("wine");
    if (wine.empty()) {
        std::cerr << "winhlp32.exe: Wine's help viewer (winhlp32) is needed to show " << name
                  << ", and Wine is not installed on this computer (on Debian: apt-get install wine)" << std::endl;
        return 2;
    }
    std::string winePath = "Z:" + std::filesystem::absolute(*host).lexically_normal().string();
    for (char& c : winePath)
        if (c == '/') c = '\\';
    std::vector<std::string> words = {wine, "winhlp32.exe", winePath};
    std::vector<char*> pointers;
    for (std::string& word : words) pointers.push_back(word.data());
    pointers.push_back(nullptr);
    pid_t pid = 0;
    if (posix_spawn(&pid, wine.c_str(), nullptr, nullptr, pointers.data(), environ) != 0) {
        std::cerr << "winhlp32.exe: Wine could not be started" << std::endl;
        return 2;
    }
    return 0;
}
