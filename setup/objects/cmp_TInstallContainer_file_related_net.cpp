// Net archives of file-related objects: which location serves them, the
// local folder named after it, and the download into a local copy.

#include "objects/cmp_TInstallContainer_exceptions.h"
#include "objects/cmp_TInstallContainer_file_container.h"
#include "objects/cmp_TInstallContainer_install_driver.h"
#include "objects/cmp_TInstallContainer_install_file.h"
#include "objects/cmp_TInstallContainer_net_location.h"
#include "support/routines_API.h"
#include "vcl/files/file_routines.h"
#include "vcl/system/file_name_parts.h"
#include "vcl/system/strutils.h"

namespace {

// "/" becomes "-"; characters a file name cannot hold are dropped.
std::string Clean(const std::string& text) {
    // Builds a new string one character at a time. For example, "pub/files:v2" becomes
    // "pub-filesv2".
    std::string result;
    for (char c : text) {
        if (c == '/')
            result += '-';
        else if (std::string_view("\"*:;<>?\\|").find(c) == std::string_view::npos)
            result += c;
    }
    return result;
}

}  // namespace

const char* RootDirectoryCaption(bool ftp) { return ftp ? "FTP Root directory" : "HTTP Root directory"; }

TComponent* TFileRelated::FindNetLocation() {
    // An object's own location comes first. After that, an install file takes its file container's
    // answer, and any other object takes the driver's.
    if (netLocation_ != nullptr) return netLocation_;
    if (dynamic_cast<TCustomInstallFile*>(this) != nullptr) {
        auto* container = dynamic_cast<TFileContainer*>(Container());
        return container != nullptr ? container->FindNetLocation() : nullptr;
    }
    TInstallDriver* driver = InstallDriver();
    // The driver is excluded. Its own netLocation_ was already found null above, so it gets
    // nullptr.
    return driver != nullptr && driver != this ? driver->NetLocation() : nullptr;
}

std::string TFileRelated::GetNetDirectory() {
    const TNetArchiveLocation* location = AsNetArchiveLocation(FindNetLocation());
    if (location == nullptr) throw IEFileRel_NoNetLocation("Could not find a net install location for %s", {Name()});
    const std::string directory = location->LoginDirectory();
    // For example, host "host1" with directory "/pub/x" gives "host1\-pub-x". An FTP login with a
    // blank directory gives "host1\FTP Root directory".
    const std::string folder = !Trim(directory).empty() ? Clean(directory) : RootDirectoryCaption(location->LoginIsFTP());
    return Clean(location->LoginHostname()) + "\\" + folder;
}

void TFileRelated::DownloadArchive() {
    std::string found;
    // A copy recorded by an earlier run is reused, and nothing is downloaded.
    if (FindLocalArchive(found)) {
        localArchivePath_ = found;
        return;
    }
    TNetArchiveLocation* location = AsNetArchiveLocation(FindNetLocation());
    if (location == nullptr) throw IEFileRel_NoNetLocation("Could not find a net install location for %s", {Name()});
    // The message says whether the incomplete login belongs to the object's own NetLocation or to
    // one inherited from its container or the driver.
    if (!location->LoginComplete()) {
        if (netLocation_ != nullptr)
            throw IEFileRelated(
                "%s could not install itself because the TNetLocation component's properties, in the NetLocation "
                "property, have not been filled in",
                {Name()});
        throw IEFileRelated(
            "%s could not install itself because the LoginInformation property of the TInstall component has not "
            "been properly filled in",
            {Name()});
    }
    // The temporary name takes the ".1" extension, like the remote name Name + ".1".
    localArchivePath_ = ChangeFileExt(NewTempFileName(true), ".1");
    // A failed or cancelled download leaves no local copy behind: a partial
    // file named as the local archive would be taken for the whole one.
    const auto forgetLocalCopy = [this] {
        DeleteFile(localArchivePath_);
        localArchivePath_.clear();
    };
    try {
        // Each block passes through DataReceived, so the handler, the helpers and the container
        // all see the progress.
        location->DownloadFile(Name() + ".1", localArchivePath_,
                               TDataReceivedEvent(this, [this](TObject* sender, const std::string& fileName,
                                                               int32_t bytes, int32_t totalBytes, int32_t fileSize,
                                                               const char* buffer) {
                                   DataReceived(sender, fileName, bytes, totalBytes, fileSize, buffer);
                               }));
    } catch (...) {
        forgetLocalCopy();
        throw;
    }
    // An aborted download returns normally, so the abort has to be checked after the call.
    if (location->DownloadAborted()) {
        forgetLocalCopy();
        throw EAIUserAbort();
    }
    // The record is written only after a complete download, so FindLocalArchive never returns a
    // partial file.
    SetLocalArchive(localArchivePath_);
}
