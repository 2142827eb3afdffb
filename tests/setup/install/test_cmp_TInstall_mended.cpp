// Runs the install takes apart from the plain success: the remote file
// list of a net distribution, the language kept across a restart, -n on a
// setup file that never ran, and a run that took the failure path while a
// dialog was open.

#include <gtest/gtest.h>

#include "install/cmp_TInstall_exceptions.h"
#include "install/routines_WebFileList.h"
#include "net/cmp_TNetInstallLocation.h"
#include "objects/cmp_TInstallContainer_install_file.h"
#include "objects/cmp_TInstallContainer_registries.h"
#include "paths/routines_Registry.h"
#include "support_install_host.h"
#include "test_support/local_servers.h"
#include "test_support/machine_files.h"
#include "vcl/files/file_routines.h"
#include "win32/attributes.h"
#include "win32/directories.h"
#include "win32/find_files.h"

namespace {

// The list comes from a real HTTP server through the net location.
TEST(RemoteFileList, GivesTheNamedFilesTheirSizeDateAndVersion) {
    // The net location points the install at the local HTTP server's root, with "quillery" as the
    // directory, so every download the install makes is recorded by the server and can be checked.
    SetupOnMachine setup("XP");
    setup.Load("install_tree.txt", false);
    TCustomInstall* install = setup.Install();
    testsupport::HttpServer server(setup.machine.HostPath("C:\\server"));
    auto* location = new TNetInstallLocation(setup.form);
    location->LoginInformation()->SetHostname(server.HostName());
    location->LoginInformation()->SetDirectory("quillery");
    install->SetNetLocation(location);
    // Counts the plain files in the temporary folder, leaving out folders, so the test can show
    // that reading the list leaves no downloaded copy behind.
    const auto temporaryFiles = [] {
        int count = 0;
        win32::WIN32_FIND_DATA found;
        const win32::HANDLE search = win32::FindFirstFile(win32::GetTempPath() + "*", found);
        // A failed search counts as an empty folder.
        if (search == win32::INVALID_HANDLE_VALUE) return 0;
        // The comparison gives 1 for an entry without the directory bit and 0 for one with it, so
        // only files add to the count.
        do count += (found.dwFileAttributes & win32::FILE_ATTRIBUTE_DIRECTORY) == 0;
        while (win32::FindNextFile(search, found));
        win32::FindClose(search);
        return count;
    };
    // The baseline is taken before any download, and each later count is compared with it.
    const int before = temporaryFiles();

    ForceDirectories("C:\\server\\quillery");
    // The first entry differs from the declared name "IFsecond_txt" only in case, and the second
    // names no declared object. The checks below expect the first to fill in the declared file and
    // the second to raise no error.
    WriteWebFileList("C:\\server\\quillery\\filelist.lst", {{4321, 36000.25, "ifSECOND_txt", "2.0.0.1"},
                                                            {99, 1, "IFnobody", "9"}});
    install->ReadRemoteFileList();
    // Exactly one request, a GET of filelist.lst under the configured directory.
    EXPECT_EQ(server.Requests(), std::vector<std::string>{"GET /quillery/filelist.lst|*/*|"});
    auto* second = setup.Named<TInstallFile>("IFsecond_txt");
    EXPECT_EQ(second->Size(), 4321);
    EXPECT_EQ(second->Date(), 36000.25);
    EXPECT_EQ(second->Version(), "2.0.0.1");
    // A declared file that is absent from the list keeps its size of 0.
    EXPECT_EQ(setup.Named<TInstallFile>("IFfirst_txt")->Size(), 0);
    EXPECT_EQ(temporaryFiles(), before) << "the temporary copy is gone";

    const std::string full = testsupport::MachineFileBytes("C:\\server\\quillery\\filelist.lst");
    // Cutting off the last byte leaves a list that is one byte short, which the reader must
    // reject.
    testsupport::PlaceBytes(full.substr(0, full.size() - 1), "C:\\server\\quillery\\filelist.lst");
    try {
        install->ReadRemoteFileList();
        // Reached only when no exception was thrown; the failure is non-fatal, so the test goes on
        // with the missing-list case.
        ADD_FAILURE() << "a short list was read";
    } catch (const IEInstall& e) {
        const std::string prefix = "Cannot read the remote list of files: ";
        // A fatal check, because the next line reads the text after the prefix as the path of the
        // temporary copy.
        ASSERT_EQ(e.Message().substr(0, prefix.size()), prefix);
        // The path named in the message must already be deleted when the exception arrives.
        EXPECT_FALSE(FileExists(e.Message().substr(prefix.size()))) << "also after the error";
    }
    // With the file gone the server has nothing to send, so a different exception type is expected
    // than for the short list.
    DeleteFile("C:\\server\\quillery\\filelist.lst");
    try {
        install->ReadRemoteFileList();
        ADD_FAILURE() << "a missing list was read";
    } catch (const ENIL_FileNotFound& e) {
        // rfind with position 0 can only match at the start, so this is a starts-with check.
        EXPECT_EQ(e.Message().rfind("Could not find the file filelist.lst on the server. ", 0), 0u) << e.Message();
    }
    EXPECT_EQ(temporaryFiles(), before) << "nor after a failed download";
}

// A main translator that keeps a target language (test double).
class TLanguageTranslatorDouble : public TMainTranslator, public TMainTranslatorLanguage {
public:
    // The constructor installs the double as the main translator and remembers the one it
    // replaces; the destructor puts that one back. Doubles must therefore be destroyed in the
    // reverse order of their creation, which block scope ensures.
    TLanguageTranslatorDouble() : previous_(SetMainTranslator(this)) {}
    ~TLanguageTranslatorDouble() override { SetMainTranslator(previous_); }
    // Text and component languages pass through unchanged, so only the target language matters to
    // the tests.
    std::string TranslateText(TQrvlLanguage, const std::string& text) override { return text; }
    TQrvlLanguage TranslateComponent(TQrvlLanguage source, TComponent*) override { return source; }
    TQrvlLanguage TranslateComponentInto(TQrvlLanguage, TQrvlLanguage target, TComponent*) override { return target; }
    void SetControlFonts(TControl*, bool) override {}
    void SetControlFontsInto(TQrvlLanguage, TControl*, bool) override {}
    TQrvlLanguage TranslateIntoLanguage() const override { return language; }
    void SetTranslateIntoLanguage(TQrvlLanguage value) override { language = value; }
    // Public so that a test can set the target language directly. It starts as qlUser.
    TQrvlLanguage language = qlUser;

private:
    TMainTranslator* previous_;
};

TEST(RestartLanguage, TheWizardsLanguageComesBackAfterTheRestart) {
    SetupOnMachine setup("XP");
    setup.Load("install_tree.txt", false);
    TCustomInstall* install = setup.Install();
    // Sets the install key that the direct registry writes below go through.
    SetInstallKey(install->LocateInstallKey(true));
    {
        TLanguageTranslatorDouble translator;
        // With nothing saved, the value read back equals the translator's current language.
        EXPECT_EQ(install->ReadSavedLanguage(), qlUser) << "nothing saved: the translator's own";
        translator.language = qlGerman;
        install->SaveLanguage();
        // Changing the translator after the save must not change what is read back, which shows
        // the value comes from the registry.
        translator.language = qlFrench;
        EXPECT_EQ(install->ReadSavedLanguage(), qlGerman);
    }
    EXPECT_EQ(install->ReadSavedLanguage(), qlGerman) << "without a translator the saved one still reads";
    // Writes a raw integer that matches no language, bypassing SaveLanguage.
    WriteRegistryInteger(hkLocalMachine, InstallKey(), "Language", 9999);
    EXPECT_EQ(install->ReadSavedLanguage(), qlUser) << "a value that is no language gives the default";
    WriteRegistryInteger(hkLocalMachine, InstallKey(), "Language", int32_t(qlDutch));
    // The form is freed and cleared so that the next Load builds a new one, as a restarted program
    // would.
    Free(setup.form);
    setup.form = nullptr;

    TLanguageTranslatorDouble translator;
    // The -r switch makes the load behave as the run after a restart, which must hand the saved
    // language (qlDutch) to the translator that is current then.
    setup.host.arguments = {"-r", "-sC:\\dist"};
    setup.Load("install_tree.txt", false);
    EXPECT_EQ(translator.language, qlDutch);
    EXPECT_EQ(setup.host.exitCode, 0);
}

TEST(NewUnfinishedList, OnASetupFileThatNeverRanTheRunStillInstalls) {
    SetupOnMachine setup("XP", {"-sC:\\dist", "-n"});
    setup.Load("install_tree.txt");
    setup.host.Activate(setup.form);
    // On failure, the first host log entry is printed to show why the run failed.
    EXPECT_EQ(setup.host.exitCode, 0) << setup.host.log.front();
    EXPECT_TRUE(FileExists("C:\\Program Files\\App\\first.txt"));
}

TEST(FailurePathInADialog, TheSuspendedRunInstallsNothingAndDoesNotEndAsASuccess) {
    SetupOnMachine setup("XP");
    setup.Load("install_tree.txt");
    TCustomInstall* install = setup.Install();
    // Counts the two outcome notifications, so the test can prove that only the failure path was
    // taken.
    int good = 0, bad = 0;
    install->OnBeforeNotifyGoodInstall = TNotifyEvent(install, [&](TObject*) { ++good; });
    install->OnBeforeNotifyBadInstall = TNotifyEvent(install, [&](TObject*) { ++bad; });
    // A wizard page's message loop hands an error to the application's
    // handler while the run waits in the page.
    setup.Named<TBroadcastRecorder>("Recorder")->onCode = [&](int32_t code) {
        // The error is raised only while the run waits at the hmBeforeInstall broadcast, that is,
        // before any object is installed.
        if (code != hmBeforeInstall) return;
        Exception error("the page failed");
        // Calls the application's exception handler directly instead of throwing, so the error
        // never unwinds through the install.
        setup.host.exceptionHandler(setup.form, error);
    };
    setup.host.Activate(setup.form);
    EXPECT_TRUE(install->Aborted());
    EXPECT_EQ(bad, 1);
    EXPECT_EQ(good, 0);
    EXPECT_FALSE(FileExists("C:\\Program Files\\App\\first.txt"));
    // Exit code 1 marks a failure, unlike the 2 expected for a cancel in the run tests.
    EXPECT_EQ(setup.host.exitCode, 1);
}

}  // namespace
