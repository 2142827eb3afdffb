// The passes of a file container over its files and sub-containers: the
// build's compress pass, the plain copy pass, the source information pass,
// the compressed sizes and the net-archive questions.

#include "objects/cmp_TInstallContainer_exceptions.h"
#include "objects/cmp_TInstallContainer_file_container.h"
#include "objects/cmp_TInstallContainer_install_driver.h"
#include "objects/cmp_TInstallContainer_install_file.h"
#include "paths/cmp_TPathSpecifier_standard.h"
#include "support/routines_Strings.h"
#include "vcl/files/file_routines.h"
#include "vcl/system/file_name_parts.h"

namespace {

// A child's archive settings and Include, put back when the pass moves on.
class SavedArchiveSettings {
public:
    // Captures the child's settings at construction; the destructor writes them back when
    // CompressChild leaves, also when the child's Compress throws.
    explicit SavedArchiveSettings(TFileRelated& child)
        : child_(child), addToArchive_(child.AddToArchive()), archiveFile_(child.ArchiveFile()),
          archiveFileType_(child.ArchiveFileType()), include_(child.Include()) {}
    ~SavedArchiveSettings() {
        child_.SetAddToArchive(addToArchive_);
        // Archive file and type are written back together through StoreArchiveSettings.
        child_.StoreArchiveSettings(archiveFile_, archiveFileType_);
        child_.SetInclude(include_);
    }
    // Not copyable, so the settings are restored exactly once.
    SavedArchiveSettings(const SavedArchiveSettings&) = delete;
    SavedArchiveSettings& operator=(const SavedArchiveSettings&) = delete;

private:
    TFileRelated& child_;
    TlzhCommand addToArchive_;
    std::string archiveFile_;
    TCustomPathSpecifier* archiveFileType_;
    bool include_;
};

// The part of a path after its first colon (the whole path without one).
std::string AfterDrive(const std::string& path) {
    // Example: "C:\Build\a.1" gives "\Build\a.1", which CompressChild appends to the build folder;
    // a path without a colon is returned whole.
    const auto colon = path.find(':');
    return colon == std::string::npos ? path : path.substr(colon + 1);
}

}  // namespace

// Kind 4 and any other value fall to default and do nothing; busyState_ is reset either way.
void TFileContainer::Process(int32_t kind) {
    try {
        switch (kind) {
            case 1:
                Compress({});
                break;
            case 2:
                Install();
                break;
            case 3:
                CopyFiles();
                break;
            default:
                break;
        }
    } catch (...) {
        busyState_ = busyNone;
        throw;
    }
    busyState_ = busyNone;
}

// BusyState is set before the pass, so notifications from the children are handled during it.
void TFileContainer::RunPass(uint8_t state, const std::function<void()>& pass) {
    busyState_ = state;
    try {
        pass();
    } catch (...) {
        busyState_ = busyNone;
        SendToHelpers(this, hmOperationEnded, nullptr);
        throw;
    }
    busyState_ = busyNone;
    SendToHelpers(this, hmOperationEnded, nullptr);
}

void TFileContainer::Compress(TCompressOptions options) {
    // Checked before RunPass, so a rejected call sends no hmOperationEnded.
    if (options.Contains(coForceNetFilesLocal) && options.Contains(coForceFilesNet))
        throw IEFileContainer("Cannot pass both coForceNetFilesLocal and coForceFilesNet to Compress");
    RunPass(busyCompress, [&] {
        if (OnBeforeProcess()) OnBeforeProcess()(this);
        // An excluded container still raises OnBeforeProcess and the end-of-pass broadcast, but
        // compresses nothing; coIncludeAll overrides Include only for children.
        if (Include()) {
            if (Container() != nullptr) Container()->DoInformationEventControl(this, ieContainerStarted, this);
            ReadFileInfo();
            totalSize_ = TotalFileSize(options.Contains(coIncludeAll));
            doneSize_ = 0;
            // buildDir is the folder of the container's own archive, without a trailing backslash.
            const std::string buildDir = ExcludeTrailingBackslash(ExtractFileDir(GetArchivePath()));
            try {
                // Example: build folder C:\Build and a container named G give C:\Build\<net
                // directory>\G.1; a missing net location is tolerated only with
                // coForceNetFilesLocal.
                SetLocalArchivePath(buildDir + "\\" + GetNetDirectory() + "\\" + Name() + ".1");
            } catch (const IEFileRel_NoNetLocation&) {
                if (!options.Contains(coForceNetFilesLocal)) throw;
            }
            auto deleteArchive = [this](const std::string& path) {
                if (FileExists(path) && !DeleteFile(path))
                    throw IEFileContainer("%s cannot delete the archive file %s", {Name(), path});
            };
            // In overwrite mode the container's ".1" archive is deleted so the files start a new
            // one.
            if (AddToArchive() == lzcOverwrite) deleteArchive(ChangeFileExt(GetArchivePath(), ".1"));
            // The shared net archive is rebuilt whenever a file is net, or when files are forced
            // net and the container has any.
            if (HasNetFiles() || (options.Contains(coForceFilesNet) && FileCount() > 0))
                deleteArchive(LocalArchivePath());
            // The loop walks the children present when the pass starts.
            const std::vector<TInstallContainer*> children = [this] {
                std::vector<TInstallContainer*> list;
                for (int i = 0; i < ChildCount(); ++i) list.push_back(Children(i));
                return list;
            }();
            for (TInstallContainer* child : children)
                if (auto* related = dynamic_cast<TFileRelated*>(child)) CompressChild(*related, options, buildDir);
            if (OnAfterProcess()) OnAfterProcess()(this);
            if (Container() != nullptr) Container()->DoInformationEventControl(this, ieContainerEnded, this);
        }
    });
}

void TFileContainer::CompressChild(TFileRelated& child, TCompressOptions options, const std::string& buildDir) {
    auto* file = dynamic_cast<TCustomInstallFile*>(&child);
    // Only files can be net: coForceNetFilesLocal keeps every file local, and coForceFilesNet
    // makes every file net.
    const bool net = file != nullptr && !options.Contains(coForceNetFilesLocal) &&
                     (child.Net() || options.Contains(coForceFilesNet));
    // Restored after the child's own Compress below has run.
    const SavedArchiveSettings saved(child);
    // coIncludeAll includes an excluded child for this pass only.
    if (!child.Include() && options.Contains(coIncludeAll)) child.SetInclude(true);
    const auto netArchive = [&] { return buildDir + "\\" + child.GetNetDirectory() + "\\" + child.Name() + ".1"; };
    // A net file with its own location overwrites its own archive in the build folder, with no
    // type specifier.
    if (net && child.NetLocation() != nullptr) {
        child.SetAddToArchive(lzcOverwrite);
        child.StoreArchiveSettings(netArchive(), nullptr);
    } else if (!net) {
        TCustomPathSpecifier* type = child.ArchiveFileType();
        if (dynamic_cast<TpsContainerArchiveFile*>(type) != nullptr) {
            child.SetAddToArchive(lzcOnlyAdd);
        } else if (dynamic_cast<TpsInstallSource*>(type) != nullptr) {
            TInstallDriver* driver = InstallDriver();
            const std::string folder =
                driver != nullptr ? ExcludeTrailingBackslash(ExtractFileDir(driver->GetArchivePath())) : buildDir;
            child.StoreArchiveSettings(folder + child.ArchiveFile(), nullptr);
            child.SetAddToArchive(lzcOverwrite);
        } else if (options.Contains(coArchivesToBuildDir)) {
            child.StoreArchiveSettings(buildDir + AfterDrive(child.GetArchivePath()), nullptr);
            child.SetAddToArchive(lzcOverwrite);
        }
    } else {
        // A net file without a location is added to the container's shared local archive unless it
        // needs an archive of its own.
        child.SetAddToArchive(lzcOnlyAdd);
        child.StoreArchiveSettings(file->NeedsOwnArchive() ? netArchive() : LocalArchivePath(), nullptr);
    }
    // Sub-containers recurse with the same options.
    if (auto* container = dynamic_cast<TFileContainer*>(&child))
        container->Compress(options);
    else if (file != nullptr)
        file->Compress();
}

void TFileContainer::CopyFiles() {
    // Each sub-container runs its own RunPass, so each sends its own hmOperationEnded.
    RunPass(busyCopy, [&] {
        if (OnBeforeProcess()) OnBeforeProcess()(this);
        if (Include()) {
            if (Container() != nullptr) Container()->DoInformationEventControl(this, ieContainerStarted, this);
            ReadFileInfo();
            totalSize_ = TotalFileSize(false);
            doneSize_ = 0;
            // Files are copied before the sub-containers.
            for (TCustomInstallFile* file : CompList<TCustomInstallFile>()) file->Copy();
            for (TFileContainer* container : CompList<TFileContainer>()) container->CopyFiles();
            if (OnAfterProcess()) OnAfterProcess()(this);
            if (Container() != nullptr) Container()->DoInformationEventControl(this, ieContainerEnded, this);
        }
    });
}

void TFileContainer::ReadFileInfo() {
    for (TCustomInstallFile* file : CompList<TCustomInstallFile>()) file->ReadFileInfo();
    for (TFileContainer* container : CompList<TFileContainer>()) container->ReadFileInfo();
}

// Unlike SumFileSizes this always recurses, and sums archived rather than source sizes; excluded
// children are skipped unless `all`.
int32_t TFileContainer::CompressedSize(bool all) {
    int32_t sum = 0;
    for (int i = 0; i < ChildCount(); ++i) {
        TInstallContainer* child = Children(i);
        if (!all && !child->WillInstall()) continue;
        if (auto* file = dynamic_cast<TCustomInstallFile*>(child))
            sum += file->ArchivedSize();
        else if (auto* container = dynamic_cast<TFileContainer*>(child))
            sum += container->CompressedSize(all);
    }
    return sum;
}

std::string TFileContainer::GetLocalArchivePath() {
    std::string path;
    if (!FindLocalArchive(path))
        throw IEFileContainer(
            "%s has not yet downloaded the archive file and therefore cannot retrieve the path of the archive file",
            {Name()});
    return path;
}

bool TFileContainer::HasNetFiles() const {
    for (TCustomInstallFile* file : CompList<TCustomInstallFile>())
        if (file->Net()) return true;
    return false;
}

bool TFileContainer::NeedsDownload() {
    // Sub-containers are not checked; only attached files count.
    if (CurrentDistributeType() == dtTraditional) return false;
    for (TCustomInstallFile* file : CompList<TCustomInstallFile>())
        if (file->Net() && file->Include() && file->NetLocation() == nullptr) return true;
    return false;
}
