/*
 * Quotes text for the shell and runs commands through popen. Standard output is read from the pipe
 * while standard error is redirected to a file in a scratch folder and read back after the command
 * ends.
 */
#include "test_support/program_process.h"

#include <sys/wait.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <filesystem>
#include <sstream>

#include "test_support/temp_dir.h"

namespace testsupport {

std::string ShellWord(const std::string& text) {
    std::string word = "'";
    // Each single quote becomes '\'' (close quote, escaped quote, reopen), so it's becomes
    // 'it'\''s'.
    for (const char c : text) word += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return word + "'";
}

std::string OnOwnDisplay(const std::string& command) {
    return ShellWord(QUILLERY_TEST_SUPPORT_DIR "/own_display.sh") + " " + command;
}

ToolRun RunProgramProcess(const std::string& command) {
    const TempDir scratch("quillery-program-run");
    const std::filesystem::path errors = scratch / "stderr";
    ToolRun run;
    FILE* pipe = popen((command + " 2>" + ShellWord(errors.string())).c_str(), "r");
    // When popen fails, the result keeps exitCode -1 and empty outputs.
    if (!pipe) return run;
    std::array<char, 4096> buffer;
    for (size_t n = 0; (n = fread(buffer.data(), 1, buffer.size(), pipe)) > 0;) run.out.append(buffer.data(), n);
    // pclose waits for the shell and returns its wait status. A program ended by a signal gives
    // -1.
    const int status = pclose(pipe);
    run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    // err stays empty when no error file was written.
    run.err = std::filesystem::exists(errors) ? ReadHostFile(errors) : std::string();
    return run;
}

std::vector<std::string> OutputLines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

bool HasLine(const std::vector<std::string>& lines, const std::string& line) {
    return std::find(lines.begin(), lines.end(), line) != lines.end();
}

}  // namespace testsupport
