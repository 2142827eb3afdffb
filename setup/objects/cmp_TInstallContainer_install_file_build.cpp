// The install file at build time and the information passes: compressing
// the source into the archive, a plain copy, and reading size, date and
// version from the archive member or the source file.

#include <memory>

#include "archive/cmp_TQrvlCompress.h"
#include "objects/cmp_TInstallContainer_exceptions.h"
#include "objects/cmp_TInstallContainer_file_container.h"
#include "objects/cmp_TInstallContainer_install_driver.h"
#include "objects/cmp_TInstallContainer_install_file.h"
#include "objects/cmp_TInstallContainer_registries.h"
#include "support/routines_FileSystem.h"
#include "vcl/files/file_routines.h"
#include "vcl/files/files.h"
#include "vcl/system/ansistrings.h"
#include "vcl/system/file_name_parts.h"
#include "vcl/system/strutils.h"

namespace {

// The engine's handlers of one operation, cleared again when it ends.
class EngineHandlers {
public:
    explicit EngineHandlers(TQrvlCompress& engine) : engine_(engine) {}
    // The engine is shared, so handlers left in place would call this file's lambdas during
    // another file's operation, or after this file is destroyed.
    ~EngineHandlers() {
        engine_.SetOnStatus({});
        engine_.SetOnAborted({});
    }
    // Copying is disabled so that exactly one object clears the handlers for each operation.
    EngineHandlers(const EngineHandlers&) = delete;
    EngineHandlers& operator=(const EngineHandlers&) = delete;

private:
    TQrvlCompress& engine_;
};

}  // namespace

void TCustomInstallFile::Compress() {
    state_ = ifsCompress;
    try {
        if (onBeforeCompress_) onBeforeCompress_(this);
        NotifyContainer(ieBeforeCompressFile, this);
        const std::string archive = GetArchivePath();
        // A blank archive path raises before any folder is created or the engine is touched.
        if (Trim(archive).empty()) RaiseBlankArchive();
        // An excluded file still fires the before-compress event and notification, but no
        // after-compress ones.
        if (Include()) {
            ForceDirectories(ExtractFileDir(archive));
            TQrvlCompress& engine = SharedArchiveEngine();
            // The guard is declared before the handlers are set, so its destructor clears them
            // when this block ends, even when AddFiles throws.
            const EngineHandlers handlers(engine);
            engine.SetCompressedFile(archive);
            engine.SetOnAborted(TNotifyEvent(this, [this](TObject*) { RaiseUserAbort(); }));
            engine.SetOnStatus(TlzhFileStatsEvent(
                this, [this](TQrvlCompress*, const TlzhFileStats& stats) { HandleEngineStatus(stats); }));
            // The list is cleared so that only this file's source is added. The UniqueID passed
            // with it is what ReadInfoFrom later looks up through IndexOfUniqueID.
            engine.FilesToProcess()->Clear();
            engine.FilesToProcess()->Add(SourcePath());
            engine.AddFiles(AddToArchive(), uniqueID_);
            // The build marker is set only after AddFiles has returned without an error.
            buildMarker_ = kCompressedInThisBuild;
            if (onAfterCompress_) onAfterCompress_(this);
            NotifyContainer(ieAfterCompressFile, this);
        }
    } catch (const EAbort&) {
        // Ends this file's compress silently.
    } catch (...) {
        state_ = ifsNone;
        throw;
    }
    // Only a normal end or an EAbort reaches this point. Other errors reset State and pass on
    // without sending hmOperationEnded.
    state_ = ifsNone;
    SendToHelpers(this, hmOperationEnded, nullptr);
}

void TCustomInstallFile::Copy() {
    state_ = ifsCopying;
    try {
        if (onBeforeCopy_) onBeforeCopy_(this);
        NotifyContainer(ieBeforeCopyFile, this);
        if (Include()) {
            // The blank check comes first so that ForceDirectories is never given an empty path.
            // No OnAborted handler is set for a plain copy.
            if (Trim(GetDestPath()).empty()) RaiseBlankDestination();
            ForceDirectories(GetDestPath());
            TQrvlCompress& engine = SharedArchiveEngine();
            const EngineHandlers handlers(engine);
            engine.SetOnStatus(TlzhFileStatsEvent(
                this, [this](TQrvlCompress*, const TlzhFileStats& stats) { HandleEngineStatus(stats); }));
            engine.CopyPlainFile(SourcePath(), DestinationPath());
            if (onAfterCopy_) onAfterCopy_(this);
            NotifyContainer(ieAfterCopyFile, this);
        }
    } catch (...) {
        state_ = ifsNone;
        SendToHelpers(this, hmOperationEnded, nullptr);
        throw;
    }
    state_ = ifsNone;
    SendToHelpers(this, hmOperationEnded, nullptr);
}

void TCustomInstallFile::ReadInfoFromArchive() {
    TInstallDriver* driver = InstallDriver();
    // During an install, information already read is kept; outside an install it is read again on
    // each call.
    if (driver != nullptr && driver->IsInstalling() && InfoRead()) return;
    const TDistributeType type = CurrentDistributeType();
    // The qualified call skips this class's GetArchivePath override, so these distribution types
    // never use the net local copy.
    if (type == dtTraditional || (type == dtTraditionalNet && !Net())) {
        ReadInfoFrom(TFileRelated::GetArchivePath());
        return;
    }
    if (NeedsOwnArchive() && IsArchiveLocal()) {
        ReadInfoFrom(LocalArchivePath());
        return;
    }
    auto* container = dynamic_cast<TFileContainer*>(Container());
    if (container == nullptr)
        throw IECustomInstallFile(
            "%s cannot perform ReadInfoFromArchive because either no container is assigned or the container is not "
            "TFileContainer",
            {Name()});
    // When the container's archive is not local, nothing is read and the earlier Size, Date and
    // Version stay as they were.
    if (container->IsArchiveLocal()) ReadInfoFrom(container->LocalArchivePath());
}

void TCustomInstallFile::ReadInfoFrom(const std::string& archivePath) {
    if (Trim(archivePath).empty()) RaiseBlankArchive();
    TInstallDriver* driver = InstallDriver();
    std::unique_ptr<TQrvlCompress> privateEngine;
    // A private engine is made for any archive other than the driver's (compared without case).
    // The shared engine is therefore only ever pointed at the archive it already serves, and the
    // private one is freed at return.
    if (driver == nullptr || !AnsiSameText(archivePath, driver->GetArchivePath()))
        privateEngine = std::make_unique<TQrvlCompress>(nullptr);
    TQrvlCompress& engine = privateEngine ? *privateEngine : SharedArchiveEngine();
    engine.SetCompressedFile(archivePath);
    const int index = engine.IndexOfUniqueID(uniqueID_);
    // When no member carries this UniqueID, the method returns without SetInfoRead, so a later
    // call tries again.
    if (index < 0) return;
    const TlzhFileStats stats = engine.GetFileStats(index);
    archivedSize_ = stats.Header.CompressedSize;
    date_ = stats.Header.Date;
    size_ = stats.Header.Size;
    SetVersion(stats.Header.Version);
    SetInfoRead();
}

void TCustomInstallFile::ReadFileInfo() {
    const std::string source = SourcePath();
    try {
        // The file is opened only to read its size and to turn a missing or unreadable source into
        // IECustomInstallFile. A date that cannot be read leaves Date as it was.
        TBinaryFile file(source, TFileMode::Read);
        const std::optional<TDateTime> date = ReadFileDate(source);
        if (date) date_ = *date;
        size_ = static_cast<int32_t>(file.Size());
    } catch (const EInOutError&) {
        throw IECustomInstallFile(
            "Could not open or find the following file when trying to read the Size, Date, and Version :%s", {source});
    }
    // The version is read outside the try, so errors from the version reader pass on unchanged,
    // and SetVersion keeps at most 20 characters.
    VersionReader().SetFileName(source);
    SetVersion(VersionReader().VersionInfo()->FileVersion);
}
