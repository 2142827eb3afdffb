// The install file's property rules, its unique IDs and its published
// properties.

#include <gtest/gtest.h>

#include <memory>

#include "objects/cmp_TInstallContainer_exceptions.h"
#include "objects/cmp_TInstallContainer_install_file.h"
#include "objects/cmp_TInstallContainer_registries.h"
#include "paths/cmp_TPathSpecifier_standard.h"
#include "support_install_tree.h"
#include "test_support/fresh_machine.h"
#include "test_support/machine_files.h"
#include "vcl/classes/class_registry.h"
#include "vcl/classes/form_reader.h"
#include "vcl/files/file_routines.h"

namespace {

// Each test gets a machine of "XP", a form and a directory. NewFile attaches every file to that
// directory before any name is set, so the duplicate checks run against its siblings.
class InstallFileRules : public ::testing::Test {
protected:
    InstallFileRules() { RegisterTestClasses(); }

    TInstallFile* NewFile() {
        auto* file = new TInstallFile(&form);
        file->SetContainer(directory);
        return file;
    }

    testsupport::FreshMachine machine{"XP"};
    TSetupForm form{nullptr};
    TInstallDirectory* directory = new TInstallDirectory(&form);
};

TEST_F(InstallFileRules, ANameSetsDestinationHelpAndActiveX) {
    struct Case {
        const char* name;
        bool help;
        bool activeX;
    } cases[] = {{"Guide.CnT", true, false}, {"Guide.hlp", true, false}, {"grid.OCX", false, true},
                 {"types.tlb", false, true}, {"notes.txt", false, false}};
    for (const Case& c : cases) {
        TInstallFile* file = NewFile();
        file->SetFileName(c.name);
        // DestName follows FileName whenever the name is set.
        EXPECT_EQ(file->DestName(), c.name);
        EXPECT_EQ(file->RegisterAsHelp(), c.help) << c.name;
        EXPECT_EQ(file->ActiveX(), c.activeX) << c.name;
        if (c.activeX) {
            // An ActiveX server is a system-wide DLL, counted and in the system folder.
            EXPECT_EQ(file->FileType(), iftSystemWideDLL);
            // The ActiveX flag makes the file a counted system-wide DLL, compared by version and
            // date, placed by the system specifier with an empty DestDir.
            EXPECT_TRUE(file->UpdateDLLCounter());
            EXPECT_EQ(file->OverwriteMode(), owVersionDate);
            EXPECT_EQ(file->DestDir(), "");
            EXPECT_NE(dynamic_cast<TpsSystem*>(file->DestDirType()), nullptr);
        } else {
            EXPECT_EQ(file->FileType(), iftNormal);
            EXPECT_EQ(file->OverwriteMode(), owAlways);
        }
        // Each case's file is freed before the next case makes a new one.
        Free(file);
    }
}

TEST_F(InstallFileRules, AReadOnlySourceIsInstalledReadOnly) {
    testsupport::PlaceBytes("x", "C:\\src\\locked.txt");
    // Only the first source is made read-only, and only the file made from it has qfaReadOnly in
    // its install attributes.
    FileSetAttr("C:\\src\\locked.txt", faReadOnly);
    testsupport::PlaceBytes("x", "C:\\src\\open.txt");
    TInstallFile* locked = NewFile();
    locked->SetIncludeFromDir("C:\\src");
    locked->SetFileName("locked.txt");
    EXPECT_EQ(locked->InstallAttributes(), TQrvlFileAttributesSet{qfaReadOnly});
    TInstallFile* open = NewFile();
    open->SetIncludeFromDir("C:\\src");
    open->SetFileName("open.txt");
    // A source without the read-only attribute gives an empty attribute set rather than any
    // default.
    EXPECT_TRUE(open->InstallAttributes().Empty());
}

TEST_F(InstallFileRules, ContainersMustBeFileContainersWithoutTheSameSource) {
    TInstallFile* first = NewFile();
    first->SetIncludeFromDir("Z:\\build");
    first->SetFileName("Quillery.exe");
    TInstallFile* second = NewFile();
    second->SetIncludeFromDir("z:\\BUILD");
    try {
        // Z:\build\Quillery.exe and z:\BUILD\quillery.EXE differ only in case, yet they count as
        // the same source. The message quotes the path as it was given.
        second->SetFileName("quillery.EXE");
        FAIL();
    } catch (const IEfcDuplicateFile& e) {
        EXPECT_STREQ(e.what(), "There is already a file with the name :z:\\BUILD\\quillery.EXE");
    }
    EXPECT_EQ(second->FileName(), "") << "a refused name is not stored";

    auto* recorder = new TRecorder(&form);
    recorder->SetName("Helper");
    first->SetName("IFQuillery");
    try {
        // A TRecorder is not a file container, so the attach is refused and the message names the
        // file by the name set just before.
        first->SetContainer(recorder);
        FAIL();
    } catch (const IECustomInstallFile& e) {
        EXPECT_STREQ(e.what(),
                     "The following TInstallFile component IFQuillery requires the Container property to be a "
                     "component descended from the TFileContainer component");
    }
    // The refused container leaves the file under the directory it already had.
    EXPECT_EQ(first->Container(), directory);
}

TEST_F(InstallFileRules, TheSameSourceIsFoundAfterEitherFileWasMoved) {
    TInstallFile* moved = NewFile();
    moved->SetIncludeFromDir("C:\\src");
    moved->SetFileName("a.txt");
    TInstallFile* other = NewFile();
    other->SetIncludeFromDir("C:\\src");
    other->SetFileName("b.txt");
    // After this, moved is C:\old\b.txt and other is C:\src\b.txt.
    moved->SetIncludeFromDir("C:\\old");
    moved->SetFileName("b.txt");
    // c:\OLD\b.txt would clash with moved's new path regardless of case, so the change is refused
    // and IncludeFromDir keeps C:\src.
    EXPECT_THROW(other->SetIncludeFromDir("c:\\OLD"), IEfcDuplicateFile) << "the moved file is found at its new path";
    EXPECT_EQ(other->IncludeFromDir(), "C:\\src");
    other->SetFileName("c.txt");
    // With other renamed to c.txt, C:\SRC\b.txt is free again. Renaming moved to C.TXT then
    // clashes with C:\src\c.txt.
    EXPECT_NO_THROW(moved->SetIncludeFromDir("C:\\SRC")) << "C:\\src\\b.txt was left";
    EXPECT_THROW(moved->SetFileName("C.TXT"), IEfcDuplicateFile);
}

TEST_F(InstallFileRules, FileTypesPlaceAndCompareTheFile) {
    // A TTestInstall is created on the form before the file types are set.
    TTestInstall install(&form);
    struct Case {
        TInstallFileType type;
        const char* destDir;
        bool counted;
        bool (*specifier)(TCustomPathSpecifier*);
    } cases[] = {
        {iftJustADLL, "\\Lib", false, [](TCustomPathSpecifier* s) { return dynamic_cast<TpsContainerDestDir*>(s) != nullptr; }},
        {iftApplicationSpecificDLL, "\\System", false, [](TCustomPathSpecifier* s) { return dynamic_cast<TpsMainInstall*>(s) != nullptr; }},
        {iftVendorSharedDLL, "\\System", true, [](TCustomPathSpecifier* s) { return dynamic_cast<TpsCommonFiles*>(s) != nullptr; }},
        {iftSystemWideDLL, "", true, [](TCustomPathSpecifier* s) { return dynamic_cast<TpsSystem*>(s) != nullptr; }},
    };
    for (const Case& c : cases) {
        TInstallFile* file = NewFile();
        file->SetDestDir("\\Lib");
        file->SetFileType(c.type);
        EXPECT_EQ(file->OverwriteMode(), owVersionDate) << c.type;
        EXPECT_EQ(file->UpdateDLLCounter(), c.counted) << c.type;
        EXPECT_EQ(file->DestDir(), c.destDir) << c.type;
        EXPECT_TRUE(c.specifier(file->DestDirType())) << c.type;
        Free(file);
    }
}

TEST_F(InstallFileRules, ProgramsInTheWindowsOrSystemFolderAreComparedByVersion) {
    TInstallFile* windowsDll = NewFile();
    windowsDll->SetFileName("ctl3d.dll");
    windowsDll->SetDestDirType(StandardPathSpecifiers().Find<TpsWindow>());
    // A .dll sent to the Windows folder is compared by version and date but keeps iftNormal.
    EXPECT_EQ(windowsDll->OverwriteMode(), owVersionDate);
    EXPECT_EQ(windowsDll->FileType(), iftNormal);

    TInstallFile* systemExe = NewFile();
    systemExe->SetFileName("tool.exe");
    systemExe->SetDestDirType(StandardPathSpecifiers().Find<TpsSystem>());
    // An .exe sent to the system folder becomes a counted system-wide DLL.
    EXPECT_EQ(systemExe->FileType(), iftSystemWideDLL);
    EXPECT_TRUE(systemExe->UpdateDLLCounter());

    TInstallFile* text = NewFile();
    text->SetFileName("readme.txt");
    text->SetDestDirType(StandardPathSpecifiers().Find<TpsWindow>());
    // A text file keeps owAlways even in the Windows folder, so the switch depends on the kind of
    // file as well as on the folder.
    EXPECT_EQ(text->OverwriteMode(), owAlways);
}

TEST_F(InstallFileRules, UniqueIDsAreTheLowestFreeNumbers) {
    std::vector<std::unique_ptr<TInstallFile>> files;
    // With a null owner, each unique_ptr is the only owner, and reset frees its file and the
    // number that file held.
    for (int i = 0; i < 3; ++i) files.push_back(std::make_unique<TInstallFile>(nullptr));
    // Numbers are given out in a row from whatever the first file got.
    const int32_t first = files[0]->UniqueID();
    EXPECT_EQ(files[1]->UniqueID(), first + 1);
    EXPECT_EQ(files[2]->UniqueID(), first + 2);
    files[1].reset();
    // After files[1] is freed, first + 1 is the lowest free number again, and the next new file
    // takes it.
    EXPECT_EQ(TInstallFile(nullptr).UniqueID(), first + 1) << "a freed number is taken again";
}

TEST(InstallFileDeclaration, LoadedFilesKeepTheirStoredUniqueIDs) {
    testsupport::FreshMachine machine{"XP"};
    RegisterTestClasses();
    // A file made before the declaration holds the lowest number; the first
    // loaded file clears the table, the loaded ones mark theirs.
    TInstallFile early(nullptr);
    // Loading resets the table and marks the stored 7 and 0, including a stored 0. Early's number
    // is no longer marked after the reset, which is why the next new file gets 1.
    std::unique_ptr<TComponent> form(CreateFromFormDeclaration("object Form1: TSetupForm\n"
                                                                "  object Directory: TInstallDirectory\n"
                                                                "  end\n"
                                                                "  object IFa: TInstallFile\n"
                                                                "    Container = Directory\n"
                                                                "    FileName = 'a.txt'\n"
                                                                "    UniqueID = 7\n"
                                                                "  end\n"
                                                                "  object IFb: TInstallFile\n"
                                                                "    Container = Directory\n"
                                                                "    FileName = 'b.txt'\n"
                                                                "    UniqueID = 0\n"
                                                                "  end\n"
                                                                "end\n",
                                                                nullptr));
    auto* a = dynamic_cast<TInstallFile*>(form->FindComponent("IFa"));
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a->UniqueID(), 7);
    EXPECT_TRUE(UniqueIDs().WasReset());
    EXPECT_TRUE(UniqueIDs().Used(7));
    EXPECT_TRUE(UniqueIDs().Used(0));
    // 0 and 7 are both marked, so 1 is the lowest free number.
    EXPECT_EQ(TInstallFile(nullptr).UniqueID(), 1);
}

TEST(InstallFileDeclaration, PublishesItsPropertiesInTypeInformationOrder) {
    testsupport::FreshMachine machine{"XP"};
    RegisterTestClasses();
    std::vector<std::string> names;
    // Name and Tag are left out, and the remaining properties are compared in the order the type
    // information lists them.
    for (const TPropertyInfo* property : FindClass("TInstallFile").Properties())
        if (property->Name != "Name" && property->Name != "Tag") names.push_back(property->Name);
    EXPECT_EQ(names, (std::vector<std::string>{
                         "ArchiveFile",      "ArchiveFileType", "AddToArchive",     "Container",
                         "DestDir",          "DestDirType",     "Include",          "InstallTypes",
                         "Net",              "NetLocation",     "OS",               "Uninstall",
                         "InstallAttributes", "ActiveX",        "DestName",         "FileName",
                         "FileType",         "IncludeFromDir",  "OverwriteMode",    "RegisterAsHelp",
                         "RunAfterInstall",  "UpdateDLLCounter", "OnAfterCompress", "OnAfterCopy",
                         "OnAfterInstall",   "OnBeforeCompress", "OnBeforeCopy",    "OnBeforeInstall",
                         "OnStatus",         "OnNewDisk",       "OnReplacing",      "UniqueID"}));
}

}  // namespace
