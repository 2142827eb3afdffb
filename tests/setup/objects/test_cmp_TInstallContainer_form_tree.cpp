// A declared tree like the product's streams in: attachment in kind order,
// companion specifiers, the standard specifiers made once, and the paths
// on machines of several Windows versions.

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "objects/cmp_TInstallContainer_directory.h"
#include "objects/cmp_TInstallContainer_install_file.h"
#include "objects/cmp_TInstallContainer_group.h"
#include "objects/cmp_TInstallContainer_ps_file_container.h"
#include "paths/pathSpecifiers_windows.h"
#include "paths/cmp_TPathSpecifier_standard.h"
#include "test_support/fresh_machine.h"
#include "support_install_tree.h"
#include "vcl/classes/form_reader.h"

namespace {

// Reads the whole fixture from QUILLERY_TEST_DIR in binary mode, so the form reader gets its bytes
// unchanged.
std::string Fixture(const char* name) {
    std::ifstream in(std::string(QUILLERY_TEST_DIR) + "/" + name, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// Uses EXPECT rather than ASSERT, so a missing or mistyped component is reported by name and the
// caller gets nullptr while the test goes on.
template <class T>
T* Named(TComponent& form, const char* name) {
    auto* component = dynamic_cast<T*>(form.FindComponent(name));
    EXPECT_NE(component, nullptr) << name;
    return component;
}

std::vector<std::string> ChildNames(const TInstallContainer* container) {
    std::vector<std::string> names;
    for (int i = 0; i < container->ChildCount(); ++i) names.push_back(container->Children(i)->Name());
    return names;
}

// The parameter is the Windows version handed to FreshMachine. Because machine is declared before
// form, the machine exists before the declaration is read into the form, and every test gets a
// freshly read tree.
class FormTreeTest : public ::testing::TestWithParam<const char*> {
protected:
    FormTreeTest() : machine(GetParam()) {
        RegisterTestClasses();
        ReadFormDeclaration(&form, Fixture("product_tree.txt"));
    }

    testsupport::FreshMachine machine;
    TSetupForm form{nullptr};
};

TEST_P(FormTreeTest, StreamsInAsOneTreeInKindOrder) {
    auto* install = Named<TTestInstall>(form, "Install1");
    auto* group = Named<TInstallGroup>(form, "grpMain");
    auto* tools = Named<TInstallDirectory>(form, "dirTools");
    EXPECT_EQ(ChildNames(install), (std::vector<std::string>{"grpMain"}));
    // grpMain's children come out in kind order: the two directories first, then the install file.
    EXPECT_EQ(ChildNames(group), (std::vector<std::string>{"dirHelp", "dirTools", "IFQuillery_exe"}));
    EXPECT_EQ(ChildNames(tools), (std::vector<std::string>{"IFhcrtf_exe"}));
    EXPECT_FALSE(group->DialogOptions()->AllowChangeDir());
    EXPECT_TRUE(group->DialogOptions()->DisplayDirectory());
    EXPECT_EQ(group->DialogOptions()->Description()->Count(), 2);
    EXPECT_EQ(group->InstallTypes(), (TInstallTypeSet{itFull, itDefault}));
    // Sizes come from the archive at install time, not from the declaration.
    Named<TInstallFile>(form, "IFQuillery_exe")->SetSize(1000);
    Named<TInstallFile>(form, "IFhcrtf_exe")->SetSize(500);
    // TotalFileSize adds the sizes across the nested tree: 1000 in grpMain plus 500 inside
    // dirTools gives 1500.
    EXPECT_EQ(install->TotalFileSize(false), 1500);
}

TEST_P(FormTreeTest, TheStandardSpecifiersExistOnceAndTheDeclaredCompanionWins) {
    // 35 standard specifiers exist, among them ones made on the form such as psBDEDLL.
    EXPECT_EQ(StandardPathSpecifiers().Count(), 35);
    EXPECT_NE(form.FindComponent("psBDEDLL"), nullptr);
    EXPECT_NE(form.FindComponent("psOfficeFavoritesDirectory"), nullptr);
    auto* tools = Named<TInstallDirectory>(form, "dirTools");
    EXPECT_EQ(tools->PathSpecifier(), form.FindComponent("psFileContainer"));
    // dirTools uses the declared psFileContainer. The absence of "psFileContainer1" shows that the
    // companion made alongside it was freed.
    EXPECT_EQ(form.FindComponent("psFileContainer1"), nullptr) << "the made companion was freed";
    // rfind with position 0 is a prefix test: grpMain's specifier name starts with "nameClash".
    EXPECT_EQ(Named<TInstallGroup>(form, "grpMain")->PathSpecifier()->Name().rfind("nameClash", 0), 0u);
    // A container created after loading leaves the count at 35, so the standard set is made only
    // once.
    new TInstallDirectory(&form);
    EXPECT_EQ(StandardPathSpecifiers().Count(), 35) << "no duplicates for later containers";
}

TEST_P(FormTreeTest, EveryDestinationResolvesOnTheMachine) {
    const win32::MachineLayout layout = machine.Machine().Layout();
    const std::string main = layout.programFiles + "\\Quillery";
    EXPECT_EQ(Named<TTestInstall>(form, "Install1")->GetDestPath(), main);
    EXPECT_EQ(Named<TInstallGroup>(form, "grpMain")->GetDestPath(), main);
    EXPECT_EQ(Named<TInstallDirectory>(form, "dirTools")->GetDestPath(), main + "\\Tools");
    EXPECT_EQ(Named<TInstallDirectory>(form, "dirHelp")->GetDestPath(), main + "\\Help");
    // A file resolves to its directory's path, without its own file name.
    EXPECT_EQ(Named<TInstallFile>(form, "IFhcrtf_exe")->GetDestPath(), main + "\\Tools");

    auto* link = new TRecorder(&form);
    link->SetDestDirType(Named<TpsFileContainer>(form, "psFileContainer"));
    link->SetDestDir("\\hcrtf.exe");
    // A specifier of type psFileContainer resolves to dirTools' folder, and the object's DestDir
    // "\hcrtf.exe" is appended to it.
    EXPECT_EQ(link->GetDestPath(), main + "\\Tools\\hcrtf.exe");
    EXPECT_EQ(Named<TpsFileContainer>(form, "psFileContainer")->GetShortName(), "<Help compiler>");

    auto* desktop = Named<TCustomPathSpecifier>(form, "psCommonDesktopDirectory");
    const std::string version = GetParam();
    // XP gives the common desktop, "98" falls back to the user's desktop, and the unknown version
    // gives the literal "undefined".
    const std::string expectedDesktop =
        version == "XP" ? layout.commonDesktop : version == "98" ? layout.desktop : "undefined";
    EXPECT_EQ(desktop->GetPath(link), expectedDesktop);
    EXPECT_EQ(Named<TCustomPathSpecifier>(form, "psRecent")->GetPath(link),
              version == "XP" ? layout.recent : "undefined");
    // The control panel specifier gives an empty path on every machine version.
    EXPECT_EQ(Named<TCustomPathSpecifier>(form, "psControlPanel")->GetPath(link), "");
}

TEST_P(FormTreeTest, TheFileContainerSpecifierRefusesContainersAndFiles) {
    auto* specifier = Named<TpsFileContainer>(form, "psFileContainer");
    auto* help = Named<TInstallDirectory>(form, "dirHelp");
    try {
        help->SetDestDirType(specifier);
        FAIL();
    } catch (const IEPathSpecifier& e) {
        EXPECT_STREQ(e.what(), "A file container cannot reference another file container or group");
    }
    // The refused SetDestDirType leaves the container's own specifier that the directory was given
    // when it was attached.
    EXPECT_NE(dynamic_cast<TpsContainerDestDir*>(help->DestDirType()), nullptr) << "the old specifier stays";
}

TEST_P(FormTreeTest, ContainerDescriptionsNameTheContainer) {
    auto* specifier = Named<TpsContainerDestDir>(form, "psContainerDestDir");
    // A group gets the main-directory text. The others quote their container's short name, such as
    // dirTools' "<Help compiler>" for its file. An object that is not a container gets the generic
    // text.
    EXPECT_EQ(specifier->GetObjectDescription(Named<TInstallGroup>(form, "grpMain")), "Main installation directory");
    EXPECT_EQ(specifier->GetObjectDescription(Named<TInstallFile>(form, "IFhcrtf_exe")),
              "Path of the <Help compiler> directory");
    EXPECT_EQ(specifier->GetObjectDescription(Named<TInstallDirectory>(form, "dirTools")),
              "Path of the <Quillery program> group");
    EXPECT_EQ(specifier->GetObjectDescription(&form), "Path of the group (container)");
}

// The "unknown" version exercises the fallbacks that give "undefined".
INSTANTIATE_TEST_SUITE_P(Windows, FormTreeTest, ::testing::Values("XP", "98", "unknown"));

}  // namespace
