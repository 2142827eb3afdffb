/*
 * Manages install files: their source and destination paths, unique IDs, the archive path used
 * while installing, state-driven actions and property rules. Every property setter copies Current
 * into a Settings value, changes one field and passes it to ChangeSettings. Outside loading,
 * ChangeSettings validates the container and rejects a duplicate source. It then derives the
 * dependent fields (destination name, read-only attribute, ActiveX, file type, overwrite mode,
 * destination folder) and stores everything. Constructors add the file to AllInstallFiles and take
 * an ID from UniqueIDs. The destructor releases both and removes any deferred registration.
 */
#include "objects/cmp_TInstallContainer_install_file.h"

#include "objects/cmp_TInstallContainer_exceptions.h"
#include "objects/cmp_TInstallContainer_file_container.h"
#include "objects/cmp_TInstallContainer_install_driver.h"
#include "objects/cmp_TInstallContainer_registries.h"
#include "paths/cmp_TPathSpecifier_standard.h"
#include "support/routines_Strings.h"
#include "vcl/files/file_routines.h"
#include "vcl/system/ansistrings.h"
#include "vcl/system/file_name_parts.h"
#include "vcl/system/strutils.h"
#include "win32/attributes.h"

namespace {

std::string UpperExtension(const std::string& fileName) { return AnsiUpperCase(ExtractFileExt(fileName)); }

bool IsProgramOrLibrary(const std::string& fileName) {
    const std::string extension = UpperExtension(fileName);
    return extension == ".DLL" || extension == ".OCX" || extension == ".BLL" || extension == ".EXE";
}

}  // namespace

uint32_t WindowsFileAttributes(TQrvlFileAttributesSet attributes) {
    // kBits is indexed by enum value from qfaArchive to qfaTemporary, and position 1 adds no bit.
    // For example, {qfaReadOnly, qfaHidden} gives FILE_ATTRIBUTE_READONLY | FILE_ATTRIBUTE_HIDDEN.
    static constexpr uint32_t kBits[] = {
        win32::FILE_ATTRIBUTE_ARCHIVE,   0,                               win32::FILE_ATTRIBUTE_DIRECTORY,
        win32::FILE_ATTRIBUTE_HIDDEN,    win32::FILE_ATTRIBUTE_NORMAL,    win32::FILE_ATTRIBUTE_OFFLINE,
        win32::FILE_ATTRIBUTE_READONLY,  win32::FILE_ATTRIBUTE_SYSTEM,    win32::FILE_ATTRIBUTE_TEMPORARY,
    };
    uint32_t bits = 0;
    for (int a = qfaArchive; a <= qfaTemporary; ++a)
        if (attributes.Contains(static_cast<TQrvlFileAttributes>(a))) bits |= kBits[a];
    return bits;
}

TCustomInstallFile::TCustomInstallFile(TComponent* owner) : TFileRelated(owner), uniqueID_(UniqueIDs().Take()) {
    // Install files default to Net false, while TFileRelated defaults to true.
    SetNet(false);
    AllInstallFiles().Add(this);
}

TCustomInstallFile::TCustomInstallFile(TComponent* owner, const std::string& path) : TCustomInstallFile(owner) {
    // For example, "C:\Src\app.exe" gives IncludeFromDir "C:\Src" and FileName "app.exe". The
    // folder is set first, so the file-name rule reads the attributes of the file in that folder
    // and sets DestName to "app.exe".
    SetIncludeFromDir(ExcludeTrailingBackslash(ExtractFileDir(path)));
    SetFileName(ExtractFileName(path));
}

TCustomInstallFile::TCustomInstallFile(TComponent* owner, TInstallContainer* container, const std::string& path)
    : TCustomInstallFile(owner, path) {
    // The container is set last, after the name, so the duplicate check sees the full source path.
    SetContainer(container);
}

TCustomInstallFile::~TCustomInstallFile() {
    UniqueIDs().Release(uniqueID_);
    AllInstallFiles().Remove(this);
    DeferredRegistrations().Remove(this);
}

void TCustomInstallFile::Loaded() {
    TFileRelated::Loaded();
    // The ID this file holds after loading is marked as used.
    UniqueIDs().ResetOnFirstLoad();
    UniqueIDs().Mark(uniqueID_);
}

void TCustomInstallFile::SetUniqueID(int32_t id) {
    // The old ID is released before the new one is marked. Setting the same ID again releases it
    // and then marks it once more.
    UniqueIDs().Release(uniqueID_);
    uniqueID_ = id;
    UniqueIDs().Mark(id);
}

// Longer strings keep only their first 20 characters.
void TCustomInstallFile::SetVersion(const std::string& version) { version_ = version.substr(0, 20); }

void TCustomInstallFile::ReceiveMessage(TObject*, int32_t, TObject*) {}

std::string TCustomInstallFile::SourcePath() const { return AddTrailingBackslash(includeFromDir_) + fileName_; }

const std::string& TCustomInstallFile::SourcePathKey() const {
    // The key is computed on first use and cached. StoreSource resets it, so the cache follows
    // source changes.
    if (!sourcePathKey_) sourcePathKey_ = AnsiTextKey(SourcePath());
    return *sourcePathKey_;
}

void TCustomInstallFile::StoreSource(const std::string& folder, const std::string& name) {
    includeFromDir_ = folder;
    fileName_ = name;
    sourcePathKey_.reset();
}

std::string TCustomInstallFile::DestinationPath() { return AddTrailingBackslash(GetDestPath()) + destName_; }

bool TCustomInstallFile::NeedsOwnArchive() const {
    // GetArchivePath uses this test to prefer this file's own local archive over its container's.
    return NetLocation() != nullptr || overwriteMode_ == owVersion || overwriteMode_ == owDate ||
           overwriteMode_ == owVersionDate;
}

std::string TCustomInstallFile::GetArchivePath() {
    const TDistributeType type = CurrentDistributeType();
    // dtWeb always takes the file from the net and dtTraditional never does. Other types follow
    // Net; for example, dtTraditionalNet with Net false does not.
    const bool fromNet = type == dtWeb || (type != dtTraditional && Net());
    if (fromNet && state_ == ifsInstall) {
        // The order is: this file's local archive, then the container's local archive, then the
        // configured archive path.
        if (NeedsOwnArchive() && IsArchiveLocal()) return LocalArchivePath();
        if (auto* container = dynamic_cast<TFileContainer*>(Container());
            container != nullptr && container->IsArchiveLocal())
            return container->GetLocalArchivePath();
    }
    return TFileRelated::GetArchivePath();
}

void TCustomInstallFile::SetState(TInstallFileState state) {
    switch (state) {
        case ifsCompress:
            Compress();
            break;
        case ifsInstall:
            Install();
            break;
        case ifsCopying:
            Copy();
            break;
        default:
            break;
    }
    // This reset is reached only when the action returns.
    state_ = ifsNone;
}

void TCustomInstallFile::NotifyContainer(int32_t code, TObject* po) {
    if (Container() != nullptr) Container()->DoInformationEventControl(this, code, po);
}

// The property rules.

TCustomInstallFile::Settings TCustomInstallFile::Current() const {
    return {Container(), fileName_, destName_, includeFromDir_, DestDir(), DestDirType(), fileType_, activeX_};
}

void TCustomInstallFile::SetContainer(TInstallContainer* value) {
    // Each setter changes one field, so ChangeSettings can tell which property changed by
    // comparing against the stored values.
    Settings next = Current();
    next.container = value;
    ChangeSettings(next);
}

void TCustomInstallFile::SetDestDir(const std::string& destDir) {
    Settings next = Current();
    next.destDir = destDir;
    ChangeSettings(next);
}

void TCustomInstallFile::SetDestDirType(TCustomPathSpecifier* specifier) {
    Settings next = Current();
    next.destDirType = specifier;
    ChangeSettings(next);
}

void TCustomInstallFile::SetFileName(const std::string& name) {
    Settings next = Current();
    next.fileName = name;
    ChangeSettings(next);
}

void TCustomInstallFile::SetDestName(const std::string& name) {
    Settings next = Current();
    next.destName = name;
    ChangeSettings(next);
}

void TCustomInstallFile::SetIncludeFromDir(const std::string& dir) {
    Settings next = Current();
    next.includeFromDir = dir;
    ChangeSettings(next);
}

void TCustomInstallFile::SetFileType(TInstallFileType type) {
    Settings next = Current();
    next.fileType = type;
    ChangeSettings(next);
}

void TCustomInstallFile::SetActiveX(bool activeX) {
    Settings next = Current();
    next.activeX = activeX;
    ChangeSettings(next);
}

void TCustomInstallFile::ChangeSettings(Settings next) {
    // applyingRules_ is set around the base setter calls below. If those calls or
    // SetDefaultDestDirType come back through these overridden setters, they arrive here and only
    // store.
    if (IsLoading() || applyingRules_) {
        // Loading (or a store made by the rules themselves): only store.
        if (next.destDirType != DestDirType()) TFileRelated::SetDestDirType(next.destDirType);
        if (next.container != Container()) TFileRelated::SetContainer(next.container);
        TFileRelated::SetDestDir(next.destDir);
        StoreSource(next.includeFromDir, next.fileName);
        destName_ = next.destName;
        fileType_ = next.fileType;
        activeX_ = next.activeX;
        return;
    }
    // All comparisons use the stored values before anything new is stored.
    const bool containerChanged = next.container != Container();
    const bool nameChanged = next.fileName != fileName_;
    const bool folderChanged = next.includeFromDir != includeFromDir_;
    const std::string sourcePath = AddTrailingBackslash(next.includeFromDir) + next.fileName;

    if (next.container != nullptr && dynamic_cast<TFileContainer*>(next.container) == nullptr)
        throw IECustomInstallFile(
            "The following TInstallFile component %s requires the Container property to be a component descended "
            "from the TFileContainer component",
            {Name()});
    // A file that finds itself under the new source path is not a duplicate.
    if (next.container != nullptr && (nameChanged || folderChanged || containerChanged))
        if (TCustomInstallFile* other = next.container->FindFile(sourcePath); other != nullptr && other != this)
            throw IEfcDuplicateFile("There is already a file with the name :%s", {sourcePath});

    // A new non-blank name resets DestName to that name and copies the source file's read-only
    // flag. FileGetAttr returns -1 for a missing file, which gives no attributes.
    if (nameChanged && !Trim(next.fileName).empty()) {
        next.destName = next.fileName;
        const int32_t attributes = FileGetAttr(sourcePath);
        installAttributes_ = attributes != -1 && (attributes & faReadOnly) != 0 ? TQrvlFileAttributesSet{qfaReadOnly}
                                                                               : TQrvlFileAttributesSet{};
    }
    if (nameChanged || folderChanged) {
        const std::string extension = UpperExtension(next.fileName);
        registerAsHelp_ = extension == ".HLP" || extension == ".CNT";
        // TLB and OCX files are always ActiveX; any other file is probed.
        if (extension == ".TLB" || extension == ".OCX") {
            next.activeX = true;
        } else {
            // The rule reads the new source file.
            const std::string previousName = fileName_, previousFolder = includeFromDir_;
            StoreSource(next.includeFromDir, next.fileName);
            try {
                next.activeX = IsOLESelfRegister();
            } catch (const Exception&) {
                next.activeX = false;
            }
            StoreSource(previousFolder, previousName);
        }
    }
    // Only switching ActiveX on forces the type. For example, renaming a non-ActiveX file to
    // "x.ocx" makes it iftSystemWideDLL. Unless it already had that type, it then gets
    // updateDLLCounter_, owVersionDate, an empty DestDir and the System default specifier.
    if (next.activeX && !activeX_) next.fileType = iftSystemWideDLL;
    // This applies only when the destination specifier changes and the name ends in .DLL, .OCX,
    // .BLL or .EXE.
    if (next.destDirType != DestDirType() && IsProgramOrLibrary(next.fileName)) {
        if (dynamic_cast<TpsWindow*>(next.destDirType) != nullptr || dynamic_cast<TpsBDEDLL*>(next.destDirType))
            overwriteMode_ = owVersionDate;
        else if (dynamic_cast<TpsSystem*>(next.destDirType) != nullptr)
            next.fileType = iftSystemWideDLL;
    }
    // The type rules fire only when the type changes, so re-setting the same type keeps the
    // current overwrite mode.
    if (next.fileType != fileType_) {
        if (next.fileType == iftJustADLL || next.fileType == iftApplicationSpecificDLL) overwriteMode_ = owVersionDate;
        if (next.fileType == iftVendorSharedDLL || next.fileType == iftSystemWideDLL) {
            updateDLLCounter_ = true;
            overwriteMode_ = owVersionDate;
        }
    }

    applyingRules_ = true;
    try {
        if (next.destDirType != DestDirType()) TFileRelated::SetDestDirType(next.destDirType);
        TFileRelated::SetContainer(next.container);
        // The three DLL types fix the destination folder and default specifier. Every other type
        // keeps next.destDir.
        switch (next.fileType) {
            case iftApplicationSpecificDLL:
                TFileRelated::SetDestDir("\\System");
                SetDefaultDestDirType(StandardPathSpecifiers().Find<TpsMainInstall>());
                break;
            case iftVendorSharedDLL:
                TFileRelated::SetDestDir("\\System");
                SetDefaultDestDirType(StandardPathSpecifiers().Find<TpsCommonFiles>());
                break;
            case iftSystemWideDLL:
                TFileRelated::SetDestDir("");
                SetDefaultDestDirType(StandardPathSpecifiers().Find<TpsSystem>());
                break;
            default:
                TFileRelated::SetDestDir(next.destDir);
                break;
        }
    } catch (...) {
        // The flag is cleared before rethrowing so later setters run the rules again.
        applyingRules_ = false;
        throw;
    }
    applyingRules_ = false;
    // These fields are stored only after the base setters succeed. If one of them throws, the
    // fields keep their old values.
    StoreSource(next.includeFromDir, next.fileName);
    destName_ = next.destName;
    fileType_ = next.fileType;
    activeX_ = next.activeX;
}

[[noreturn]] void TCustomInstallFile::RaiseBlankArchive() const {
    throw IECustomInstallFile(
        "Cannot either compress or decompress the following file because it's archive file property is blank. "
        "File is :%s",
        {fileName_});
}

[[noreturn]] void TCustomInstallFile::RaiseBlankDestination() const {
    throw IECustomInstallFile(
        "Cannot compress,copy, or install the following file because it's destination directory is blank. File "
        "is :%s",
        {Name()});
}
