/*
 * Keeps the archive settings of a file-related object: a path specifier plus a relative
 * ArchiveFile, the registry record of a downloaded local copy, and the relay of download progress.
 * SetContainer points the archive at the container's archive when the object is attached to
 * another file-related object or a group. The archive setters empty ArchiveFile under a container
 * or main archive specifier. The setters register FreeNotification, so Notification can clear the
 * specifier and the net location when either is removed. Loaded reads the registry record into
 * LocalArchivePath.
 */
#include "objects/cmp_TInstallContainer_file_related.h"

#include "objects/cmp_TInstallContainer_group.h"
#include "objects/cmp_TInstallContainer_parameters.h"
#include "objects/cmp_TInstallContainer_registries.h"
#include "paths/routines_Registry.h"
#include "paths/cmp_TPathSpecifier_standard.h"
#include "vcl/files/file_routines.h"
#include "vcl/system/file_name_parts.h"
#include "vcl/system/strutils.h"

namespace {

// These are the specifiers under which the setters below keep ArchiveFile empty.
bool IsContainerOrMainArchive(const TCustomPathSpecifier* specifier) {
    return dynamic_cast<const TpsContainerArchiveFile*>(specifier) != nullptr ||
           dynamic_cast<const TpsMainArchiveFile*>(specifier) != nullptr;
}

}  // namespace

// Objects of this kind install with their container by default.
TFileRelated::TFileRelated(TComponent* owner) : TInstallObject(owner) { SetInstallWithContainer(true); }

void TFileRelated::SetContainer(TInstallContainer* value) {
    // The comparison must run before the base call, because the base call changes Container().
    const bool changed = value != Container();
    TInstallObject::SetContainer(value);
    // Loading keeps the streamed archive settings, and reassigning the same container changes
    // nothing.
    if (!changed || IsLoading()) return;
    if (dynamic_cast<TFileRelated*>(value) != nullptr || dynamic_cast<TCustomInstallGroup*>(value) != nullptr) {
        // Find may return nullptr. The archive then has no specifier, and with ArchiveFile cleared
        // GetArchivePath returns an empty string.
        archiveFileType_ = StandardPathSpecifiers().Find<TpsContainerArchiveFile>();
        if (archiveFileType_ != nullptr) archiveFileType_->FreeNotification(this);
        archiveFile_.clear();
    } else if (dynamic_cast<TpsContainerArchiveFile*>(archiveFileType_) != nullptr) {
        archiveFileType_ = nullptr;
    }
}

std::string TFileRelated::GetArchivePath() {
    // Without a specifier only ArchiveFile remains. For example, a specifier path "C:\Setup\" with
    // ArchiveFile "data\" gives "C:\Setup\data\", then "C:\Setup\data".
    const std::string base = archiveFileType_ != nullptr ? archiveFileType_->GetPath(this) : std::string();
    return ExcludeTrailingBackslash(base + archiveFile_);
}

bool TFileRelated::FindLocalArchive(std::string& path) {
    // Without a name there is no key to read.
    if (Trim(Name()).empty()) return false;
    const std::string found = ReadRegistryString(hkLocalMachine, InstallKey() + "\\" + Name(), "LocalFile", "");
    // A record whose file has since been removed counts as no local copy, so callers download
    // again.
    if (Trim(found).empty() || !FileExists(found)) return false;
    path = found;
    return true;
}

void TFileRelated::SetLocalArchive(const std::string& path) {
    if (Trim(Name()).empty() || Trim(path).empty()) return;
    try {
        WriteRegistryString(hkLocalMachine, InstallKey() + "\\" + Name(), "LocalFile", path);
    } catch (const Exception&) {
        // The record only saves a later download; the install goes on without it.
    }
}

bool TFileRelated::IsArchiveLocal() {
    // A path already set by Loaded or DownloadArchive answers without reading the registry.
    if (!Trim(localArchivePath_).empty()) return true;
    std::string path;
    return FindLocalArchive(path);
}

void TFileRelated::DataReceived(TObject* sender, const std::string& fileName, int32_t bytes, int32_t totalBytes,
                                int32_t fileSize, const char* buffer) {
    (void)sender;
    TDownloadStatusParameter parameter(bytes, fileName, fileSize, totalBytes);
    // The same parameter object goes first to the object's own handler, then to the helpers, then
    // to the container.
    if (onDataReceived_) onDataReceived_(this, fileName, bytes, totalBytes, fileSize, buffer);
    SendToHelpers(this, hmDataReceived, &parameter);
    if (Container() != nullptr) Container()->DoInformationEventControl(this, ieDataReceived, &parameter);
}

void TFileRelated::SetArchiveFile(const std::string& archiveFile) {
    // The test uses the current specifier, so setting the type first and then the file leaves an
    // empty name outside loading.
    archiveFile_ = !IsLoading() && IsContainerOrMainArchive(archiveFileType_) ? std::string() : archiveFile;
}

void TFileRelated::SetArchiveFileType(TCustomPathSpecifier* specifier) {
    // Checking runs before the store, so if CheckObject throws, the old specifier stays.
    if (!IsLoading() && specifier != nullptr) specifier->CheckObject(this);
    archiveFileType_ = specifier;
    if (specifier != nullptr) specifier->FreeNotification(this);
    // Unlike SetArchiveFile, this clears ArchiveFile even while loading.
    if (IsContainerOrMainArchive(specifier)) archiveFile_.clear();
}

void TFileRelated::StoreArchiveSettings(const std::string& archiveFile, TCustomPathSpecifier* archiveFileType) {
    // With no check and no clearing, a saved pair is restored exactly.
    archiveFile_ = archiveFile;
    archiveFileType_ = archiveFileType;
    if (archiveFileType != nullptr) archiveFileType->FreeNotification(this);
}

void TFileRelated::SetNetLocation(TComponent* location) {
    netLocation_ = location;
    if (location != nullptr) location->FreeNotification(this);
}

void TFileRelated::Loaded() {
    TInstallObject::Loaded();
    std::string path;
    // Without a valid record, LocalArchivePath keeps its value.
    if (FindLocalArchive(path)) localArchivePath_ = path;
}

void TFileRelated::Notification(TComponent* component, TOperation operation) {
    TInstallObject::Notification(component, operation);
    // Only removals matter; every other operation leaves the references alone.
    if (operation != opRemove || component == nullptr) return;
    if (component == archiveFileType_) archiveFileType_ = nullptr;
    if (component == netLocation_) SetNetLocation(nullptr);
}
