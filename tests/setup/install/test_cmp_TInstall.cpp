// The install component itself: the command line, construction and its
// checks, the loading errors that end the program, the property rules, the
// theme picture, the presetup files and the web file list.

#include <gtest/gtest.h>

#include "install/cmp_TInstall_exceptions.h"
#include "install/routines_WebFileList.h"
#include "integration/cmp_TUninstallEXE.h"
#include "paths/cmp_TPathSpecifier_standard.h"
#include "support_install_host.h"
#include "test_support/machine_files.h"
#include "vcl/classes/form_reader.h"

namespace {

// One command line, with either the first argument the parser refuses or the switches and -s value
// it leaves set.
struct CommandLineCase {
    std::vector<std::string> arguments;
    std::string error;  // the bad argument, empty when the line is good
    TCommandLineSwitches switches;
    std::string source;  // the -s value
};

class CommandLine : public ::testing::TestWithParam<CommandLineCase> {};

TEST_P(CommandLine, SetsTheSwitchesOrNamesTheBadArgument) {
    const CommandLineCase& c = GetParam();
    // The fixture hands these arguments to the host, where ParseCommandLine reads them.
    SetupOnMachine setup("XP", c.arguments);
    TDataModuleDouble module(nullptr);
    TInstall install(&module);
    if (!c.error.empty()) {
        // A refused line throws an IException whose message names the offending argument and lists
        // the valid switches.
        try {
            install.ParseCommandLine();
            ADD_FAILURE() << "accepted";
        } catch (const IException& e) {
            EXPECT_EQ(e.Message(), "Invalid parameter <" + c.error +
                                       ">. Valid command line parameters are: -b (Build), -d (Debug), -f (Transfer "
                                       "to floppies), -e (Called by self-extractor), -r (After reboot)");
        }
        return;
    }
    install.ParseCommandLine();
    EXPECT_EQ(install.Switches(), c.switches);
    EXPECT_EQ(install.SwitchValue(clsSource), c.source);
}

// The first three lines are refused: a lone "-", an argument with no dash even after a good -s,
// and an unknown letter. *TODISK is accepted and sets nothing, and -s keeps embedded spaces. A
// repeated source switch keeps its last value, matching letters in either case. -b, -F, -d, -e, -r
// and -n each set one switch, and -e's file name leaves the source empty.
INSTANTIATE_TEST_SUITE_P(
    Cases, CommandLine,
    ::testing::Values(CommandLineCase{{"-"}, "-", {}, ""}, CommandLineCase{{"-sC:\\a", "x"}, "x", {}, ""},
                      CommandLineCase{{"-x"}, "-x", {}, ""}, CommandLineCase{{"*TODISK"}, "", {}, ""},
                      CommandLineCase{{"-sC:\\My Build"}, "", {clsSource}, "C:\\My Build"},
                      CommandLineCase{{"-sC:\\first", "-SC:\\second", "-c"}, "", {clsSource, clsCleanup}, "C:\\second"},
                      CommandLineCase{{"-b", "-F", "-d", "-esetup.exe", "-r", "-n"},
                                      "",
                                      {clsBuild, clsFloppy, clsDebug, clsSelfExtract, clsReboot, clsNewUnfinished},
                                      ""}));

TEST(Install, ConstructionRefusesASecondInstallAndAnOwnerThatIsNoForm) {
    SetupOnMachine setup("XP");
    TDataModuleDouble module(nullptr);
    TComponent plain(nullptr);
    try {
        // An owner that is neither a form nor a data module is refused.
        new TInstall(&plain);
        ADD_FAILURE() << "an owner that is no form";
    } catch (const IEInstall& e) {
        EXPECT_EQ(e.Message(), "The owner of the TInstall component must be a form or a data module");
    }
    auto* install = new TInstall(&module);
    // The new install becomes the one TheInstall returns, and a second is refused while it exists.
    EXPECT_EQ(TheInstall(), install);
    EXPECT_THROW(new TInstall(&module), IEInstall);
    EXPECT_EQ(install->DestDir(), "\\MyApplication");
    EXPECT_EQ(install->DestDirType(), StandardPathSpecifiers().Find<TpsProgramFiles>());
    EXPECT_EQ(install->ArchiveFileType(), StandardPathSpecifiers().Find<TpsMainArchiveFile>());
    EXPECT_EQ(install->InstallTypes(), TInstallTypeSet{itFull});
    EXPECT_EQ(install->Description(), "TInstall component");
    EXPECT_EQ(install->DialogThemeBitmap()->Width(), 117);
    EXPECT_EQ(install->DialogThemeBitmap()->Height(), 290);
    // The default theme bitmap's data starts with the BMP signature "BM".
    EXPECT_EQ(install->DialogThemeBitmap()->Bitmap().substr(0, 2), "BM");
    Free(install);
    // Freeing resets TheInstall, which allows a new install to be created.
    EXPECT_EQ(TheInstall(), nullptr);
    EXPECT_NO_THROW(Free(new TInstall(&module))) << "a new one once the first is gone";
}

// In each case the install parses the command line while the declaration loads. A bad line is
// shown as an exception, after which Terminate is requested with exit code 1. A -s followed only
// by spaces counts as missing.
TEST(Install, LoadingErrorsAreShownAndEndTheProgram) {
    const std::pair<std::vector<std::string>, std::string> cases[] = {
        {{"-d"},
         "You forgot to pass in the build directory. In Run | Parameters, follow this format: -d \"-sC:\\My Build\""},
        {{"-d", "-s  "},
         "You forgot to pass in the build directory. In Run | Parameters, follow this format: -d \"-sC:\\My Build\""},
        {{"-z"}, "Invalid parameter <-z>. Valid command line parameters are: -b (Build), -d (Debug), -f (Transfer to "
                 "floppies), -e (Called by self-extractor), -r (After reboot)"}};
    for (const auto& [arguments, message] : cases) {
        SetupOnMachine setup("XP", arguments);
        setup.Load("hidden_form.txt", false);
        EXPECT_EQ(setup.host.log, (std::vector<std::string>{"ShowException: " + message, "Terminate"}));
        EXPECT_EQ(setup.host.exitCode, 1);
    }
    // A data module without a main form cannot run automatically.
    SetupOnMachine setup("XP", {"-sC:\\dist"});
    TDataModuleDouble module(nullptr);
    // Reading a data module that holds an install, with no main form set, shows this message
    // first.
    ReadFormDeclaration(&module, "object Data: TDataModule\n  object Install1: TInstall\n  end\nend\n");
    ASSERT_FALSE(setup.host.log.empty());
    EXPECT_EQ(setup.host.log.front(),
              "ShowException: Application.MainForm is undefined and the TInstall is not on a form. Therefore, "
              "therefore the TInstall can't run the installation automatically");
}

TEST(Install, PropertyRulesApplyOnlyOutsideLoading) {
    SetupOnMachine setup("XP", {"-sC:\\dist"});
    setup.Load("install_tree.txt", false);
    TCustomInstall* install = setup.Install();
    // Outside a designer the distribute type cannot be changed at all.
    EXPECT_THROW(install->SetDistributeType(dtWeb), IEInstall) << "only in a designer";
    // In a designer the setter runs, but a web type still needs a net location first.
    install->SetDesigning(true);
    try {
        install->SetDistributeType(dtWeb);
        ADD_FAILURE() << "a net type without a location";
    } catch (const IEInstallNetLocNil& e) {
        EXPECT_EQ(e.Message(),
                  "Must assign a net location via the NetLocation property before you can set the distribute type");
    }
    install->SetDistributeType(dtTraditional);
    install->SetDesigning(false);

    // The archive is first pointed elsewhere; turning UseLoadingProgram on then resets it to the
    // standard main archive specifier with no file name. As a result the path returns to the -s
    // source with files.1.
    install->StoreArchiveSettings("C:\\elsewhere\\files.1", nullptr);
    install->SetUseLoadingProgram(true);
    EXPECT_EQ(install->ArchiveFileType(), StandardPathSpecifiers().Find<TpsMainArchiveFile>());
    EXPECT_EQ(install->ArchiveFile(), "");
    EXPECT_EQ(install->GetArchivePath(), "C:\\dist\\files.1");

    TStringList presetup;
    // The setter drops empty and space-only lines, and it writes the cleaned list back into the
    // list it was given.
    presetup.SetText("C:\\a.txt\r\n   \r\n\r\nC:\\b.txt\r\n");
    install->SetPresetupFiles(&presetup);
    EXPECT_EQ(install->PresetupFiles()->Text(), "C:\\a.txt\r\nC:\\b.txt\r\n");
    EXPECT_EQ(presetup.Count(), 2) << "the blank lines leave the source list too";
}

TEST(Install, DestroyingTheUninstallerComponentClearsAddUninstallOnCreate) {
    SetupOnMachine setup("XP", {"-sC:\\dist"});
    setup.Load("install_tree.txt", false);
    const TBuildInfo& build = *setup.Install()->BuildInfo();
    auto* uninstaller = new TUninstallEXE(setup.form);
    auto* other = new TInstallFile(setup.form);
    // The uninstaller component sets AddUninstallOnCreate. Freeing another install file leaves the
    // flag set, while freeing the uninstaller clears it.
    EXPECT_TRUE(build.AddUninstallOnCreate());
    Free(other);
    EXPECT_TRUE(build.AddUninstallOnCreate()) << "another install file leaves it";
    Free(uninstaller);
    EXPECT_FALSE(build.AddUninstallOnCreate());
}

TEST(Install, TheThemePictureStreamsAsTheDeclarationCarriesIt) {
    TThemePicture picture;
    picture.LoadFromResourceName("installtheme1");
    const std::string data = picture.Data();
    // The streamed data starts with the graphic class name prefixed by its length: 7 for
    // "TBitmap".
    EXPECT_EQ(data.substr(0, 8), "\x07TBitmap");
    TThemePicture copy;
    copy.SetData(data);
    EXPECT_EQ(copy.Bitmap(), picture.Bitmap());
    EXPECT_EQ(copy.Width(), 117);
    // Data that names a different graphic class is refused.
    EXPECT_THROW(copy.SetData("\x04TIconxxxx"), EInvalidGraphic);
    EXPECT_THROW(copy.LoadFromBitmapFile("BMnot really"), EInvalidGraphic);
    // Each refused load leaves the earlier picture in place.
    EXPECT_EQ(copy.Width(), 117) << "a refused picture leaves the old one";
    EXPECT_THROW(copy.LoadFromResourceName("INSTALLTHEME2"), EResNotFound);
}

TEST(WebFileList, RecordsRoundTripAndAShortListIsRefused) {
    testsupport::FreshMachine machine("XP");
    // The second record's name and version are longer than their fixed fields, so the write must
    // cut them.
    const std::vector<TWebFileRecord> records = {{1234, 36892.5, "IFQuillery_exe", "1.0.0.23"},
                                                 {-1, 0, std::string(45, 'n'), std::string(30, 'v')}};
    WriteWebFileList("C:\\filelist.lst", records);
    const std::string bytes = testsupport::MachineFileBytes("C:\\filelist.lst");
    // The file is a 4-byte count followed by fixed 80-byte records: 4 + 2 × 80 = 164 bytes.
    ASSERT_EQ(bytes.size(), 4u + 2 * 80);
    // The count of 2 is stored little-endian.
    EXPECT_EQ(bytes.substr(0, 4), std::string("\x02\0\0\0", 4));
    const std::vector<TWebFileRecord> read = ReadWebFileList("C:\\filelist.lst");
    ASSERT_EQ(read.size(), 2u);
    EXPECT_EQ(read[0], records[0]);
    // On the round trip, names are cut to 39 characters and versions to 20.
    EXPECT_EQ(read[1].Name, std::string(39, 'n'));
    EXPECT_EQ(read[1].Version, std::string(20, 'v'));
    // One byte short of two whole records (4 + 80 + 79 = 163), the list is refused with an
    // exception rather than read in part.
    testsupport::PlaceBytes(bytes.substr(0, 4 + 80 + 79), "C:\\short.lst");
    EXPECT_THROW(ReadWebFileList("C:\\short.lst"), Exception);
}

}  // namespace
