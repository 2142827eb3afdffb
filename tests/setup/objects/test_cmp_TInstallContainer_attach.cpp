// Attaching objects to containers: kind order, the "TINSTALLBDE" rule,
// circular references, the group rule, detaching on destruction, and
// finding attached files by their source path.

#include <gtest/gtest.h>

#include "objects/cmp_TInstallContainer_directory.h"
#include "objects/cmp_TInstallContainer_exceptions.h"
#include "objects/cmp_TInstallContainer_group.h"
#include "objects/cmp_TInstallContainer_install_file.h"
#include "paths/cmp_TPathSpecifier_standard.h"
#include "test_support/fresh_machine.h"
#include "vcl/system/ansistrings.h"
#include "support_install_tree.h"

namespace {

// Test double whose class name reports "TInstallBDE"; the container tells it apart by that name
// alone, because its kind works like any other TRecorder's.
class TInstallBde : public TRecorder {
public:
    using TRecorder::TRecorder;
    std::string ClassName() const override { return "TInstallBDE"; }
};

// Each test gets a machine of "XP", a form that owns every component it makes, and an unattached
// directory named "dirApp". That name is the one the lookup errors quote.
class AttachTest : public ::testing::Test {
protected:
    // The constructor body runs after the members are built, so the classes are registered only
    // once the form and the directory already exist.
    AttachTest() { RegisterTestClasses(); }

    // The kind is set before SetContainer so that it is already in place when the directory orders
    // its new child.
    TRecorder* Child(int32_t kind, const std::string& name) {
        auto* child = new TRecorder(&form);
        child->SetName(name);
        child->kind = kind;
        child->SetContainer(directory);
        return child;
    }
    // Reads the children by index through Children(i), so the list shows the order the container
    // keeps, not the order of attachment.
    std::vector<std::string> ChildNames(const TInstallContainer* container) {
        std::vector<std::string> names;
        for (int i = 0; i < container->ChildCount(); ++i) names.push_back(container->Children(i)->Name());
        return names;
    }

    testsupport::FreshMachine machine{"XP"};
    TSetupForm form{nullptr};
    // An immediately invoked lambda lets the member initialiser both create the directory and name
    // it.
    TInstallDirectory* directory = [this] {
        auto* d = new TInstallDirectory(&form);
        d->SetName("dirApp");
        return d;
    }();
};

// Kinds 8000, 2000, 9000, 2000 and 500 come out as low(500), file2 and file1 (both 2000, the later
// one first), link(8000) and dialog(9000).
TEST_F(AttachTest, ChildrenStaySortedByKindAndLaterOnesOfAKindStandFirst) {
    Child(8000, "link");
    Child(2000, "file1");
    Child(9000, "dialog");
    Child(2000, "file2");
    Child(500, "low");
    EXPECT_EQ(ChildNames(directory), (std::vector<std::string>{"low", "file2", "file1", "link", "dialog"}));
}

// With kind 9000 this child would otherwise stand after "low" (500), so being first shows the
// class-name rule beats the kind order.
TEST_F(AttachTest, AnInstallBdeGoesFirstWhateverItsKind) {
    Child(500, "low");
    auto* bde = new TInstallBde(&form);
    bde->SetName("bde");
    bde->kind = 9000;
    bde->SetContainer(directory);
    EXPECT_EQ(ChildNames(directory).front(), "bde");
}

TEST_F(AttachTest, CircularReferencesAreRefusedAndChangeNothing) {
    auto* inner = new TInstallDirectory(&form);
    inner->SetContainer(directory);
    try {
        directory->SetContainer(inner);
        FAIL() << "attached a container to its own child";
    } catch (const IEInstallContainer& e) {
        EXPECT_STREQ(e.what(), "Circular reference");
    }
    // The refused SetContainer leaves both objects as they were: the outer directory is still
    // unattached and the inner one still has no children.
    EXPECT_EQ(directory->Container(), nullptr);
    EXPECT_EQ(inner->ChildCount(), 0);
    // Adding a container to itself and adding a null object are refused with the same exception
    // type as the circular attach.
    EXPECT_THROW(directory->AddObject(directory), IEInstallContainer);
    EXPECT_THROW(directory->AddObject(nullptr), IEInstallContainer);
}

TEST_F(AttachTest, GroupsLiveOnlyUnderTheInstallOrAnotherGroup) {
    auto* install = new TTestInstall(&form);
    auto* group = new TInstallGroup(&form);
    // A group given no container is not left detached. It goes to the TTestInstall that was
    // created on the same form just before.
    group->SetContainer(nullptr);
    EXPECT_EQ(group->Container(), install) << "a group attached to nothing goes to the install";
    auto* sub = new TInstallGroup(&form);
    sub->SetContainer(group);
    EXPECT_EQ(sub->Container(), group);
    // Moving sub from the group to the install works, and the install is then the container the
    // refused attach to a directory must leave in place.
    sub->SetContainer(install);
    try {
        sub->SetContainer(directory);
        FAIL() << "a group was attached to a directory";
    } catch (const IEInstallGroup& e) {
        EXPECT_STREQ(e.what(),
                     "A TInstallGroup component can only be contained by a TInstall, or another TInstallGroup "
                     "component");
    }
    EXPECT_EQ(sub->Container(), install);
    sub->SetContainer(group);
    // Even when sub sits under another group, a null container sends it to the install rather than
    // detaching it.
    sub->SetContainer(nullptr);
    EXPECT_EQ(sub->Container(), install) << "a group attached to nothing goes to the install";
}

TEST_F(AttachTest, AttachingOutsideLoadingPointsDestinationsAtTheContainer) {
    auto* child = new TInstallDirectory(&form);
    child->SetDestDirType(StandardPathSpecifiers().FindByClass<TpsProgramFiles>());
    child->SetDestDir("\\Old");
    // Attaching to a container replaces the program-files specifier with the container's own
    // specifiers and clears DestDir, so "\Old" is lost.
    child->SetContainer(directory);
    EXPECT_NE(dynamic_cast<TpsContainerDestDir*>(child->DestDirType()), nullptr);
    EXPECT_EQ(child->DestDir(), "");
    EXPECT_NE(dynamic_cast<TpsContainerArchiveFile*>(child->ArchiveFileType()), nullptr);
    // Detaching clears both specifiers to null instead of restoring the ones set earlier.
    child->SetContainer(nullptr);
    EXPECT_EQ(child->DestDirType(), nullptr);
    EXPECT_EQ(child->ArchiveFileType(), nullptr);
}

TEST_F(AttachTest, ADestroyedContainerOrChildLeavesNoReference) {
    TRecorder* child = Child(2000, "file1");
    // Freeing a child removes it from the directory's list, and freeing the container clears the
    // child's back reference.
    Free(child);
    EXPECT_EQ(directory->ChildCount(), 0);
    TRecorder* orphan = Child(2000, "file2");
    Free(directory);
    // The fixture's pointer is cleared because the directory it pointed to has just been freed.
    directory = nullptr;
    EXPECT_EQ(orphan->Container(), nullptr);
}

TEST_F(AttachTest, ChildLookupErrorsNameTheContainerAndIndex) {
    Child(2000, "file1");
    EXPECT_EQ(directory->CompCount<TRecorder>(), 1);
    EXPECT_EQ(directory->Comp<TRecorder>(0)->Name(), "file1");
    try {
        // Index 3 with a single child is out of range. The message quotes the container's name and
        // the index used.
        directory->Children(3);
        FAIL();
    } catch (const IEInstallContainer& e) {
        EXPECT_STREQ(e.what(),
                     "Tried to reference a helper component in the following component: dirApp. The following index "
                     "was used: 3");
    }
    try {
        // The only child is a TRecorder, so asking for a TInstallDirectory at index 0 fails with
        // the "parameters are probably reversed" message.
        directory->Comp<TInstallDirectory>(0);
        FAIL();
    } catch (const IEInstallContainer& e) {
        EXPECT_STREQ(e.what(),
                     "Bad call to the Comp procedure which returns a TInstallObject for a TInstallContainer "
                     "component. The parameters are probably reversed. Index: 0, ComponentType: TInstallDirectory");
    }
    // A bare TInstallContainer has no kind of its own, so KindNumber throws instead of returning a
    // number.
    TInstallContainer base(nullptr);
    EXPECT_THROW(base.KindNumber(), IEInstallContainer);
}

TEST_F(AttachTest, InstallTypesNeverEmpty) {
    // An empty set is replaced by {itFull}, so a container always belongs to at least one install
    // type.
    directory->SetInstallTypes({});
    EXPECT_EQ(directory->InstallTypes(), TInstallTypeSet{itFull});
}

// A source folder gets a backslash only when it is not empty.
TEST_F(AttachTest, FilesAreFoundByTheirSourcePathIgnoringCase) {
    const struct {
        const char* folder;
        const char* sourcePath;
    } cases[] = {{"", "Quillery.exe"}, {"C:\\Build", "C:\\Build\\Quillery.exe"}, {"C:\\Build\\", "C:\\Build\\Quillery.exe"}};
    for (const auto& c : cases) {
        auto* file = new TInstallFile(&form);
        file->SetIncludeFromDir(c.folder);
        file->SetFileName("Quillery.exe");
        file->SetContainer(directory);
        EXPECT_EQ(file->SourcePath(), c.sourcePath);
        // The lookup key is upper-cased while the stored path is not, which shows that FindFile
        // compares paths without regard to case.
        EXPECT_EQ(directory->FindFile(AnsiUpperCase(c.sourcePath)), file);
        // The last two cases share the source path C:\Build\Quillery.exe, so each file is freed
        // before the next one is made.
        Free(file);
    }
}

// A helper that notes its name in a shared list for each message.
class TOrderRecorder : public TRecorder {
public:
    using TRecorder::TRecorder;
    // The base call comes first so that TRecorder still records the message; only then is the name
    // added to the shared list.
    void ReceiveMessage(TObject* sender, int32_t code, TObject* po) override {
        TRecorder::ReceiveMessage(sender, code, po);
        order->push_back(Name());
    }
    std::vector<std::string>* order = nullptr;
};

// Stored order is low(500), then c, fileKind, b and a at 2000 (later ones first), then link(8000)
// and dialog(9000). The first broadcast reaches fileKind, link and dialog. Only the TOrderRecorder
// helpers write to the list.
TEST_F(AttachTest, BroadcastsReachTheHelpersAmongTheFilesInTheirOrder) {
    std::vector<std::string> order;
    const auto helper = [&](int32_t kind, const std::string& name) {
        auto* child = new TOrderRecorder(&form);
        child->SetName(name);
        child->kind = kind;
        child->order = &order;
        child->SetContainer(directory);
        return child;
    };
    const auto file = [&](const std::string& name) {
        auto* f = new TInstallFile(&form);
        f->SetIncludeFromDir("C:\\src");
        f->SetFileName(name);
        f->SetContainer(directory);
        return f;
    };
    file("a.txt");
    helper(9000, "dialog");
    TInstallFile* b = file("b.txt");
    helper(2000, "fileKind");  // a helper of the files' kind, before them
    TOrderRecorder* low = helper(500, "low");
    TOrderRecorder* link = helper(8000, "link");
    file("c.txt");
    directory->SendToHelpers(directory, hmStatus, nullptr);
    EXPECT_EQ(order, (std::vector<std::string>{"fileKind", "link", "dialog"}));

    // Kinds are asked at each broadcast; freed helpers and files drop out.
    order.clear();
    // After the change, low(2500) is reached while link(100) is not. The answer still follows the
    // stored positions, so low comes before fileKind.
    low->kind = 2500;
    link->kind = 100;
    Free(b);
    directory->SendToHelpers(directory, hmHideStatus, nullptr);
    EXPECT_EQ(order, (std::vector<std::string>{"low", "fileKind", "dialog"}));
    order.clear();
    Free(low);
    directory->SendToHelpers(directory, hmHideStatus, nullptr);
    EXPECT_EQ(order, (std::vector<std::string>{"fileKind", "dialog"}));
    // a, c, fileKind, link and dialog remain, so the five children count both the files and the
    // helpers.
    EXPECT_EQ(directory->ChildCount(), 5);
}

}  // namespace
