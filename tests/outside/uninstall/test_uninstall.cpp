// uninstall.exe as a real process on machines prepared with the records an
// installation writes: what goes, what stays (shared files still used,
// values in keys it may not change), files in use gone after the restart,
// the question asked once, the report and the exit codes.

#include <gtest/gtest.h>

#include "test_support/program_process.h"
#include "test_support/fresh_machine.h"
#include "test_support/temp_dir.h"
#include "win32/attributes.h"
#include "win32/com/type_library.h"
#include "win32/delayed_moves.h"
#include "win32/directories.h"
#include "win32/file_contents.h"
#include "win32/file_operations.h"
#include "win32/files.h"
#include "win32/handles.h"
#include "win32/module.h"
#include "win32/process/boot.h"
#include "win32/process/processes.h"
#include "win32/registry/registry.h"
#include "win32/registry/registry_file.h"
#include "win32/shell/shell_folder_locations.h"
#include "win32/short_paths.h"

using namespace win32;

namespace {

// The installation folder that every test fills and expects the uninstaller to empty;
// kUninstallKey, under HKEY_LOCAL_MACHINE, is where the records live.
const char* const kProduct = "C:\\Program Files\\Tamsel Technologies\\Quillery";
const char* const kUninstallKey = "Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\Quillery";

// A path exists when the machine returns attributes for it, so this covers files and folders
// alike.
bool Exists(const std::string& path) { return GetFileAttributes(path) != INVALID_FILE_ATTRIBUTES; }

// Creates each parent folder in turn before writing. The search starts at index 3 to pass the
// backslash after the drive, so for C:\A\B\f it creates C:\A and then C:\A\B. CreateDirectory
// results are ignored because the folders may already exist.
void Put(const std::string& path, const std::string& bytes = "x") {
    const size_t slash = path.rfind('\\');
    std::string folder;
    for (size_t at = path.find('\\', 3); at != std::string::npos && at <= slash; at = path.find('\\', at + 1)) {
        folder = path.substr(0, at);
        CreateDirectory(folder, nullptr);
    }
    ASSERT_TRUE(WriteWholeFile(path, bytes)) << path;
}

// Stores a REG_SZ value, creating the key as needed; the size passed includes the terminating zero
// that data appends.
void SetString(HKEY root, const std::string& key, const std::string& name, const std::string& value) {
    HKEY opened = 0;
    ASSERT_EQ(RegCreateKeyEx(root, key, 0, "", 0, KEY_ALL_ACCESS, &opened, nullptr), ERROR_SUCCESS) << key;
    const std::string data = value + '\0';
    ASSERT_EQ(RegSetValueEx(opened, name, 0, REG_SZ, reinterpret_cast<const uint8_t*>(data.data()),
                            static_cast<uint32_t>(data.size())),
              ERROR_SUCCESS);
    RegCloseKey(opened);
}

// Stores a four-byte REG_DWORD taken from the host integer's bytes.
void SetNumber(HKEY root, const std::string& key, const std::string& name, uint32_t value) {
    HKEY opened = 0;
    ASSERT_EQ(RegCreateKeyEx(root, key, 0, "", 0, KEY_ALL_ACCESS, &opened, nullptr), ERROR_SUCCESS) << key;
    ASSERT_EQ(RegSetValueEx(opened, name, 0, REG_DWORD, reinterpret_cast<const uint8_t*>(&value), sizeof value),
              ERROR_SUCCESS);
    RegCloseKey(opened);
}

// Exports a key in REGEDIT4 form for exact comparison. A RegistryFileError, which the tests expect
// for a removed key, becomes <missing>.
std::string Exported(const std::string& key) {
    try {
        return ExportRegistry(CurrentRegistryStore(), key, RegistryFileFormat::Regedit4);
    } catch (const RegistryFileError&) {
        return "<missing>";
    }
}

// Starts a command line in the machine as Windows would and waits for it.
int RunInMachine(const std::string& commandLine) {
    // Returns -1 when the process cannot start; otherwise it waits for the end and returns the
    // exit code, closing both handles.
    PROCESS_INFORMATION process;
    if (!CreateProcess("", commandLine, nullptr, nullptr, false, NORMAL_PRIORITY_CLASS, nullptr, "", STARTUPINFO{}, process))
        return -1;
    WaitForSingleObject(process.hProcess, INFINITE);
    uint32_t exitCode = 0;
    GetExitCodeProcess(process.hProcess, &exitCode);
    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);
    return static_cast<int>(exitCode);
}

// Queries the size first, then the data; a missing key or value gives a marker text instead. A
// four-byte REG_DWORD becomes the decimal text of its first byte, so a count of 1 reads "1".
// String data is cut at the first zero, which drops the terminator.
std::string ReadValue(HKEY root, const std::string& key, const std::string& name) {
    HKEY opened = 0;
    if (RegOpenKeyEx(root, key, 0, KEY_READ, &opened) != ERROR_SUCCESS) return "<no key>";
    uint32_t type = 0, size = 0;
    std::string data;
    if (RegQueryValueEx(opened, name, nullptr, &type, nullptr, &size) == ERROR_SUCCESS) {
        data.resize(size);
        RegQueryValueEx(opened, name, nullptr, &type, reinterpret_cast<uint8_t*>(data.data()), &size);
    } else {
        data = "<no value>";
    }
    RegCloseKey(opened);
    if (type == REG_DWORD && data.size() == 4) return std::to_string(static_cast<unsigned char>(data[0]));
    return data.substr(0, data.find('\0'));
}

// A machine of a Windows version holding an installation of Quillery with
// its records, the way the setup program leaves it.
class InstalledMachine {
public:
    // The order matters: the real uninstaller bytes are written first, and Files only writes
    // placeholders for paths that do not exist yet, so the recorded uninstall.exe stays a working
    // program.
    explicit InstalledMachine(const char* version) : machine(version) {
        std::string programs;
        SHGetSpecialFolderPath(nullptr, programs, CSIDL_PROGRAMS, false);
        menu = programs + "\\Tamsel Technologies";
        const std::string kMenu = menu;
        const std::string uninstaller = std::string(kProduct) + "\\Uninstall\\uninstall.exe";
        Put(uninstaller, testsupport::ReadHostFile(UNINSTALL_PROGRAM));
        Files({std::string(kProduct) + "\\Quillery.exe", std::string(kProduct) + "\\Help\\QUILLERY HELP.HLP",
               std::string(kProduct) + "\\Help\\Quillery Help.cnt", std::string(kProduct) + "\\Tools\\hcrtf.exe",
               uninstaller, std::string(kMenu) + "\\Quillery\\Quillery.lnk",
               std::string(kMenu) + "\\Quillery\\uninstall.lnk"},
              "Files");
        // gone.txt is recorded and then deleted, so the uninstaller meets a recorded file that is
        // already gone.
        Files({std::string(kMenu) + "\\Quillery\\www.example.com.URL", std::string(kProduct) + "\\gone.txt",
               "C:\\WINDOWS\\system32\\qshared.dll", "C:\\WINDOWS\\system32\\qsingle.dll"},
              "Files1");
        DeleteFile(std::string(kProduct) + "\\gone.txt");
        // A sibling folder of the product holding a file that no record names; it must survive
        // both the uninstall and the restart.
        Put("C:\\Program Files\\Tamsel Technologies\\Other\\keep.txt");
        const std::string shared = "SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\SharedDLLs";
        // qshared is counted twice and recorded under its short name, qsingle once under its long
        // name. After uninstalling, the first keeps a count of 1 and its file, and the second
        // loses both.
        SetNumber(HKEY_LOCAL_MACHINE, shared, GetShortPathName("C:\\WINDOWS\\system32\\qshared.dll"), 2);
        SetNumber(HKEY_LOCAL_MACHINE, shared, "C:\\WINDOWS\\system32\\qsingle.dll", 1);
        // The .HLP registration points into the product's Help folder and goes; the .CNT one
        // points elsewhere and must stay.
        SetString(HKEY_LOCAL_MACHINE, "SOFTWARE\\Microsoft\\Windows\\Help", "QUILLERY HELP.HLP", std::string(kProduct) + "\\Help");
        SetString(HKEY_LOCAL_MACHINE, "SOFTWARE\\Microsoft\\Windows\\Help", "QUILLERY HELP.CNT", "C:\\Elsewhere");

        SetString(HKEY_CLASSES_ROOT, ".qpx", "", "QuilleryProject");
        SetString(HKEY_CLASSES_ROOT, "QuilleryProject\\shell\\open\\command", "",
                  "\"" + std::string(kProduct) + "\\Quillery.exe\" \"%1\"");
        SetString(HKEY_CLASSES_ROOT, "QuilleryProject\\DefaultIcon", "", std::string(kProduct) + "\\Quillery.exe,0");
        // Only Count is named in the record below, so UserSetting and the keys above it outlive
        // the uninstall.
        SetString(HKEY_LOCAL_MACHINE, "SOFTWARE\\Tamsel Technologies\\Quillery\\1.0.0.23", "Count", "1");
        SetString(HKEY_LOCAL_MACHINE, "SOFTWARE\\Tamsel Technologies\\Quillery\\1.0.0.23", "UserSetting", "kept");
        // Each Record names a key and the values to remove from it; an empty name stands for the
        // key's default value.
        Record(0, "\\.qpx", {""});
        Record(0, "\\QuilleryProject\\shell\\open\\command", {""});
        Record(0, "\\QuilleryProject\\DefaultIcon", {""});
        Record(4, "\\SOFTWARE\\Tamsel Technologies\\Quillery\\1.0.0.23", {"Count"});

        // UninstallString is how the tests start the uninstaller, with the product name as its
        // argument.
        SetString(HKEY_LOCAL_MACHINE, kUninstallKey, "DisplayName", "Quillery");
        SetString(HKEY_LOCAL_MACHINE, kUninstallKey, "UninstallString", uninstaller + " Quillery");
    }

    // Writes one list under the uninstall key: File1 to FileN in the given order and Entries set
    // to N. A placeholder file is created for each path that does not exist yet.
    void Files(const std::vector<std::string>& paths, const std::string& list) {
        const std::string key = std::string(kUninstallKey) + "\\" + list;
        for (size_t i = 0; i < paths.size(); ++i) {
            if (!Exists(paths[i])) Put(paths[i]);
            SetString(HKEY_LOCAL_MACHINE, key, "File" + std::to_string(i + 1), paths[i]);
        }
        SetString(HKEY_LOCAL_MACHINE, key, "Entries", std::to_string(paths.size()));
    }

    // Adds record RegistryKeyN, with N counting from 1 across calls, and rewrites Entries to the
    // new total each time. Every value to remove is listed under the record's Entries subkey.
    void Record(int root, const std::string& key, const std::vector<std::string>& values) {
        ++records_;
        const std::string list = std::string(kUninstallKey) + "\\RegistryKeys";
        const std::string record = list + "\\RegistryKey" + std::to_string(records_);
        SetString(HKEY_LOCAL_MACHINE, list, "Entries", std::to_string(records_));
        SetString(HKEY_LOCAL_MACHINE, record, "Key", key);
        SetNumber(HKEY_LOCAL_MACHINE, record, "Root", static_cast<uint32_t>(root));
        for (const std::string& value : values) SetString(HKEY_LOCAL_MACHINE, record + "\\Entries", value, "recorded");
    }

    std::string UninstallString() { return ReadValue(HKEY_LOCAL_MACHINE, kUninstallKey, "UninstallString"); }

    testsupport::FreshMachine machine;
    std::string menu;  // the product's Start-menu folder
    // Number of Record calls so far, which numbers the next record.
    int records_ = 0;
};

// The InstalledMachine base is built before the test body runs, so every test starts with the
// installation already in place on an XP machine.
class UninstallTest : public ::testing::Test, protected InstalledMachine {
protected:
    UninstallTest() : InstalledMachine("XP") {}
};

// The same installation on each Windows version given by the instantiation below.
class UninstallOnFamilies : public ::testing::TestWithParam<const char*>, protected InstalledMachine {
protected:
    UninstallOnFamilies() : InstalledMachine(GetParam()) {}
};

TEST_P(UninstallOnFamilies, RemovesEverythingRecordedThroughItsUninstallString) {
    // A file held open by another program goes at the restart.
    const HANDLE held = CreateFile(std::string(kProduct) + "\\Tools\\hcrtf.exe", GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr);
    ASSERT_NE(held, INVALID_HANDLE_VALUE);
    // Exit code 0 even though some files wait for the restart.
    EXPECT_EQ(RunInMachine(UninstallString() + " /Q"), 0);
    CloseHandle(held);

    for (const char* gone : {".qpx", "QuilleryProject"}) EXPECT_EQ(Exported(std::string("HKEY_CLASSES_ROOT\\") + gone), "<missing>");
    EXPECT_EQ(Exported(std::string("HKEY_LOCAL_MACHINE\\") + kUninstallKey), "<missing>");
    // Only Count was recorded, so the version key keeps UserSetting and its parent keys stay.
    EXPECT_EQ(Exported("HKEY_LOCAL_MACHINE\\SOFTWARE\\Tamsel Technologies"),
              "REGEDIT4\r\n\r\n[HKEY_LOCAL_MACHINE\\SOFTWARE\\Tamsel Technologies]\r\n\r\n"
              "[HKEY_LOCAL_MACHINE\\SOFTWARE\\Tamsel Technologies\\Quillery]\r\n\r\n"
              "[HKEY_LOCAL_MACHINE\\SOFTWARE\\Tamsel Technologies\\Quillery\\1.0.0.23]\r\n\"UserSetting\"=\"kept\"\r\n\r\n");
    const std::string shared = "SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\SharedDLLs";
    EXPECT_EQ(ReadValue(HKEY_LOCAL_MACHINE, shared, GetShortPathName("C:\\WINDOWS\\system32\\qshared.dll")), "1");
    EXPECT_EQ(ReadValue(HKEY_LOCAL_MACHINE, shared, "C:\\WINDOWS\\system32\\qsingle.dll"), "<no value>");
    EXPECT_TRUE(Exists("C:\\WINDOWS\\system32\\qshared.dll")) << "still used by another program";
    EXPECT_FALSE(Exists("C:\\WINDOWS\\system32\\qsingle.dll"));
    EXPECT_EQ(ReadValue(HKEY_LOCAL_MACHINE, "SOFTWARE\\Microsoft\\Windows\\Help", "QUILLERY HELP.HLP"), "<no value>");
    EXPECT_EQ(ReadValue(HKEY_LOCAL_MACHINE, "SOFTWARE\\Microsoft\\Windows\\Help", "QUILLERY HELP.CNT"), "C:\\Elsewhere")
        << "another folder's help file keeps its registration";
    // The product's Start-menu folder goes once its recorded links are removed.
    EXPECT_FALSE(Exists(menu)) << "the emptied Start-menu folders go";
    EXPECT_FALSE(Exists(std::string(kProduct) + "\\Quillery.exe"));
    EXPECT_FALSE(Exists(std::string(kProduct) + "\\Help"));
    EXPECT_TRUE(Exists("C:\\Program Files\\Tamsel Technologies\\Other\\keep.txt"));

    // In use, and the running uninstaller itself: at the restart, with
    // their folders.
    EXPECT_TRUE(Exists(std::string(kProduct) + "\\Tools\\hcrtf.exe"));
    // What could not go now is queued as pending moves. The order is only checked on XP: the held
    // file, the running uninstaller, then their folders from the deepest up to the product folder.
    std::vector<std::string> deletions;
    for (const PendingMove& move : PendingFileRenameOperations()) deletions.push_back(move.source);
    if (std::string(GetParam()) == "XP") {
        EXPECT_EQ(deletions, (std::vector<std::string>{std::string(kProduct) + "\\Tools\\hcrtf.exe",
                                                   std::string(kProduct) + "\\Uninstall\\uninstall.exe",
                                                   std::string(kProduct) + "\\Uninstall", std::string(kProduct) + "\\Tools",
                                                   std::string(kProduct)}));
    }

    // The uninstaller writes its report to the temporary folder. value_or turns a missing log into
    // text that fails every find below.
    const std::string log = ReadWholeFile(GetTempPath() + "Quillery uninstall.log").value_or("<no log>");
    EXPECT_NE(log.find("Removed at the next restart: " + std::string(kProduct) + "\\Tools\\hcrtf.exe\r\n"), std::string::npos) << log;
    EXPECT_NE(log.find("Already gone: " + std::string(kProduct) + "\\gone.txt\r\n"), std::string::npos) << log;
    EXPECT_NE(log.find("Quillery was removed; some files go when Windows restarts.\r\n"), std::string::npos) << log;

    // The restart takes the rest.
    const BootReport boot = BootMachine();
    EXPECT_TRUE(boot.AllSucceeded()) << boot.Text();
    EXPECT_FALSE(Exists(kProduct));
    EXPECT_TRUE(Exists("C:\\Program Files\\Tamsel Technologies\\Other\\keep.txt"));
}

INSTANTIATE_TEST_SUITE_P(Families, UninstallOnFamilies, ::testing::Values("98", "XP"));

TEST_F(UninstallTest, ReportsWhatStayedAndAsksFirst) {
    // Makes .qpx read-only, so removing its default value is refused and one item stays.
    ASSERT_EQ(RegistrySetKeyReadOnly(HKEY_CLASSES_ROOT, ".qpx", true), ERROR_SUCCESS);
    const std::string program = UNINSTALL_PROGRAM;
    // The uninstaller runs on the host here and finds the machine through QUILLERY_MACHINE, so its
    // question can be answered on standard input.
    const std::string env = "QUILLERY_MACHINE=" + testsupport::ShellWord(machine.Folder().string()) + " ";

    // Answering n exits with 3 and removes nothing.
    const auto declined = testsupport::RunProgramProcess("echo n | " + env + testsupport::ShellWord(program) + " Quillery");
    EXPECT_EQ(declined.exitCode, 3) << declined.err;
    EXPECT_EQ(declined.out, "Remove Quillery and all of its components? (y/n) Nothing was removed.\n");
    EXPECT_TRUE(Exists(std::string(kProduct) + "\\Quillery.exe"));

    // Answering y removes the rest but exits with 1, reporting the one item it could not remove;
    // the value stays.
    const auto agreed = testsupport::RunProgramProcess("echo y | " + env + testsupport::ShellWord(program) + " Quillery");
    EXPECT_EQ(agreed.exitCode, 1) << agreed.err;
    EXPECT_NE(agreed.out.find("Could not remove HKEY_CLASSES_ROOT\\.qpx (default value): Access is denied.\n"), std::string::npos)
        << agreed.out;
    EXPECT_NE(agreed.out.find("1 item(s) of Quillery could not be removed; they are listed above.\n"), std::string::npos)
        << agreed.out;
    EXPECT_FALSE(Exists(std::string(kProduct) + "\\Quillery.exe"));
    EXPECT_EQ(ReadValue(HKEY_CLASSES_ROOT, ".qpx", ""), "QuilleryProject");

    // The run before removed the records, so the uninstaller finds no installation and exits with
    // 2.
    const auto again = testsupport::RunProgramProcess(env + testsupport::ShellWord(program) + " /q Quillery");
    EXPECT_EQ(again.exitCode, 2);
    EXPECT_EQ(again.err, "uninstall: Quillery is not installed on this machine (it has no uninstall information)\n");
}

// The key of a product named with a trailing blank keeps the blank; the
// command line does not.
TEST_F(UninstallTest, FindsTheKeyOfAProductNameWithATrailingBlank) {
    // The key name keeps its trailing blank, while the command line passes the name as two words
    // without it. The uninstaller must still find this key and not the main product's.
    const std::string key = "Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\Quillery Pro ";
    const std::string file = "C:\\Program Files\\Quillery Pro\\pro.exe";
    Put(file);
    SetString(HKEY_LOCAL_MACHINE, key + "\\Files", "File1", file);
    SetString(HKEY_LOCAL_MACHINE, key + "\\Files", "Entries", "1");
    SetString(HKEY_LOCAL_MACHINE, key, "DisplayName", "Quillery Pro");
    EXPECT_EQ(RunInMachine(std::string(kProduct) + "\\Uninstall\\uninstall.exe Quillery Pro /Q"), 0);
    EXPECT_FALSE(Exists(file));
    EXPECT_EQ(Exported("HKEY_LOCAL_MACHINE\\" + key), "<missing>");
    // Only the named product is removed; the main installation's records remain.
    EXPECT_NE(Exported(std::string("HKEY_LOCAL_MACHINE\\") + kUninstallKey), "<missing>") << "another product stays";
}

TEST_F(UninstallTest, ActiveXFilesUnregisterBeforeTheyGo) {
    const std::string control = "C:\\WINDOWS\\system32\\qcontrol.ocx";
    const std::string server = std::string(kProduct) + "\\qserver.exe";
    const std::string library = std::string(kProduct) + "\\qtypes.tlb";
    // Fixture files are copied in so that each one can really register itself.
    Put(control, testsupport::ReadHostFile(ACTIVEX_CONTROL_FIXTURE));
    Put(server, testsupport::ReadHostFile(ACTIVEX_SERVER_FIXTURE));
    Put(library, testsupport::ReadHostFile(TYPE_LIBRARY_FIXTURE));
    // Registered as the setup program registers them.
    const HMODULE module = LoadLibrary(control);
    ASSERT_NE(module, nullptr);
    ASSERT_EQ(reinterpret_cast<int32_t (*)()>(GetProcAddress(module, "DllRegisterServer"))(), 0);
    FreeLibrary(module);
    ASSERT_EQ(RunInMachine("\"" + server + "\" /REGSERVER"), 0);
    TypeLibrary types;
    ASSERT_EQ(LoadTypeLib(library, types), S_OK);
    ASSERT_EQ(RegisterTypeLib(types, library, std::string(kProduct)), S_OK);
    // Key of the type library, built from the loaded library's GUID; it must exist before the
    // uninstall for the later check to mean anything.
    const std::string typeLibKey = "HKEY_CLASSES_ROOT\\TypeLib\\" + GuidToString(types.attributes.guid);
    ASSERT_NE(Exported(typeLibKey), "<missing>");
    const std::string list = std::string(kUninstallKey) + "\\ActiveX";
    // Each ActiveX entry is a path followed by a semicolon and a number, which differs for the
    // control, the server and the type library.
    SetString(HKEY_LOCAL_MACHINE, list, "File1", control + ";0");
    SetString(HKEY_LOCAL_MACHINE, list, "File2", server + ";1");
    SetString(HKEY_LOCAL_MACHINE, list, "File3", library + ";2");
    SetString(HKEY_LOCAL_MACHINE, list, "Entries", "3");

    EXPECT_EQ(RunInMachine(UninstallString() + " /Q"), 0);
    // The class and program-ID keys checked here, the type library key and all three files must be
    // gone.
    for (const char* key : {"CLSID\\{7C2F3B41-9D5E-4F80-AB32-4D6E8FA02B3C}", "QuilleryTest.Control",
                            "CLSID\\{9E4A5C52-AE6F-4091-BC43-5E7F90B13C4D}"})
        EXPECT_EQ(Exported(std::string("HKEY_CLASSES_ROOT\\") + key), "<missing>") << key;
    EXPECT_EQ(Exported(typeLibKey), "<missing>");
    for (const std::string& file : {control, server, library}) EXPECT_FALSE(Exists(file)) << file;
}

// A library that cannot be loaded cannot unregister itself: it stays, and
// is reported.
TEST_F(UninstallTest, ALibraryThatCannotBeLoadedStays) {
    const std::string control = "C:\\WINDOWS\\system32\\qbroken.ocx";
    // Content that is not a library, so it cannot be loaded to call its unregister function.
    Put(control, "not a library");
    const std::string list = std::string(kUninstallKey) + "\\ActiveX";
    SetString(HKEY_LOCAL_MACHINE, list, "File1", control + ";0");
    SetString(HKEY_LOCAL_MACHINE, list, "Entries", "1");
    // Exit code 1 reports that an item stayed; the file is left in place and the log gives the
    // reason.
    EXPECT_EQ(RunInMachine(UninstallString() + " /Q"), 1);
    EXPECT_TRUE(Exists(control));
    const std::string log = ReadWholeFile(GetTempPath() + "Quillery uninstall.log").value_or("<no log>");
    EXPECT_NE(log.find("Could not remove " + control + ": could not be loaded to unregister it: "), std::string::npos) << log;
}

}  // namespace
