#pragma once
// Test fixture: a fresh machine with a directory holding one install file,
// compressed into C:\dist\files.1 by the build's pass, ready to install into
// C:\Program Files\App.

#include <algorithm>
#include <string>

#include "objects/cmp_TInstallContainer_install_file.h"
#include "support_install_tree.h"
#include "test_support/fresh_machine.h"
#include "test_support/machine_files.h"

inline const std::string kOneFileDest = "C:\\Program Files\\App";

class OneFile {
public:
    // The file `name` in C:\src with `content`, on a machine of `windows`.
    OneFile(const char* windows, const std::string& name, const std::string& content) : machine(windows) {
        directory->SetDestDirType(nullptr);
        directory->SetDestDir(kOneFileDest);
        directory->SetArchiveFile("C:\\dist\\files.1");
        testsupport::PlaceBytes(content, "C:\\src\\" + name);
        file->SetName("IF" + name.substr(0, name.find('.')));
        file->SetIncludeFromDir("C:\\src");
        file->SetFileName(name);
        file->SetContainer(directory);
        directory->Compress({coForceNetFilesLocal});
        directory->codes.clear();
    }
    std::string Destination() const { return kOneFileDest + "\\" + file->FileName(); }
    bool Notified(int32_t code) const {
        return std::find(directory->codes.begin(), directory->codes.end(), code) != directory->codes.end();
    }

    testsupport::FreshMachine machine;
    // Before the form: its containers make the registered standard specifiers.
    const bool registered = (RegisterTestClasses(), true);
    TSetupForm form{nullptr};
    TRecordingDirectory* directory = new TRecordingDirectory(&form);
    TInstallFile* file = new TInstallFile(&form);
};
