/*
 * Checks how a machine folder is created, opened and refused. Create writes machine.ini and a
 * drive_c layout that depends on the version; Open reads the configuration back; OpenOrCreate
 * makes a missing folder. Folders holding other files, and corrupt machine.ini files, are refused
 * with MachineError and left exactly as they were. Most tests work in their own TempDir or
 * FreshMachine, and the environment test puts back the variables it changes. The last tests check
 * the configured version through the folder layout and GetVersionEx.
 */
#include <gtest/gtest.h>

#include <cstdlib>

#include "test_support/fresh_machine.h"
#include "test_support/temp_dir.h"
#include "win32/errors.h"
#include "win32/machine.h"
#include "win32/windows_version.h"

using namespace win32;
using testsupport::FreshMachine;
using testsupport::TempDir;

namespace fs = std::filesystem;

// The NT4 preset keeps profiles under WINNT\Profiles, so user Ann's Start Menu must appear there.
// Comparing the whole config proves that every field survives the round trip through machine.ini.
TEST(Machine, CreatedMachineReopensWithItsConfiguration) {
    TempDir dir;
    MachineConfig config;
    config.version = *WindowsVersionPreset("NT4");
    config.userName = "Ann";
    config.computerName = "DESK";
    Machine::Create(dir / "m", config);
    const auto opened = Machine::Open(dir / "m");
    EXPECT_EQ(opened->Config(), config);
    EXPECT_TRUE(fs::is_directory(dir / "m" / "drive_c" / "WINNT" / "Profiles" / "Ann" / "Start Menu"));
}

// A folder that exists but holds no machine is rejected by all three entry points. The checks at
// the end prove that none of them wrote a file or changed keep.txt.
TEST(Machine, RefusesFoldersThatAreNotMachinesWithoutTouchingThem) {
    TempDir dir;
    testsupport::WriteHostFile(dir / "stuff" / "keep.txt", "mine");
    EXPECT_THROW(Machine::Open(dir / "stuff"), MachineError);
    EXPECT_THROW(Machine::Create(dir / "stuff", MachineConfig{}), MachineError);
    EXPECT_THROW(Machine::OpenOrCreate(dir / "stuff"), MachineError);
    EXPECT_EQ(testsupport::ReadHostFile(dir / "stuff" / "keep.txt"), "mine");
    // Exactly one entry, keep.txt, means no machine.ini or drive_c was left behind.
    EXPECT_EQ(std::distance(fs::directory_iterator(dir / "stuff"), fs::directory_iterator()), 1);
}

// Each case writes a bad machine.ini over a freshly created one. OpenOrCreate must name the
// reason, and must neither recreate nor rewrite the file.
TEST(Machine, CorruptConfigurationIsAClearErrorAndStaysAsItWas) {
    struct Case {
        const char* text;
        const char* reason;
    };
    // The texts use CRLF line ends, as Create writes them. Each of the last two cases turns on one
    // entry: Platform=x, or the three-digit Language=407, where Create writes four hex digits such
    // as 0C0A.
    const Case cases[] = {
        {"[Machine]\r\nFormat=1\r\n", "has no Platform entry"},
        {"[Machine]\r\nFormat=7\r\n", "unknown format 7"},
        {"garbage", "unreadable line"},
        {"[Machine]\r\nFormat=1\r\nPlatform=x\r\nMajor=5\r\nMinor=1\r\nBuild=1\r\nServicePack=\r\n"
         "UserName=U\r\nComputerName=C\r\nCodePage=1252\r\n",
         "malformed Platform entry"},
        {"[Machine]\r\nFormat=1\r\nPlatform=2\r\nMajor=5\r\nMinor=1\r\nBuild=1\r\nServicePack=\r\n"
         "UserName=U\r\nComputerName=C\r\nCodePage=1252\r\nLanguage=407\r\n",
         "malformed Language entry \"407\""},
    };
    for (const Case& c : cases) {
        TempDir dir;
        Machine::Create(dir / "m", MachineConfig{});
        testsupport::WriteHostFile(dir / "m" / "machine.ini", c.text);
        try {
            // OpenOrCreate is the entry point that can create machines, so this checks that it
            // throws instead of replacing the unreadable file.
            Machine::OpenOrCreate(dir / "m");
            ADD_FAILURE() << "opened a machine with " << c.text;
        } catch (const MachineError& e) {
            // Only a substring is matched, so the message may carry more text around the reason.
            EXPECT_NE(std::string(e.what()).find(c.reason), std::string::npos) << e.what();
        }
        // The file must be byte-identical afterwards, CRLF line ends included.
        EXPECT_EQ(testsupport::ReadHostFile(dir / "m" / "machine.ini"), c.text);
    }
}

// Each name would become a profile folder under drive_c, so empty names, backslashes, colons and
// .. are refused. The final check shows that no failed Create left the m folder behind.
TEST(Machine, RefusesUserNamesThatAreNoFolderNames) {
    TempDir dir;
    for (const char* user : {"", "a\\b", "x:y", ".."}) {
        MachineConfig config;
        config.userName = user;
        EXPECT_THROW(Machine::Create(dir / "m", config), MachineError) << user;
    }
    EXPECT_FALSE(fs::exists(dir / "m"));
}

// Create stores languageId as four uppercase hex digits. A machine.ini with no Language entry at
// all opens with 0x0409, the English reading the test name states.
TEST(Machine, TheLanguageIsKeptAndOlderConfigurationsReadAsEnglish) {
    TempDir dir;
    MachineConfig config;
    config.languageId = 0x0c0a;
    Machine::Create(dir / "m", config);
    EXPECT_NE(testsupport::ReadHostFile(dir / "m" / "machine.ini").find("\r\nLanguage=0C0A\r\n"), std::string::npos);
    EXPECT_EQ(Machine::Open(dir / "m")->Config().languageId, 0x0c0a);
    // This text has every entry except Language, as an older configuration would.
    testsupport::WriteHostFile(dir / "m" / "machine.ini",
                               "[Machine]\r\nFormat=1\r\nPlatform=2\r\nMajor=5\r\nMinor=1\r\nBuild=2600\r\n"
                               "ServicePack=\r\nUserName=U\r\nComputerName=C\r\nCodePage=1252\r\n");
    EXPECT_EQ(Machine::Open(dir / "m")->Config().languageId, 0x0409);
}

// OpenOrCreate makes both missing levels, a and b. With no config given, it falls back to the XP
// preset and code page 1252.
TEST(Machine, MissingFolderIsCreatedOnFirstUse) {
    TempDir dir;
    const auto machine = Machine::OpenOrCreate(dir / "a" / "b");
    EXPECT_EQ(machine->Config().version, *WindowsVersionPreset("XP"));
    EXPECT_EQ(machine->Config().codePage, 1252u);
    EXPECT_TRUE(fs::exists(dir / "a" / "b" / "machine.ini"));
}

// The override variable wins outright. Without it, the folder is quillery/machine under
// XDG_DATA_HOME, so /data gives /data/quillery/machine. The environment is shared by every test in
// the process, so both variables are saved and restored.
TEST(Machine, DefaultFolderFollowsTheEnvironment) {
    const char* saved = std::getenv("QUILLERY_MACHINE");
    // getenv's pointer may be invalidated by a later setenv, so the value is copied into a string
    // now.
    const std::string keep = saved ? saved : "";
    setenv("QUILLERY_MACHINE", "/somewhere/m", 1);
    EXPECT_EQ(DefaultMachineFolder(), fs::path("/somewhere/m"));
    // Unset so that the second expectation sees only the XDG fallback.
    unsetenv("QUILLERY_MACHINE");
    const char* xdg = std::getenv("XDG_DATA_HOME");
    const std::string keepXdg = xdg ? xdg : "";
    setenv("XDG_DATA_HOME", "/data", 1);
    EXPECT_EQ(DefaultMachineFolder(), fs::path("/data/quillery/machine"));
    if (xdg) setenv("XDG_DATA_HOME", keepXdg.c_str(), 1); else unsetenv("XDG_DATA_HOME");
    // The override was already unset above, so only a value that existed before needs putting
    // back.
    if (saved) setenv("QUILLERY_MACHINE", keep.c_str(), 1);
}

// Each preset lays out drive_c differently. 95 and 98 keep user folders under C:\WINDOWS, NT4
// under C:\WINNT\Profiles with C:\TEMP, and 2000 and XP under Documents and Settings. HostPath
// gives the host folder to check.
TEST(Machine, LayoutOfEachVersion) {
    struct Case {
        const char* version;
        std::vector<const char*> folders;
    };
    const Case cases[] = {
        {"95", {"C:\\WINDOWS\\SYSTEM", "C:\\WINDOWS\\Start Menu\\Programs\\StartUp", "C:\\WINDOWS\\Desktop",
                "C:\\WINDOWS\\TEMP", "C:\\Program Files\\Common Files"}},
        {"98", {"C:\\WINDOWS\\FONTS", "C:\\WINDOWS\\SendTo", "C:\\WINDOWS\\Favorites", "C:\\WINDOWS\\Recent"}},
        {"NT4", {"C:\\WINNT\\system32", "C:\\WINNT\\Profiles\\User\\Start Menu\\Programs\\Startup",
                 "C:\\WINNT\\Profiles\\All Users\\Desktop", "C:\\TEMP"}},
        {"2000", {"C:\\WINNT\\system32", "C:\\Documents and Settings\\User\\Local Settings\\Temp",
                  "C:\\Documents and Settings\\All Users\\Start Menu\\Programs\\Startup"}},
        {"XP", {"C:\\WINDOWS\\system32", "C:\\WINDOWS\\Fonts", "C:\\Documents and Settings\\User\\Desktop",
                "C:\\Documents and Settings\\User\\Application Data\\Microsoft\\Internet Explorer\\Quick Launch"}},
    };
    for (const Case& c : cases) {
        FreshMachine machine(c.version);
        for (const char* folder : c.folders)
            EXPECT_TRUE(fs::is_directory(machine.HostPath(folder))) << c.version << " " << folder;
    }
}

// ME reports minor version 90. A name that is not a preset reports platform 2, version 6.0.
TEST(Machine, GetVersionExReportsTheConfiguredVersion) {
    struct Case {
        const char* version;
        uint32_t platform, major, minor;
    };
    for (const Case& c : {Case{"95", 1, 4, 0}, Case{"ME", 1, 4, 90}, Case{"NT4", 2, 4, 0}, Case{"2000", 2, 5, 0},
                          Case{"XP", 2, 5, 1}, Case{"unknown", 2, 6, 0}}) {
        FreshMachine machine(c.version);
        OSVERSIONINFO info;
        ASSERT_TRUE(GetVersionEx(info));
        EXPECT_EQ(info.dwPlatformId, c.platform) << c.version;
        EXPECT_EQ(info.dwMajorVersion, c.major) << c.version;
        EXPECT_EQ(info.dwMinorVersion, c.minor) << c.version;
    }
    FreshMachine machine;
    OSVERSIONINFO wrong;
    // Only dwOSVersionInfoSize is set. 20 is a size the call refuses, and it reports the refusal
    // through GetLastError.
    wrong.dwOSVersionInfoSize = 20;
    EXPECT_FALSE(GetVersionEx(wrong));
    EXPECT_EQ(GetLastError(), ERROR_INVALID_PARAMETER);
}
