// Start-menu folders and links: a declared set like the product's creates
// its folders, .LNK files (read back by lnkinfo and by the shell link
// object) and internet shortcut, and records every link; construction and
// container rules, link-name rules, COM errors.

#include <gtest/gtest.h>

#include <functional>

#include "integration/cmp_TInstallShellLink.h"
#include "integration/routines_RegisterIntegration.h"
#include "objects/cmp_TInstallContainer_directory.h"
#include "paths/routines_Registry.h"
#include "paths/cmp_TPathSpecifier_standard.h"
#include "support_install_tree.h"
#include "support_integration.h"
#include "test_support/fresh_machine.h"
#include "test_support/lnk_info.h"
#include "vcl/classes/form_reader.h"
#include "vcl/files/file_routines.h"
#include "win32/attributes.h"
#include "win32/file_contents.h"
#include "win32/machine.h"
#include "win32/shell/shell_link.h"

namespace {

// The Start-menu Programs folder of the XP machine's user; the 98 machine in LinkRulesTest uses
// C:\WINDOWS\Start Menu\Programs instead.
const char* const kPrograms = "C:\\Documents and Settings\\User\\Start Menu\\Programs";
const char* const kUninstallKey = "\\Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\Quillery";

// Anything whose attributes can be read counts, whether a file or a folder.
bool Exists(const std::string& path) { return win32::GetFileAttributes(path) != win32::INVALID_FILE_ATTRIBUTES; }

// Reads the Files list: the Entries count, with a missing list counting as "0", then File1 to
// FileN; a count that is not a number makes std::stoi throw.
std::vector<std::string> RecordedFiles() {
    std::vector<std::string> files;
    const std::string list = std::string(kUninstallKey) + "\\Files";
    const int count = std::stoi(ReadRegistryString(hkLocalMachine, list, "Entries", "0"));
    for (int i = 1; i <= count; ++i) files.push_back(ReadRegistryString(hkLocalMachine, list, "File" + std::to_string(i), ""));
    return files;
}

// Builds the folders and links declared in link_tree.txt onto a fresh XP machine; the classes are
// registered before the declaration is read.
class DeclaredLinksTest : public ::testing::Test {
protected:
    DeclaredLinksTest() {
        RegisterTestClasses();
        RegisterIntegrationClasses();
        ReadFormDeclaration(&form, Fixture("link_tree.txt"));
    }

    testsupport::FreshMachine machine{"XP"};
    TSetupForm form{nullptr};
};

TEST_F(DeclaredLinksTest, FoldersLinksAndShortcutAreCreatedAndRecorded) {
    const std::string folder = std::string(kPrograms) + "\\Tamsel Technologies\\Quillery";
    // The recorder is attached to MainFolder to collect its notification codes: the first must be
    // hmBeforeProcess, and hmBeforeLinkFolder must come somewhere after it.
    auto* recorder = new TRecorder(&form);
    recorder->SetContainer(Named<TMainLinkGroup>(form, "MainFolder"));
    Named<TMainLinkGroup>(form, "MainFolder")->Install();
    Named<TSubLinkGroup>(form, "SubLinkGroup")->Install();
    EXPECT_EQ(recorder->codes.front(), hmBeforeProcess);
    EXPECT_NE(std::find(recorder->codes.begin(), recorder->codes.end(), hmBeforeLinkFolder), recorder->codes.end());
    EXPECT_TRUE(Exists(folder));
    // The four links are installed in this order, which is the order the Files list records them
    // in.
    for (const char* name : {"lnkFolder", "lnkNotes", "lnkWeb", "lnkHelp"}) Named<TInstallSubLink>(form, name)->Install();

    // The notes link: target after its specifier, arguments expanded, the
    // hot key as given, the working folder the target's.
    win32::ShellLink notes;
    ASSERT_EQ(notes.Load(folder + "\\Notes.lnk", 0), win32::S_OK);
    EXPECT_EQ(notes.Data().path, "C:\\Program Files\\Quillery\\Tools\\notes.exe");
    EXPECT_EQ(notes.Data().arguments, "\"C:\\Program Files\\Quillery\\notes.txt\" 100% ");
    EXPECT_EQ(notes.Data().workingDirectory, "C:\\Program Files\\Quillery\\Tools");
    EXPECT_EQ(notes.Data().hotkey, 1604);
    EXPECT_EQ(notes.Data().description, "");
    // The lnkinfo tool reads the file on the host's side of the machine; SCOPED_TRACE prints the
    // whole report with any failure below.
    const std::string report = testsupport::LnkInfo(machine.HostPath(folder + "\\Notes.lnk"));
    SCOPED_TRACE(report);
    EXPECT_NE(report.find("Local path\t\t\t: C:\\Program Files\\Quillery\\Tools\\notes.exe"), std::string::npos);
    EXPECT_NE(report.find("Command line arguments\t\t: \"C:\\Program Files\\Quillery\\notes.txt\" 100% "), std::string::npos);
    EXPECT_NE(report.find("Working directory\t\t: C:\\Program Files\\Quillery\\Tools"), std::string::npos);

    // The folder link targets the linked group's folder.
    win32::ShellLink toFolder;
    ASSERT_EQ(toFolder.Load(folder + "\\Quillery folder.lnk", 0), win32::S_OK);
    EXPECT_EQ(toFolder.Data().path, folder);

    EXPECT_EQ(win32::ReadWholeFile(folder + "\\www.example.com_quillery.URL"),
              "[InternetShortcut]\r\nURL=HTTP://www.example.com/quillery\r\n");
    // lnkHelp gets no file but is still recorded, last, in the list below.
    EXPECT_FALSE(Exists(folder + "\\Help.lnk")) << "its directory was not installed in this run";
    EXPECT_EQ(RecordedFiles(), (std::vector<std::string>{folder + "\\Quillery folder.lnk", folder + "\\Notes.lnk",
                                                         folder + "\\www.example.com_quillery.URL", folder + "\\Help.lnk"}));
}

// A count that is not a number makes the writers start the next list, Files1, and number its
// entries from 1.
TEST_F(DeclaredLinksTest, ABadFileCountMovesTheRecordToTheNextList) {
    WriteRegistryString(hkLocalMachine, std::string(kUninstallKey) + "\\Files", "Entries", "many");
    auto* notes = Named<TInstallSubLink>(form, "lnkNotes");
    auto* web = Named<TInstallSubLink>(form, "lnkWeb");
    notes->WriteUninstallInfo(kUninstallKey);
    web->WriteUninstallInfo(kUninstallKey);
    // Writing the same link a second time adds nothing, so the count stays at 2.
    web->WriteUninstallInfo(kUninstallKey);  // recorded already: not again
    const std::string list = std::string(kUninstallKey) + "\\Files1";
    EXPECT_EQ(ReadRegistryString(hkLocalMachine, list, "Entries", ""), "2");
    EXPECT_EQ(ReadRegistryString(hkLocalMachine, list, "File1", ""), notes->LinkFilePath());
    EXPECT_EQ(ReadRegistryString(hkLocalMachine, list, "File2", ""), web->LinkFilePath());
}

// Freeing a link's target frees the link; freeing a sub-folder frees its links and empties
// SubLinkGroups(); freeing the main group clears MainLinkGroup() so that a new one can be made.
TEST_F(DeclaredLinksTest, DestroyedTargetsAndContainersTakeTheirLinksAlong) {
    Free(Named<TInstallDirectory>(form, "dirHelp"));
    EXPECT_EQ(form.FindComponent("lnkHelp"), nullptr);
    Free(Named<TSubLinkGroup>(form, "SubLinkGroup"));
    for (const char* name : {"lnkFolder", "lnkNotes", "lnkWeb"}) EXPECT_EQ(form.FindComponent(name), nullptr) << name;
    EXPECT_TRUE(SubLinkGroups().empty());
    Free(Named<TMainLinkGroup>(form, "MainFolder"));
    EXPECT_EQ(MainLinkGroup(), nullptr);
    // The new group is owned by the form and freed with it.
    EXPECT_NO_THROW(new TMainLinkGroup(&form)) << "a new main group may be made";
}

// ---- Made in code -------------------------------------------------------------

class LinkRulesTest : public ::testing::Test {
protected:
    LinkRulesTest() {
        RegisterTestClasses();
        RegisterIntegrationClasses();
    }
    // The main group must come first: a sub-folder cannot be made without one.
    void MakeFolders() {
        main = new TMainLinkGroup(&form);
        sub = new TSubLinkGroup(&form);
    }

    testsupport::FreshMachine machine{"98"};
    TSetupForm form{nullptr};
    TMainLinkGroup* main = nullptr;
    TSubLinkGroup* sub = nullptr;
};

// Returns what() of an exception of type E, or "<no exception>" when the action returns; other
// exception types pass through.
template <class E>
std::string MessageOf(const std::function<void()>& action) {
    try {
        action();
    } catch (const E& e) {
        return e.what();
    }
    return "<no exception>";
}

// Checks the order of construction: main group, then sub-folder, then link; only one main group
// may exist, and each component takes its container from the earlier ones.
TEST_F(LinkRulesTest, ConstructionAndContainerRules) {
    EXPECT_EQ(MessageOf<IEShellLinkGroup>([&] { new TSubLinkGroup(&form); }),
              "To create a TInstallMainLink you must first have a TMainLinkGroup component in your project");
    main = new TMainLinkGroup(&form);
    // With no install component the main folder's DestDir is its default name alone.
    EXPECT_EQ(main->DestDir(), "\\MainFolderName") << "no install component";
    EXPECT_EQ(MessageOf<IEInstallShellLink>([&] { new TInstallSubLink(&form); }),
              "To create a TInstallSubLink you must first have at least one TSubLinkGroup component in your project");
    EXPECT_EQ(MessageOf<IEShellLinkGroup>([&] { new TMainLinkGroup(&form); }),
              "You can only have one TMainLinkGroup component in your project");
    sub = new TSubLinkGroup(&form);
    EXPECT_EQ(sub->Container(), main);
    EXPECT_EQ(sub->DestDir(), "\\ASubGroup");
    // A second sub-folder does not take the new link: it goes to the first one.
    auto* second = new TSubLinkGroup(&form);
    auto* link = new TInstallSubLink(&form);
    EXPECT_EQ(link->Container(), sub) << "the first sub-folder";
    EXPECT_EQ(link->Method(), mtAutoDetect);
    // Making the link registers TpsObjectLink among the standard specifiers.
    EXPECT_NE(StandardPathSpecifiers().Find<TpsObjectLink>(), nullptr) << "the link made its specifier";
    EXPECT_EQ(MessageOf<IEInstallShellLink>([&] { second->SetContainer(sub); }),
              "The TMainLinkGroup component must be the Container for TInstallMainLink and TSubLinkGroup components");
    // Both refused containers leave the link in its sub-folder.
    EXPECT_EQ(MessageOf<IEInstallShellLink>([&] { link->SetContainer(main); }),
              "A TSubLinkGroup component must be the Container for TInstallSubLink components");
    EXPECT_EQ(link->Container(), sub);
    // The folders' bases are fixed.
    main->SetDestDirType(StandardPathSpecifiers().Find<TpsMainInstall>());
    sub->SetDestDirType(StandardPathSpecifiers().Find<TpsMainInstall>());
    EXPECT_NE(dynamic_cast<TpsProgramMenu*>(main->DestDirType()), nullptr);
    EXPECT_NE(dynamic_cast<TpsContainerDestDir*>(sub->DestDirType()), nullptr);
    EXPECT_EQ(sub->GetDestPath(), "C:\\WINDOWS\\Start Menu\\Programs\\MainFolderName\\ASubGroup");
}

// Each case makes a new link, applies its change and frees the link; for "a/b?.txt" after
// "old.LNK", / and ? become _ and .txt is replaced by the earlier .LNK, giving a_b_.LNK.
TEST_F(LinkRulesTest, LinkNamesFollowTheirRules) {
    MakeFolders();
    struct Case {
        const char* name;
        std::function<void(TInstallSubLink&)> change;
        const char* linkName;
    };
    const Case cases[] = {
        {"forbidden characters, extension of the previous name",
         [](TInstallSubLink& l) {
             l.SetLinkName("old.LNK");
             l.SetLinkName("a/b?.txt");
         },
         "a_b_.LNK"},
        {"no previous extension", [](TInstallSubLink& l) { l.SetLinkName("Quillery"); }, "Quillery.LNK"},
        {"previous extension kept",
         [](TInstallSubLink& l) {
             l.SetLinkName("x.url");
             l.SetLinkName("y.txt");
         },
         "y.url"},
        {".url kept with its characters replaced", [](TInstallSubLink& l) { l.SetLinkName("a|b<c>.url"); }, "a_b_c_.url"},
        {"backslash and colon stay", [](TInstallSubLink& l) { l.SetLinkName("Sub\\C:x.lnk"); }, "Sub\\C:x.lnk"},
        {"blank", [](TInstallSubLink& l) { l.SetLinkName("  "); }, "  "},
        {"address in any case",
         [](TInstallSubLink& l) { l.SetObjectLocation("Visit hTTp://www.example.com/quillery"); },
         "www.example.com_quillery.URL"},
        {"ftp address", [](TInstallSubLink& l) { l.SetObjectLocation("ftp://files.example.com/q.zip"); },
         "files.example.com_q.zip.URL"},
        {"file location, name \".lnk\" counts as blank",
         [](TInstallSubLink& l) {
             l.SetLinkName(" .LNK ");
             l.SetObjectLocation("C:\\Tools\\app.exe");
         },
         "app.LNK"},
        {"a named link keeps its name",
         [](TInstallSubLink& l) {
             l.SetLinkName("Mine.lnk");
             l.SetObjectLocation("http://www.example.com/");
         },
         "Mine.lnk"},
        {"object link: a directory's description",
         [this](TInstallSubLink& l) {
             auto* directory = new TInstallDirectory(&form);
             directory->SetDescription("Help files");
             l.SetObjectLink(directory);
         },
         "Help files.lnk"},
        {"object link: any other object's name", [this](TInstallSubLink& l) { l.SetObjectLink(sub); }, "SubLinkGroup1.lnk"},
    };
    // Renamed before the cases, so the object-link case builds its name from "SubLinkGroup1".
    sub->SetName("SubLinkGroup1");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto* link = new TInstallSubLink(&form);
        c.change(*link);
        EXPECT_EQ(link->LinkName(), c.linkName);
        Free(link);
    }
    // A ".URL" name drops the object link; nil clears the specifier too.
    auto* link = new TInstallSubLink(&form);
    link->SetObjectLink(sub);
    EXPECT_NE(dynamic_cast<TpsObjectLink*>(link->ObjectLocationType()), nullptr);
    link->SetObjectLocation("ignored");
    EXPECT_EQ(link->ObjectLocation(), "") << "cleared while psObjectLink is the base";
    link->SetLinkName("site.URL");
    EXPECT_EQ(link->ObjectLink(), nullptr);
    link->SetObjectLink(sub);
    link->SetObjectLink(nullptr);
    EXPECT_EQ(link->ObjectLocationType(), nullptr);
    // TpsObjectLink cannot be chosen by hand while there is no object link.
    EXPECT_THROW(link->SetObjectLocationType(StandardPathSpecifiers().Find<TpsObjectLink>()), IEPathSpecifier)
        << "psObjectLink needs an object link";
}

// Each install failure becomes an IEShellLinkInstall message naming the component: a blank name,
// then a target path of over 300 characters, which the shell link object refuses with its
// invalid-argument error and code.
TEST_F(LinkRulesTest, InstallFailuresNameTheLink) {
    MakeFolders();
    auto* link = new TInstallSubLink(&form);
    link->SetName("lnkBroken");
    EXPECT_EQ(MessageOf<IEInstallShellLink>([&] { link->Install(); }),
              "The LinkName is blank for lnkBroken and therefore could not be installed");
    link->SetLinkName("Long.lnk");
    link->SetObjectLocation("C:\\" + std::string(300, 'x') + ".exe");
    EXPECT_EQ(MessageOf<IEInstallShellLink>([&] { link->Install(); }),
              "The TCustomInstallShellLink lnkBroken name could not be installed. The following error was reported "
              "Indicates one or more arguments are invalid. Error code -2147024809");
    // An internet shortcut that cannot be written says why.
    auto* web = new TInstallSubLink(&form);
    web->SetName("lnkWeb");
    web->SetObjectLocation("http://www.example.com/");
    // Creating the folder first makes sure the failure comes from the read-only file in it, not
    // from a missing folder.
    ForceDirectories(web->GetDestPath());
    ASSERT_TRUE(win32::WriteWholeFile(web->LinkFilePath(), "[InternetShortcut]\r\n"));
    ASSERT_TRUE(win32::SetFileAttributes(web->LinkFilePath(), win32::FILE_ATTRIBUTE_READONLY));
    EXPECT_EQ(MessageOf<IEInstallShellLink>([&] { web->Install(); }),
              "The TCustomInstallShellLink lnkWeb name could not be installed. The following error was reported "
              "Access is denied.");
    // Other errors keep their own message.
    link->SetObjectLocation("C:\\app.exe");
    link->SetContainer(nullptr);
    link->SetParameters("%c");
    const std::string message = MessageOf<IEInstallShellLink>([&] { link->Install(); });
    EXPECT_EQ(message.rfind("The TCustomInstallShellLink lnkBroken name could not be installed. The following error was reported ", 0),
              0u)
        << message;
}

// Windows NT 3.51 has no shell link object: auto-detection makes no link,
// the interface method makes one all the same.
TEST(LinkMethods, AutoDetectMakesNoLinkOnNt351) {
    testsupport::TempDir dir("quillery-nt351");
    win32::MachineConfig config;
    config.version = *win32::WindowsVersionPreset("NT4");
    config.version.major = 3;
    config.version.minor = 51;
    auto previous = win32::SwapCurrentMachine(win32::Machine::Create(dir.path() / "machine", config));
    {
        RegisterTestClasses();
        RegisterIntegrationClasses();
        TSetupForm form(nullptr);
        new TMainLinkGroup(&form);
        new TSubLinkGroup(&form);
        // The same link is installed once with each method; only the interface method writes a
        // file, and both leave the link processed.
        for (TMethodType method : {mtAutoDetect, mtShellLinkInterface}) {
            auto* link = new TInstallSubLink(&form);
            link->SetObjectLocation("C:\\notes.exe");
            link->SetLinkName(method == mtAutoDetect ? "auto.lnk" : "interface.lnk");
            link->SetMethod(method);
            link->SetOS(OSSet{oswinNT351});  // the default set leaves NT 3.51 out altogether
            link->Install();
            EXPECT_EQ(Exists(link->LinkFilePath()), method == mtShellLinkInterface) << link->LinkFilePath();
            EXPECT_TRUE(link->Processed());
        }
    }
    win32::SwapCurrentMachine(std::move(previous));
}

}  // namespace
