/*
 * Uses a snapshot vector from CompList, so freeing files leaves the walked sequence unchanged;
 * sub-containers and their files are not visited.
 */
#include "objects/cmp_TInstallContainer_directory.h"

#include "objects/cmp_TInstallContainer_install_file.h"
#include "vcl/files/file_routines.h"

void TInstallDirectory::RemoveMissingFiles() {
    const std::vector<TCustomInstallFile*> files = CompList<TCustomInstallFile>();
    for (auto file = files.rbegin(); file != files.rend(); ++file)
        if (!FileExists((*file)->SourcePath())) Free(*file);
}
