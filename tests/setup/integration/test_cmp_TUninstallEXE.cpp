// The uninstaller component: the Add/Remove Programs entry with its values
// in order, file values only for files installed in this run, trimmed
// product names; and the Start-menu link to the uninstaller.

#include <gtest/gtest.h>

#include "integration/cmp_TInstallShellLink.h"
#include "integration/cmp_TUninstallEXE.h"
#include "integration/routines_RegisterIntegration.h"
#include "objects/cmp_TInstallContainer_directory.h"
#include "paths/cmp_TPathSpecifier_standard.h"
#include "support_install_tree.h"
#include "test_support/fresh_machine.h"
#include "win32/registry/registry_file.h"
#include "win32/shell/shell_link.h"

namespace {

// Ends in a backslash so that a product name can be appended; kept with its leading backslash,
// which RegDeleteKey needs removed.
const std::string kUninstallKeys = "\\Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\";

// An install file whose install only marks it installed (the test double
// of a file taken from an archive).
template <class File>
class InstalledFileDouble : public File {
public:
    using File::File;
    // Install still marks the file as installed but copies nothing.
    void InstallObjects() override {}
};

// Returns "<missing>" when the key cannot be exported, so a test can show that a key is absent
// without catching the exception.
std::string Exported(const std::string& key) {
    try {
        return win32::ExportRegistry(win32::CurrentRegistryStore(), "HKEY_LOCAL_MACHINE" + key, win32::RegistryFileFormat::Regedit4);
    } catch (const win32::RegistryFileError&) {
        return "<missing>";
    }
}

// The install has no destination base, so its DestDir is the full path; the uninstaller sits in
// its \Uninstall folder, and extendedInformation points at this test's extra.
class UninstallEXETest : public ::testing::Test {
protected:
    UninstallEXETest() {
        RegisterTestClasses();
        RegisterIntegrationClasses();
        install = new TTestInstall(&form);
        install->SetDestDirType(nullptr);
        install->SetDestDir("C:\\Program Files\\Tamsel Technologies\\Quillery");
        install->extendedInformation = &extra;
        miscellaneous = new TInstallDirectory(&form);
        miscellaneous->SetContainer(install);
        miscellaneous->SetDestDir("\\Uninstall");
        uninstaller = new InstalledFileDouble<TUninstallEXE>(&form);
        uninstaller->SetName("IFifUninstallEXE_");
        uninstaller->SetFileName("uninstall.exe");
        uninstaller->SetContainer(miscellaneous);
        uninstaller->SetDestName("uninstall.exe");
    }
    // A file of the installation, installed in this run or not.
    TCustomInstallFile* File(const char* name, bool installed) {
        auto* file = new InstalledFileDouble<TInstallFile>(&form);
        file->SetFileName(name);
        file->SetContainer(miscellaneous);
        file->SetDestName(name);
        file->SetInclude(installed);
        file->SetUninstallEnabled(false);  // the files' own records are not under test here
        file->Install();
        return file;
    }

    testsupport::FreshMachine machine{"XP"};
    TSetupForm form{nullptr};
    TControlPanelExtensionInformation extra;
    TTestInstall* install;
    TInstallDirectory* miscellaneous;
    TUninstallEXE* uninstaller;
};

TEST_F(UninstallEXETest, EveryValueInItsOrder) {
    // Net is on by default.
    EXPECT_TRUE(uninstaller->Net());
    extra.DisplayIcon = File("Quillery.exe", true);
    extra.ReadMe = File("ReadMe.txt", true);
    extra.HelpLink = "http://www.example.com/help";
    extra.HelpTelephone = "555 0100";
    extra.URLInfoAbout = "http://www.example.com/";
    extra.ProductID = "Q-1";
    extra.URLUpdateInfo = "http://www.example.com/update";
    extra.Comments = "Help authoring";
    extra.Contact = "Ann";
    install->registrationCompany = "Readers Ltd";
    install->registrationOwner = "Ann Reader";
    uninstaller->Install();
    // The Uninstall folder as the export writes it, with backslashes doubled.
    const std::string folder = "C:\\\\Program Files\\\\Tamsel Technologies\\\\Quillery\\\\Uninstall\\\\";
    // The product key holds the values in a fixed order, the uninstall string being the
    // uninstaller's path, a space, then the product name, and its Files list records the
    // uninstaller itself.
    EXPECT_EQ(Exported(kUninstallKeys + "Quillery"),
              "REGEDIT4\r\n\r\n"
              "[HKEY_LOCAL_MACHINE\\SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\Quillery]\r\n"
              "\"DisplayName\"=\"Quillery\"\r\n"
              "\"UninstallString\"=\"" + folder + "uninstall.exe Quillery\"\r\n"
              "\"Comments\"=\"Help authoring\"\r\n"
              "\"Contact\"=\"Ann\"\r\n"
              "\"DisplayIcon\"=\"" + folder + "Quillery.exe\"\r\n"
              "\"DisplayVersion\"=\"1.0.0.23\"\r\n"
              "\"HelpLink\"=\"http://www.example.com/help\"\r\n"
              "\"HelpTelephone\"=\"555 0100\"\r\n"
              "\"Publisher\"=\"Tamsel Technologies\"\r\n"
              "\"ProductID\"=\"Q-1\"\r\n"
              "\"Readme\"=\"" + folder + "ReadMe.txt\"\r\n"
              "\"URLInfoAbout\"=\"http://www.example.com/\"\r\n"
              "\"URLUpdateInfo\"=\"http://www.example.com/update\"\r\n"
              "\"RegCompany\"=\"Readers Ltd\"\r\n"
              "\"RegOwner\"=\"Ann Reader\"\r\n\r\n"
              "[HKEY_LOCAL_MACHINE\\SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\Quillery\\Files]\r\n"
              "\"File1\"=\"" + folder + "uninstall.exe\"\r\n"
              "\"Entries\"=\"1\"\r\n\r\n");
}

// In the first case the product "Quillery " keeps its trailing space in the key, but the display
// name and the uninstall argument are trimmed; the icon was not installed, so DisplayIcon is left
// out.
TEST_F(UninstallEXETest, EmptyValuesAndFilesNotInstalledAreLeftOut) {
    struct Case {
        const char* product;
        const char* version;
        bool iconInstalled;
        const char* key;
        const char* values;
    };
    const std::string command = "\"UninstallString\"=\"C:\\\\Program Files\\\\Tamsel Technologies\\\\Quillery\\\\Uninstall\\\\uninstall.exe ";
    // In the second case an empty product writes straight into the Uninstall key; an empty version
    // leaves DisplayVersion out, and an empty company always leaves Publisher out.
    for (const Case& c : {Case{"Quillery ", "1.0.0.23", false, "Quillery ",
                               "\"DisplayName\"=\"Quillery\"\r\n$Quillery\"\r\n\"DisplayVersion\"=\"1.0.0.23\"\r\n"},
                          Case{"", "", true, "",
                               "\"DisplayName\"=\"\"\r\n$\"\r\n\"DisplayIcon\"=\"C:\\\\Program Files\\\\Tamsel Technologies"
                               "\\\\Quillery\\\\Uninstall\\\\Quillery.exe\"\r\n"}}) {
        SCOPED_TRACE(c.product);
        install->productName = c.product;
        install->version = c.version;
        install->companyName = "";
        extra.DisplayIcon = File(c.iconInstalled ? "Quillery.exe" : "Excluded.exe", c.iconInstalled);
        uninstaller->WriteUninstallInfo(kUninstallKeys + c.product);
        std::string values = c.values;
        // The $ in each expected text marks where the shared UninstallString prefix goes.
        values.replace(values.find('$'), 1, command);
        const std::string shownKey = "SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Uninstall" + std::string(*c.key ? "\\" : "") + c.key;
        const std::string text = Exported(kUninstallKeys + c.key);
        EXPECT_NE(text.find("[HKEY_LOCAL_MACHINE\\" + shownKey + "]\r\n" + values + "\r\n"), std::string::npos) << text;
        // Deletes the product key so that the next case starts clean; the empty product wrote into
        // the Uninstall key itself, which is left alone.
        if (*c.key) win32::RegDeleteKey(win32::HKEY_LOCAL_MACHINE, kUninstallKeys.substr(1) + c.key);
    }
    // With the install freed, writing the record throws and names the uninstaller.
    Free(install);
    try {
        uninstaller->WriteUninstallInfo(kUninstallKeys + "Quillery");
        FAIL() << "no exception";
    } catch (const IEUninstallEXE& e) {
        EXPECT_STREQ(e.what(),
                     "IFifUninstallEXE_ could not write information about the uninstall to the registry because there "
                     "was no TInstall component");
    }
}

// Makes three links into the sub-folder: to the uninstaller, to an installed file and to a file
// left out of this run; each name comes from the target file, with .lnk in place of its extension.
TEST_F(UninstallEXETest, LinksToFilesAndToTheUninstaller) {
    new TMainLinkGroup(&form);
    auto* sub = new TSubLinkGroup(&form);
    sub->Install();
    auto* toUninstaller = new TInstallSubLink(&form);
    toUninstaller->SetObjectLink(uninstaller);
    toUninstaller->SetParameters("/other");
    auto* toProgram = new TInstallSubLink(&form);
    toProgram->SetObjectLink(File("Quillery.exe", true));
    auto* toSkipped = new TInstallSubLink(&form);
    toSkipped->SetObjectLink(File("Skipped.exe", false));
    EXPECT_EQ(toUninstaller->LinkName(), "uninstall.lnk");
    EXPECT_EQ(toSkipped->LinkName(), "Skipped.lnk");

    uninstaller->Install();
    for (TInstallSubLink* link : {toUninstaller, toProgram, toSkipped}) link->Install();
    win32::ShellLink shortcut;
    ASSERT_EQ(shortcut.Load(toUninstaller->LinkFilePath(), 0), win32::S_OK);
    EXPECT_EQ(shortcut.Data().path, "C:\\Program Files\\Tamsel Technologies\\Quillery\\Uninstall\\uninstall.exe");
    // The link to the uninstaller takes the product name as its arguments in place of "/other".
    EXPECT_EQ(shortcut.Data().arguments, "Quillery") << "the product name, whatever Parameters held";
    ASSERT_EQ(shortcut.Load(toProgram->LinkFilePath(), 0), win32::S_OK);
    EXPECT_EQ(shortcut.Data().path, "C:\\Program Files\\Tamsel Technologies\\Quillery\\Uninstall\\Quillery.exe");
    EXPECT_NE(shortcut.Load(toSkipped->LinkFilePath(), 0), win32::S_OK) << "not installed in this run: no link";
    const std::string list = Exported(kUninstallKeys + "Quillery\\Files");
    std::string recorded = toSkipped->LinkFilePath();
    // Doubles each backslash to match the export text; the search resumes two characters on so
    // that it skips the copy just inserted: "C:\x" becomes "C:\\x".
    for (size_t at = recorded.find('\\'); at != std::string::npos; at = recorded.find('\\', at + 2)) recorded.insert(at, 1, '\\');
    EXPECT_NE(list.find("\"" + recorded + "\""), std::string::npos) << "still recorded: " << list;
}

}  // namespace
