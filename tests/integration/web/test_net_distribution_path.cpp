// Net distributions as processes. On a build machine, "QuilleryInstall -b"
// with an installation declaration beside the program (the product's own,
// with another distribute type and a server of the test as its net
// location) builds setup.exe, the net folder with the containers' archives
// and "filelist.lst"; setup.exe run unattended on a fresh machine downloads
// what it needs from the server: a web distribution over HTTP (a first run
// that fails keeps its downloads, and the second run finds them and fetches
// only the file list), and a mixed one whose net files come from vsftpd.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <regex>

#include "outside/machine_tool_process.h"
#include "test_support/build_machine.h"
#include "test_support/fresh_machine.h"
#include "test_support/local_servers.h"
#include "test_support/machine_files.h"
#include "test_support/temp_dir.h"
#include "win32/attributes.h"

using testsupport::BuildMachine;
using testsupport::HasLine;
using testsupport::OutputLines;
using testsupport::ProductFile;
using testsupport::ToolRun;
namespace fs = std::filesystem;

namespace {

const std::string kBin = QUILLERY_BINARY_DIR;
const std::string kApp = "C:\\Program Files\\Tamsel Technologies\\Quillery";
const std::string kDistribution = "C:\\Quillery\\Distribution";
constexpr const auto& kFiles = testsupport::kProductFiles;
// The install file components of the product's files, in the same order.
void ReplaceOnce(std::string& text, const std::string& from, const std::string& to) {
    const size_t at = text.find(from);
    if (at == std::string::npos) throw std::runtime_error("not in the declaration: " + from);
    text.replace(at, from.size(), to);
}

// The product's declaration as built, for a net distribution: its
// distribute type, the net location at `host` (by FTP or HTTP), the
// declaration's own file among the presetup files (so that it travels with
// the setup program), and for a mixed distribution the help files marked Net.
std::string NetDeclaration(const std::string& distributeType, const std::string& host, bool ftp) {
    std::string text = testsupport::ReadHostFile(kBin + "/setup/driver/MainUnit.dfm");
    text.erase(std::remove(text.begin(), text.end(), '\r'), text.end());  // lines as written here
    ReplaceOnce(text, "    NetLocation = NetLocation\n",
                "    NetLocation = NetLocation\n    DistributeType = " + distributeType +
                    "\n    PresetupFiles.Strings = (\n      'C:\\Setup\\QuilleryInstall.dfm')\n");
    ReplaceOnce(text, "    LoginInformation.Hostname = 'downloads.example.com'\n",
                "    LoginInformation.Hostname = '" + host + "'\n" +
                    (ftp ? "    LoginInformation.Protocol = ipFTP\n" : ""));
    if (distributeType == "dtTraditionalNet")
        for (int i = 0; i < 2; ++i)
            ReplaceOnce(text, "IncludeFromDir = 'C:\\Quillery\\Help'\n    RegisterAsHelp",
                        "IncludeFromDir = 'C:\\Quillery\\Help'\n    Net = True\n    RegisterAsHelp");
    return text;
}

// The net folder a build writes for a location at `host` with the folder
// "quillery": the host name without its colon.
std::string NetFolder(const std::string& host) {
    std::string clean = host;
    clean.erase(std::remove(clean.begin(), clean.end(), ':'), clean.end());
    return kDistribution + "\\" + clean + "\\quillery";
}

// Builds on a new build machine in `dir` with `declaration` beside the
// setup program; checks where the build says each file went.
std::unique_ptr<BuildMachine> BuildWith(const fs::path& dir, const std::string& declaration,
                                        const std::vector<std::string>& packedLines) {
    auto machine = std::make_unique<BuildMachine>(dir / "build", kDistribution);
    testsupport::WriteHostFile(machine->HostPath("C:\\Setup\\QuilleryInstall.dfm"), declaration);
    const ToolRun build = machine->Build();
    EXPECT_EQ(build.exitCode, 0) << build.out << build.err;
    const std::vector<std::string> out = OutputLines(build.out);
    EXPECT_TRUE(HasLine(out, "packed C:\\Setup\\QuilleryInstall.dfm into " + kDistribution + "\\setup.1")) << build.out;
    for (const std::string& line : packedLines) EXPECT_TRUE(HasLine(out, line)) << line << "\n" << build.out;
    return machine;
}

std::string Packed(const ProductFile& file, const std::string& archive) {
    return "packed " + std::string(file.source) + "\\" + file.name + " into " + archive;
}

// The web file list as Python's struct module reads it: "name size dated
// version" per record, then whether the file ends after the last record.
std::vector<std::string> ReadFileList(const fs::path& list) {
    testsupport::TempDir work;
    testsupport::WriteHostFile(work / "list.py",
                               "import struct, sys\n"
                               "data = open(sys.argv[1], 'rb').read()\n"
                               "count, = struct.unpack_from('<i', data, 0)\n"
                               "for i in range(count):\n"
                               "    record = data[4 + 80 * i:84 + 80 * i]\n"
                               "    size, = struct.unpack_from('<i', record, 0)\n"
                               "    date, = struct.unpack_from('<d', record, 8)\n"
                               "    name = record[16:56].split(b'\\0')[0].decode('latin-1')\n"
                               "    version = record[56:80].split(b'\\0')[0].decode('latin-1')\n"
                               "    print(name, size, 'dated' if date > 30000 else 'undated', version)\n"
                               "print('whole' if len(data) == 4 + 80 * count else 'trailing bytes')\n");
    const ToolRun run = testsupport::RunProgramProcess("/usr/bin/python3 " +
                                                       testsupport::ShellWord((work / "list.py").string()) + " " +
                                                       testsupport::ShellWord(list.string()));
    EXPECT_EQ(run.exitCode, 0) << run.err;
    return OutputLines(run.out);
}

// The size of each product file as the build machine holds it.
int64_t SourceSize(const BuildMachine& machine, const ProductFile& file) {
    return int64_t(fs::file_size(machine.HostPath(std::string(file.source) + "\\" + file.name)));
}

// A fresh user machine (current in this process too) with the built
// setup.exe downloaded to C:\Downloads.
class UserMachine {
public:
    UserMachine(const char* windows, const fs::path& setupExe) : machine(windows) {
        testsupport::PlaceProgram(setupExe, machine.HostPath("C:\\Downloads\\setup.exe"));
    }
    ToolRun Run(const std::string& arguments) const {
        return testsupport::RunMachineTool(testsupport::MachineOption(machine.Folder()) + arguments);
    }
    ToolRun Setup() const { return Run("run 'C:\\Downloads\\setup.exe' -q"); }
    // Every product file is installed with the build machine's bytes.
    void ExpectInstalled(const BuildMachine& build) const {
        for (const ProductFile& file : kFiles)
            EXPECT_EQ(testsupport::MachineFileBytes(kApp + file.destination),
                      testsupport::ReadHostFile(build.HostPath(std::string(file.source) + "\\" + file.name)))
                << file.name;
    }

    testsupport::FreshMachine machine;
};

class NetDistributionPath : public ::testing::Test {
protected:
    NetDistributionPath() {
        // The programs started from here leave the font library's caches to
        // the leak checker as the test executables do.
        setenv("LSAN_OPTIONS", "suppressions=" QUILLERY_TEST_DIR "/../install/lsan.supp", 1);
    }
    testsupport::TempDir dir_{"quillery-net-distribution"};
    testsupport::TempDir served_{"quillery-served"};
};

TEST_F(NetDistributionPath, AWebDistributionInstallsOverHttpAndASecondRunFindsItsDownloads) {
    testsupport::HttpServer server(served_.path());
    const std::string net = NetFolder(server.HostName());
    std::vector<std::string> packed;
    for (const ProductFile& file : kFiles) packed.push_back(Packed(file, net + "\\" + file.container + ".1"));
    const auto build = BuildWith(dir_.path(), NetDeclaration("dtWeb", server.HostName(), false), packed);
    if (HasFatalFailure() || HasFailure()) return;

    // Every file went to the net folder: setup.exe carries no files.1.
    EXPECT_FALSE(fs::exists(build->HostPath(kDistribution + "\\files.1")));
    const std::string setup = testsupport::ReadHostFile(build->HostPath(kDistribution + "\\setup.exe"));
    ASSERT_GT(setup.size(), 56u);
    EXPECT_EQ(setup.substr(setup.size() - 56 + 24, 8), std::string(8, '\0')) << "no files.1 in the trailer";
    std::vector<std::string> expected;
    for (size_t i = 0; i < std::size(kFiles); ++i)
        expected.push_back(std::string(kFiles[i].component) + " " + std::to_string(SourceSize(*build, kFiles[i])) +
                           " dated " + (i == 0 ? "1.0.0.23" : ""));  // the uninstaller's version block
    expected.push_back("whole");
    EXPECT_EQ(ReadFileList(build->HostPath(net + "\\filelist.lst")), expected);
    fs::create_directory_symlink(build->HostPath(net), served_ / "quillery");

    const UserMachine user("XP", build->HostPath(kDistribution + "\\setup.exe"));
    // A file where the uninstaller's folder goes: the run fails at the last
    // container, after every download.
    testsupport::PlaceBytes("in the way", kApp + "\\Uninstall");
    const ToolRun failed = user.Setup();
    EXPECT_EQ(failed.exitCode, 1) << failed.out << failed.err;
    const std::vector<std::string> out = OutputLines(failed.out);
    ASSERT_FALSE(out.empty());
    EXPECT_NE(out.back().find("failed: "), std::string::npos) << out.back();
    EXPECT_NE(out.back().find(kApp + "\\Uninstall"), std::string::npos) << out.back();
    std::vector<std::string> requests = server.Requests();
    ASSERT_FALSE(requests.empty());
    EXPECT_EQ(requests.front(), "GET /quillery/filelist.lst|*/*|") << "the file list comes first";
    std::sort(requests.begin() + 1, requests.end());
    EXPECT_EQ(requests, (std::vector<std::string>{
                            "GET /quillery/filelist.lst|*/*|", "GET /quillery/Directory.1|*/*|",
                            "GET /quillery/Directory1.1|*/*|", "GET /quillery/Directory2.1|*/*|",
                            "GET /quillery/idMiscellaneous.1|*/*|"}));
    // The installation key keeps the local copy of every container's archive.
    const std::string key = user.Run("reg export 'HKLM\\SOFTWARE\\TARN\\Install'").out;
    std::vector<std::string> copies;
    const std::regex localFile(R"re("LocalFile"="(.*)")re");
    for (auto it = std::sregex_iterator(key.begin(), key.end(), localFile); it != std::sregex_iterator(); ++it)
        copies.push_back(std::regex_replace((*it)[1].str(), std::regex(R"re(\\\\)re"), "\\"));
    EXPECT_EQ(copies.size(), 4u) << key;
    for (const std::string& copy : copies)
        EXPECT_NE(win32::GetFileAttributes(copy), win32::INVALID_FILE_ATTRIBUTES) << copy;

    fs::remove(user.machine.HostPath(kApp + "\\Uninstall"));
    const size_t before = server.Requests().size();
    const ToolRun second = user.Setup();
    EXPECT_EQ(second.exitCode, 0) << second.out << second.err;
    EXPECT_TRUE(HasLine(OutputLines(second.out), "installed")) << second.out;
    requests = server.Requests();
    EXPECT_EQ(std::vector<std::string>(requests.begin() + std::ptrdiff_t(before), requests.end()),
              std::vector<std::string>{"GET /quillery/filelist.lst|*/*|"})
        << "the archives come from the local copies";
    user.ExpectInstalled(*build);
    for (const std::string& copy : copies)
        EXPECT_EQ(win32::GetFileAttributes(copy), win32::INVALID_FILE_ATTRIBUTES) << "removed with the key: " << copy;
    EXPECT_EQ(user.Run("reg export 'HKLM\\SOFTWARE\\TARN'").out, "");
}

TEST_F(NetDistributionPath, AMixedDistributionTakesItsNetFilesFromFtp) {
    testsupport::AnonymousFtpServer server(served_.path());
    const std::string net = NetFolder(server.HostName());
    const std::string files1 = kDistribution + "\\files.1";
    // The uninstaller is a net file unless told otherwise; the help files
    // are marked so.
    std::vector<std::string> packed;
    for (const ProductFile& file : kFiles) {
        const std::string container = file.container;
        packed.push_back(Packed(
            file, container == "idMiscellaneous" || container == "Directory2" ? net + "\\" + container + ".1" : files1));
    }
    const auto build = BuildWith(dir_.path(), NetDeclaration("dtTraditionalNet", server.HostName(), true), packed);
    if (HasFatalFailure() || HasFailure()) return;
    EXPECT_FALSE(fs::exists(build->HostPath(net + "\\Directory.1")));
    fs::create_directories(served_ / "quillery");
    for (const char* name : {"idMiscellaneous.1", "Directory2.1", "filelist.lst"})
        fs::copy_file(build->HostPath(net + "\\" + name), served_ / "quillery" / name);

    const UserMachine user("98", build->HostPath(kDistribution + "\\setup.exe"));
    const ToolRun run = user.Setup();
    EXPECT_EQ(run.exitCode, 0) << run.out << run.err;
    EXPECT_TRUE(HasLine(OutputLines(run.out), "installed")) << run.out;
    user.ExpectInstalled(*build);
}

// A declaration beside the program that cannot be read: the program ends
// at once, naming the file and the line.
TEST_F(NetDistributionPath, ADeclarationThatCannotBeReadIsNamed) {
    BuildMachine machine(dir_.path() / "build", kDistribution);
    std::string declaration = NetDeclaration("dtWeb", "127.0.0.1:1", false);
    ReplaceOnce(declaration, "    DistributeType = dtWeb\n", "    DistributeType = dtNowhere\n");
    testsupport::WriteHostFile(machine.HostPath("C:\\Setup\\QuilleryInstall.dfm"), declaration);
    const ToolRun build = machine.Build();
    EXPECT_EQ(build.exitCode, 1) << build.out << build.err;
    EXPECT_NE(build.err.find("C:\\Setup\\QuilleryInstall.dfm: Line "), std::string::npos) << build.err;
    EXPECT_NE(build.err.find("dtNowhere"), std::string::npos) << build.err;
    EXPECT_FALSE(fs::exists(machine.HostPath(kDistribution))) << "nothing built";
}

}  // namespace
