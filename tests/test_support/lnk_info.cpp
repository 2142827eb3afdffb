/*
 * Detects the lnkinfo command and runs it on a file, returning its output followed by its errors.
 */
#include "test_support/lnk_info.h"

#include "test_support/program_process.h"

namespace testsupport {

bool HaveLnkInfo() { return RunProgramProcess("command -v lnkinfo").exitCode == 0; }

std::string LnkInfo(const std::filesystem::path& file) {
    const ToolRun run = RunProgramProcess("lnkinfo " + ShellWord(file.string()));
    return run.out + run.err;
}

}  // namespace testsupport
