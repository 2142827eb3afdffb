// The passes of a file container: the build's compress pass into the
// container's archive with its options, the sizes read back from the
// archive, and the plain copy pass.

#include <gtest/gtest.h>

#include "archive/cmp_TQrvlCompress.h"
#include "objects/cmp_TInstallContainer_exceptions.h"
#include "objects/cmp_TInstallContainer_install_file.h"
#include "paths/cmp_TPathSpecifier_standard.h"
#include "support_install_tree.h"
#include "test_support/fresh_machine.h"
#include "test_support/machine_files.h"
#include "vcl/files/file_routines.h"

namespace {

// Two files from C:\src are set up: a 1000-byte one that installs and a 300-byte one marked not to
// be included.
class Passes : public ::testing::Test {
protected:
    Passes() {
        directory->SetDestDirType(nullptr);
        directory->SetDestDir("C:\\Program Files\\App");
        directory->SetArchiveFile("C:\\dist\\files.1");
        for (auto [name, size] : {std::pair{"kept.txt", 1000}, std::pair{"left.txt", 300}}) {
            testsupport::PlaceBytes(std::string(static_cast<size_t>(size), 'k'), std::string("C:\\src\\") + name);
            auto* file = new TInstallFile(&form);
            file->SetIncludeFromDir("C:\\src");
            file->SetFileName(name);
            file->SetContainer(directory);
            files.push_back(file);
        }
        files[1]->SetInclude(false);
    }
    // Opens the built archive with a fresh engine and lists its members' header names in stored
    // order. The names are the full source paths.
    std::vector<std::string> Members() {
        TQrvlCompress engine(nullptr);
        engine.SetCompressedFile("C:\\dist\\files.1");
        std::vector<std::string> names;
        for (int i = 0; i < engine.MemberCount(); ++i) names.push_back(engine.GetFileStats(i).Header.Name);
        return names;
    }

    testsupport::FreshMachine machine{"XP"};
    const bool registered = (RegisterTestClasses(), true);
    TSetupForm form{nullptr};
    TInstallDirectory* directory = new TInstallDirectory(&form);
    std::vector<TInstallFile*> files;
};

// The archive path first holds bytes that are not an archive, and the pass replaces them. The
// plain pass takes only the included file, and coIncludeAll takes both. After the pass each file's
// Include and AddToArchive settings are back, its archive type points at the container's archive,
// and it carries this build's marker.
TEST_F(Passes, CompressReplacesTheContainerArchiveAndRestoresEachFile) {
    testsupport::PlaceBytes("an old archive", "C:\\dist\\files.1");
    directory->Compress({coForceNetFilesLocal});
    EXPECT_EQ(Members(), (std::vector<std::string>{"C:\\src\\kept.txt"}));

    directory->Compress({coForceNetFilesLocal, coIncludeAll});
    // Children stand in kind order, the later attached first.
    EXPECT_EQ(Members(), (std::vector<std::string>{"C:\\src\\left.txt", "C:\\src\\kept.txt"}));
    EXPECT_FALSE(files[1]->Include()) << "excluded again after the pass";
    EXPECT_EQ(files[0]->AddToArchive(), lzcOverwrite) << "the pass's lzcOnlyAdd is given back";
    EXPECT_NE(dynamic_cast<TpsContainerArchiveFile*>(files[0]->ArchiveFileType()), nullptr);
    EXPECT_EQ(files[0]->BuildMarker(), kCompressedInThisBuild);
    EXPECT_EQ(directory->BusyState(), busyNone);
}

// Conflicting force options are rejected before the existing archive is touched, so its bytes
// survive.
TEST_F(Passes, BothForceOptionsAreRefusedBeforeAnythingIsDeleted) {
    testsupport::PlaceBytes("an old archive", "C:\\dist\\files.1");
    try {
        directory->Compress({coForceNetFilesLocal, coForceFilesNet});
        FAIL();
    } catch (const IEFileContainer& e) {
        EXPECT_STREQ(e.what(), "Cannot pass both coForceNetFilesLocal and coForceFilesNet to Compress");
    }
    EXPECT_EQ(testsupport::MachineFileBytes("C:\\dist\\files.1"), "an old archive");
}

// Sizes are zeroed and then read back from the archive. Only the included file counts (1000)
// unless all are asked for (1000 + 300 = 1300), and the compressed sizes follow the same order.
TEST_F(Passes, SizesCountOnlyWhatWillInstallUnlessAllAreAsked) {
    directory->Compress({coForceNetFilesLocal, coIncludeAll});
    for (TInstallFile* file : files) file->SetSize(0);
    directory->ReadInfoFromArchive();
    EXPECT_TRUE(directory->InfoRead());
    EXPECT_EQ(directory->TotalFileSize(false), 1000);
    EXPECT_EQ(directory->TotalFileSize(true), 1300);
    EXPECT_GT(directory->CompressedSize(true), directory->CompressedSize(false));
    EXPECT_GT(directory->CompressedSize(false), 0);
}

// Only the included file is copied into the destination, and the container is idle afterwards.
TEST_F(Passes, CopyFilesCopiesTheIncludedFiles) {
    directory->CopyFiles();
    EXPECT_EQ(testsupport::MachineFileBytes("C:\\Program Files\\App\\kept.txt"), std::string(1000, 'k'));
    EXPECT_FALSE(FileExists("C:\\Program Files\\App\\left.txt"));
    EXPECT_EQ(directory->BusyState(), busyNone);
}

}  // namespace
