// The setup program's main form: the product's declaration streams in as
// one install tree, and the handler after a good installation tells the
// shell that file associations changed.

#include <gtest/gtest.h>

#include "decoration/cmp_TBackdrop.h"
#include "decoration/cmp_TRotate3DLabel.h"
#include "driver/MainUnit.h"
#include "driver/routines_ApplicationHost.h"
#include "install/cmp_TInstall.h"
#include "integration/cmp_TInstallRegistry.h"
#include "integration/cmp_TInstallShellLink.h"
#include "integration/cmp_TUninstallEXE.h"
#include "net/cmp_TNetInstallLocation.h"
#include "objects/cmp_TInstallContainer_directory.h"
#include "objects/cmp_TInstallContainer_group.h"
#include "objects/cmp_TInstallContainer_install_file.h"
#include "test_support/fresh_machine.h"
#include "vcl/forms/ext_controls.h"
#include "vcl/forms/screenshot.h"
#include "win32/shell/change_notify.h"

namespace {

// Collects the children's names in index order, so a whole tree level can be compared in one
// assertion.
std::vector<std::string> ChildNames(const TInstallContainer* container) {
    std::vector<std::string> names;
    for (int i = 0; i < container->ChildCount(); ++i) names.push_back(container->Children(i)->Name());
    return names;
}

// Members are initialised in declaration order. The fresh machine comes first, then the host with
// source -sC:\dist. Next, previous is saved by installing that host, and only then is the form
// built, so its declaration is read with the host in place.
class MainForm : public ::testing::Test {
protected:
    testsupport::FreshMachine machine{"XP"};
    TApplicationInstallHost host{{"-sC:\\dist"}};
    TInstallHost* previous = SetInstallHost(&host);
    TForm1* form = new TForm1(nullptr);

    // The form is freed while the test host is still installed; only then is the earlier host
    // restored.
    ~MainForm() override {
        Free(form);
        SetInstallHost(previous);
    }
    template <class T>
    T* Named(const char* name) {
        auto* component = dynamic_cast<T*>(form->FindComponent(name));
        EXPECT_NE(component, nullptr) << name;
        return component;
    }
};

TEST_F(MainForm, TheDeclarationIsTheProductsInstallation) {
    EXPECT_EQ(form->Caption(), "Quillery Install");
    EXPECT_EQ(form->Width(), 696);
    EXPECT_EQ(form->Height(), 480);
    auto* install = Named<TInstall>("Install1");
    ASSERT_NE(install, nullptr);
    EXPECT_EQ(install->ProductName(), "Quillery");
    EXPECT_EQ(install->CompanyName(), "Tamsel Technologies");
    EXPECT_EQ(install->Version(), "1.0.0.23");
    // The destination is the standard program files folder followed by the declared company and
    // product names.
    EXPECT_EQ(install->GetDestPath(), "C:\\Program Files\\Tamsel Technologies\\Quillery");
    // The archive path is the -s source folder with files.1 appended.
    EXPECT_EQ(install->GetArchivePath(), "C:\\dist\\files.1");
    EXPECT_EQ(install->DialogThemeBitmap()->Width(), 117);
    EXPECT_EQ(install->DistributeType(), dtTraditional);
    // The declared net location becomes the process-wide default location.
    EXPECT_EQ(DefaultNetLocation, Named<TNetInstallLocation>("NetLocation"));
    ASSERT_NE(form->FindComponent("MainTranslator"), nullptr);
    EXPECT_EQ(form->FindComponent("MainTranslator")->ClassName(), "TTranslator");
    EXPECT_EQ(form->FindComponent("psProgramFiles1"), nullptr) << "the declared specifiers are the standard ones";

    // The wizard's managers and dialogs come last (kind 9000), the later
    // declared first.
    EXPECT_EQ(ChildNames(install),
              (std::vector<std::string>{"Group", "idMiscellaneous", "InstallStatusDlg", "CopyFileDlg",
                                        "BadInstallationDlg", "GoodInstallationDlg", "SelectDestinationDlg", "ReadmeDlg",
                                        "LicenseDlg", "WelcomeDlg", "DialogManager5", "DialogManager4", "DialogManager3",
                                        "DialogManager2", "DialogManager1", "DialogManager"}));
    EXPECT_EQ(ChildNames(Named<TInstallGroup>("Group")),
              (std::vector<std::string>{"Directory2", "Directory1", "Directory"}));
    EXPECT_FALSE(Named<TInstallGroup>("Group")->DialogOptions()->AllowExcludeInclude());
    // Pairs each install file's component name with the destination path and UniqueID the
    // declaration gives it.
    const std::pair<const char*, std::pair<const char*, int32_t>> files[] = {
        {"IFifUninstallEXE_", {"C:\\Program Files\\Tamsel Technologies\\Quillery\\Uninstall\\uninstall.exe", 0}},
        {"IFQuillery_exe", {"C:\\Program Files\\Tamsel Technologies\\Quillery\\Quillery.exe", 1}},
        // The file type's DefaultIcon, "%p\\FileIcon.ico", names this file.
        {"IFFileIcon_ico", {"C:\\Program Files\\Tamsel Technologies\\Quillery\\FileIcon.ico", 6}},
        {"IFhwdll_dll", {"C:\\Program Files\\Tamsel Technologies\\Quillery\\Tools\\hwdll.dll", 2}},
        {"IFhcrtf_exe", {"C:\\Program Files\\Tamsel Technologies\\Quillery\\Tools\\hcrtf.exe", 3}},
        {"IFQUILLERY_HELP_HLP", {"C:\\Program Files\\Tamsel Technologies\\Quillery\\Help\\QUILLERY HELP.HLP", 4}},
        {"IFQuillery_Help_cnt", {"C:\\Program Files\\Tamsel Technologies\\Quillery\\Help\\Quillery Help.cnt", 5}}};
    for (const auto& [name, expected] : files) {
        auto* file = Named<TCustomInstallFile>(name);
        ASSERT_NE(file, nullptr);
        EXPECT_EQ(file->DestinationPath(), expected.first) << name;
        EXPECT_EQ(file->UniqueID(), expected.second) << name;
    }
    // The uninstaller entry is checked for its more specific class, not just as an install file.
    EXPECT_NE(dynamic_cast<TUninstallEXE*>(form->FindComponent("IFifUninstallEXE_")), nullptr);
    EXPECT_EQ(ChildNames(Named<TMainLinkGroup>("MainFolder")),
              (std::vector<std::string>{"SubLinkGroup", "SelectFolderDlg"}));
    EXPECT_EQ(Named<TCustomInstallShellLink>("InstallSubLink3")->ObjectLocation(), "HTTP://www.example.com/quillery");
    EXPECT_EQ(Named<TInstallRegistry>("InstallRegistry4")->Key(), "\\QuilleryProject\\shell\\open\\command");
}

TEST_F(MainForm, TheFormShowsTheBackdropWithTheProductsLabel) {
    auto* backdrop = Named<TBackdrop>("Backdrop1");
    auto* label = Named<TRotate3DLabel>("Rotate3DLabel1");
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(backdrop->Align(), alClient);
    EXPECT_EQ(label->Caption(), "Quillery 1.0.0.23");
    EXPECT_EQ(label->Font()->Height(), -37);
    EXPECT_EQ(label->Font()->Name(), "Arial");
    EXPECT_TRUE(label->Font()->Style().Contains(fsBold));
    // Automatic running is turned off before Show, so showing the form does not start the
    // installation.
    Named<TInstall>("Install1")->SetRunAutomatic(false);  // shown, not run
    form->Show();
    EXPECT_TRUE(SaveScreenshot(*form, std::string(QUILLERY_BINARY_DIR) + "/tests/setup/driver/main_form.png"));
}

TEST_F(MainForm, AGoodInstallationTellsTheShellThatAssociationsChanged) {
    auto* install = Named<TInstall>("Install1");
    // The declaration wires a handler to run after the good-installation notice; NotifyGoodInstall
    // calls it.
    ASSERT_TRUE(install->OnAfterNotifyGoodInstall);
    install->NotifyGoodInstall();
    // Exactly one shell notice is expected: SHCNE_ASSOCCHANGED with SHCNF_FLUSHNOWAIT and no item
    // paths. This is how the Windows shell is told that file associations changed.
    EXPECT_EQ(win32::RecordedShellChanges(),
              (std::vector<win32::ShellChangeEvent>{{win32::SHCNE_ASSOCCHANGED, win32::SHCNF_FLUSHNOWAIT, "", ""}}));
}

TEST_F(MainForm, ThePagesPictureTakesTheThemeBitmap) {
    // Assigning the install's theme bitmap into a plain picture keeps its size.
    TPicture picture;
    picture.Assign(Named<TInstall>("Install1")->DialogThemeBitmap());
    EXPECT_EQ(picture.Width(), 117);
    EXPECT_EQ(picture.Height(), 290);
    TThemePicture broken;
    // Data that begins with the "BM" signature but is not a bitmap is refused with
    // EInvalidGraphic.
    EXPECT_THROW(broken.LoadFromBitmapFile("BM nothing"), EInvalidGraphic);
}

}  // namespace
