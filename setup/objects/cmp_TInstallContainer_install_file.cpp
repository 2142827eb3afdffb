#include "objects/cmp_TInstallContainer_install_file.h"

#include "objects/cmp_TInstallContainer_registries.h"
#include "support/routines_Strings.h"
#include "vcl/system/file_name_parts.h"

TCustomInstallFile::TCustomInstallFile(TComponent* owner) : TFileRelated(owner) {
    SetNet(false);
    AllInstallFiles().Add(this);
}

TCustomInstallFile::~TCustomInstallFile() {
    AllInstallFiles().Remove(this);
    DeferredRegistrations().Remove(this);
}

std::string TCustomInstallFile::SourcePath() const { return AddTrailingBackslash(includeFromDir_) + fileName_; }

void TCustomInstallFile::InstallObjects() {
    throw ENotImplemented("Installing a file is not implemented yet (" + Name() + ")");
}

void TCustomInstallFile::ReadInfoFromArchive() {
    throw ENotImplemented("Reading a file's archive information is not implemented yet (" + Name() + ")");
}
