#pragma once
// TCustomInstallFile and TInstallFile: the install object for one file
// (kind 2000): where it comes from at build time (IncludeFromDir +
// FileName), which archive member holds it (UniqueID), where it goes
// (GetDestPath + DestName), how an existing destination is treated
// (OverwriteMode) and what follows the write (help registration, shared-DLL
// count, ActiveX registration, a move at the next restart when the old file
// is in use, uninstall records). Its container must be a file container,
// whose InstallObjects pass installs it.
//
// Property rules: while the declaration is loaded the setters of
// Container, FileName, DestName, IncludeFromDir, DestDir, DestDirType,
// FileType and ActiveX only store. Otherwise each runs the rules with the
// new value in place of the old one, in this order: the container must be a
// file container and hold no other file with the new source path; a new
// non-blank FileName becomes DestName and gives [qfaReadOnly] as
// InstallAttributes when the source is read-only; a new FileName or
// IncludeFromDir sets RegisterAsHelp (".HLP", ".CNT") and ActiveX (".TLB",
// ".OCX", or an "OLESelfRegister" version string); ActiveX switched on
// makes the file a system-wide DLL; a program or library (".DLL", ".OCX",
// ".BLL", ".EXE") placed by the Windows or database-engine specifier is
// replaced by version and date, by the system specifier it becomes a
// system-wide DLL; a new file type sets OverwriteMode owVersionDate (and
// UpdateDLLCounter for shared DLLs); DestDirType is stored, the container
// attached, and the file type places the file (application DLLs in
// <main install>\System, vendor DLLs in <common files>\System, system-wide
// DLLs in the system folder).
//
// Unique IDs: a created file takes the lowest free number of the unique-ID
// table (0 when all 2000 are taken); the first file that finishes loading
// clears the table, and every loaded file then marks its stored number.
//
// Questions to the user (owAsk, a missing disk) go through AskUser
// (routines_API.h); unattended, nothing is overwritten and a missing disk
// cancels.

#include <cstdint>
#include <optional>
#include <string>

#include "objects/cmp_TInstallContainer_file_related.h"
#include "support/cmp_TVersion.h"
#include "vcl/classes/set.h"
#include "vcl/system/datetime.h"

class TQrvlCompress;
struct TlzhFileStats;

enum TInstallFileType { iftNormal, iftJustADLL, iftApplicationSpecificDLL, iftVendorSharedDLL, iftSystemWideDLL };
enum TInstallFileState { ifsNone, ifsCompress, ifsInstall, ifsCopying, ifsReflect };
enum TQrvlFileAttributes {
    qfaArchive,
    qfaCompressed,
    qfaDirectory,
    qfaHidden,
    qfaNormal,
    qfaOffline,
    qfaReadOnly,
    qfaSystem,
    qfaTemporary,
};
using TQrvlFileAttributesSet = TSet<TQrvlFileAttributes>;

// The Windows file attributes a set of file attributes gives
// (qfaCompressed gives none).
uint32_t WindowsFileAttributes(TQrvlFileAttributesSet attributes);

// The build marker of a file compressed in the current build.
inline constexpr uint8_t kCompressedInThisBuild = 2;

class TCustomInstallFile : public TFileRelated {
public:
    explicit TCustomInstallFile(TComponent* owner);
    // IncludeFromDir and FileName from `path`.
    TCustomInstallFile(TComponent* owner, const std::string& path);
    // The same, attached to `container`.
    TCustomInstallFile(TComponent* owner, TInstallContainer* container, const std::string& path);
    ~TCustomInstallFile() override;
    std::string ClassName() const override { return "TCustomInstallFile"; }

    int32_t KindNumber() const override { return knInstallFile; }
    // A file takes no helper messages (SendToHelpers passes over files).
    void ReceiveMessage(TObject* sender, int32_t code, TObject* po) final;
    // IncludeFromDir with a trailing backslash, then FileName.
    std::string SourcePath() const;
    // AnsiTextKey of SourcePath(), made once per source path: looking a
    // file up among many compares keys instead of comparing each path by
    // the locale's rules.
    const std::string& SourcePathKey() const;
    // GetDestPath with a trailing backslash, then DestName.
    std::string DestinationPath();
    // The file has its own net location, or is compared by version or date.
    bool NeedsOwnArchive() const;
    // Where the archive is: during a net install the local copy (the
    // file's own when it needs one, else its container's); otherwise
    // ArchiveFileType's path + ArchiveFile.
    std::string GetArchivePath() override;

    // Installs the file (the container's pass calls it through Install):
    // the overwrite decision, PrepareReplace, the extraction from its
    // archive, the after-install steps; notifications 1002, 1015, 1016,
    // 1001 to the container.
    void InstallObjects() override;
    // Runs once the old destination was replaced at restart: ActiveX
    // registration and InstallAttributes. IEfcSetAttributes when the
    // attributes cannot be set.
    void CompleteAfterRestart() override;
    // The uninstall record under HKEY_LOCAL_MACHINE `key`: "ActiveX" for
    // ActiveX files, else "Files", "Files1", ... (the first that takes the
    // write; after 100 refused keys the write error passes on). A file
    // replaced at the next restart is recorded under the name it will have
    // then, not under its temporary name.
    void WriteUninstallInfo(const std::string& key) override;

    // The destination is about to be written: OnReplacing, -997, 1003,
    // WillCopy. A destination in use is replaced at the next restart: the
    // new file goes under DestName with the extension ".1" (".2", ...), the
    // move is recorded in WININIT.INI (9x) or as a delayed move (NT family;
    // failing that, a batch file run once at the next start), and the
    // install driver is told to restart. The installation key's sub-key of
    // the file records the new file's path ("ReplacingFile") before it is
    // written or its move recorded; a later run of the same setup writes
    // the file again under that name when the destination is still in use
    // (recording its move only when it is missing), and otherwise removes
    // the file and forgets its move.
    virtual void PrepareReplace();
    // Registers the installed file as an ActiveX server by its extension:
    // ".EXE" runs it with "/REGSERVER", ".TLB" registers the type library,
    // anything else loads the library and calls its DllRegisterServer
    // (IECustomInstallFile when it cannot be loaded, lacks the export or
    // answers non-zero; a type library's failures raise EOleSysError). Each
    // runs in the destination folder and first checks that the installed
    // file exists. During an install run a failed registration is deferred
    // (DeferredRegistrations; the driver retries those after the file
    // pass); otherwise it passes on.
    void RegisterActiveX();
    virtual void RegisterActiveXDLL();
    virtual void RegisterTypeLibrary();
    virtual void RegisterActiveXEXE();
    // Whether the source file's version information carries
    // "OLESelfRegister" in its first translation's string table.
    virtual bool IsOLESelfRegister();
    // Adds 1 to the file's count under SharedDLLs: under the short path
    // when a count exists there, else under the long path. The path is the
    // one the file has once installed (a file replaced at the next restart
    // is counted under its final name, not its temporary one). The install
    // raises the count once per installation: after the raise the file's
    // sub-key of the installation key records the path counted
    // ("SharedDLLCounted"), and a later run of the same setup (after a
    // failure or a stop) that finds it does not count the file again.
    virtual void IncrementSharedDLLCount();
    // The engine's OnAborted handler: raises EAIUserAbort.
    virtual void RaiseUserAbort();

    // Build: compresses the source file into its archive (the shared
    // engine, AddToArchive and UniqueID).
    virtual void Compress();
    // Copies the source file to the destination without an archive.
    virtual void Copy();
    // Size, Date, Version and ArchivedSize of the archive member.
    virtual void ReadInfoFromArchive();
    // Size, Date and Version of the source file.
    virtual void ReadFileInfo();

    // Runs the operation of `state` (compress, install, copy); State is
    // ifsNone afterwards.
    virtual void SetState(TInstallFileState state);
    TInstallFileState State() const { return state_; }

    // Properties with rules (see above).
    void SetContainer(TInstallContainer* value) override;
    void SetDestDir(const std::string& destDir) override;
    void SetDestDirType(TCustomPathSpecifier* specifier) override;
    const std::string& FileName() const { return fileName_; }
    virtual void SetFileName(const std::string& name);
    const std::string& DestName() const { return destName_; }
    virtual void SetDestName(const std::string& name);
    const std::string& IncludeFromDir() const { return includeFromDir_; }
    virtual void SetIncludeFromDir(const std::string& dir);
    TInstallFileType FileType() const { return fileType_; }
    virtual void SetFileType(TInstallFileType type);
    bool ActiveX() const { return activeX_; }
    virtual void SetActiveX(bool activeX);

    // Plain properties.
    bool ReplacePending() const { return replacePending_; }
    bool WillCopy() const { return willCopy_; }
    TQrvlFileAttributesSet InstallAttributes() const { return installAttributes_; }
    void SetInstallAttributes(TQrvlFileAttributesSet attributes) { installAttributes_ = attributes; }
    int32_t ArchivedSize() const { return archivedSize_; }
    uint8_t BuildMarker() const { return buildMarker_; }
    void SetBuildMarker(uint8_t marker) { buildMarker_ = marker; }
    TDateTime Date() const { return date_; }
    void SetDate(TDateTime date) { date_ = date; }
    TOverwriteType OverwriteMode() const { return overwriteMode_; }
    void SetOverwriteMode(TOverwriteType mode) { overwriteMode_ = mode; }
    bool RegisterAsHelp() const { return registerAsHelp_; }
    void SetRegisterAsHelp(bool value) { registerAsHelp_ = value; }
    bool RunAfterInstall() const { return runAfterInstall_; }
    void SetRunAfterInstall(bool value) { runAfterInstall_ = value; }
    int32_t Size() const { return size_; }
    void SetSize(int32_t size) { size_ = size; }
    int32_t UniqueID() const { return uniqueID_; }
    // Frees the old number and marks the new one used.
    void SetUniqueID(int32_t id);
    bool UpdateDLLCounter() const { return updateDLLCounter_; }
    void SetUpdateDLLCounter(bool value) { updateDLLCounter_ = value; }
    const std::string& Version() const { return version_; }
    // At most 20 characters are kept.
    void SetVersion(const std::string& version);

    const TInstallFileNotifyEvent& OnAfterCompress() const { return onAfterCompress_; }
    void SetOnAfterCompress(TInstallFileNotifyEvent e) { onAfterCompress_ = std::move(e); }
    const TInstallFileNotifyEvent& OnAfterCopy() const { return onAfterCopy_; }
    void SetOnAfterCopy(TInstallFileNotifyEvent e) { onAfterCopy_ = std::move(e); }
    const TInstallFileNotifyEvent& OnAfterInstall() const { return onAfterInstall_; }
    void SetOnAfterInstall(TInstallFileNotifyEvent e) { onAfterInstall_ = std::move(e); }
    const TInstallFileNotifyEvent& OnBeforeCompress() const { return onBeforeCompress_; }
    void SetOnBeforeCompress(TInstallFileNotifyEvent e) { onBeforeCompress_ = std::move(e); }
    const TInstallFileNotifyEvent& OnBeforeCopy() const { return onBeforeCopy_; }
    void SetOnBeforeCopy(TInstallFileNotifyEvent e) { onBeforeCopy_ = std::move(e); }
    const TInstallFileNotifyEvent& OnBeforeInstall() const { return onBeforeInstall_; }
    void SetOnBeforeInstall(TInstallFileNotifyEvent e) { onBeforeInstall_ = std::move(e); }
    const TInstallFileStatusEvent& OnStatus() const { return onStatus_; }
    void SetOnStatus(TInstallFileStatusEvent e) { onStatus_ = std::move(e); }
    const TInstallFileNewDiskEvent& OnNewDisk() const { return onNewDisk_; }
    void SetOnNewDisk(TInstallFileNewDiskEvent e) { onNewDisk_ = std::move(e); }
    const TInstallFileNotifyEvent& OnReplacing() const { return onReplacing_; }
    void SetOnReplacing(TInstallFileNotifyEvent e) { onReplacing_ = std::move(e); }

protected:
    void Loaded() override;
    // Notifies the container (when there is one) with `code` and `po`.
    void NotifyContainer(int32_t code, TObject* po);

private:
    // The values the property rules work on.
    struct Settings {
        TInstallContainer* container;
        std::string fileName;
        std::string destName;
        std::string includeFromDir;
        std::string destDir;
        TCustomPathSpecifier* destDirType;
        TInstallFileType fileType;
        bool activeX;
    };
    Settings Current() const;
    // The property rules with `next` in place of the current values.
    void ChangeSettings(Settings next);
    // Stores the source folder and name, forgetting the source path's key.
    void StoreSource(const std::string& folder, const std::string& name);

    // Install steps.
    // The overwrite decision; it reads whether the destination exists and
    // keeps the answer for PrepareReplace (destinationSeen_).
    bool DecideWillCopy();
    // Whether `destination` exists: as the current decision read it when
    // it asked about the same path, else read now.
    bool DestinationExists(const std::string& destination);
    void InstallFromArchive();
    void Extract(TQrvlCompress& engine);
    void AfterInstallSteps();
    // The path the installed file has once any replacement at restart is
    // done.
    std::string FinalDestination();
    // The file's sub-key of the installation key (HKEY_LOCAL_MACHINE), or
    // "" without an installation key or a name.
    std::string InstallRecordKey() const;
    void RaiseSharedDLLCountOnce();
    // The file an earlier run wrote beside the destination in use, as the
    // installation key records it ("" when none).
    std::string EarlierReplacingFile() const;
    // Removes the earlier run's file and its move unless it was taken over.
    void DiscardEarlierReplacingFile();
    void ReplaceAtRestart(const std::string& oldDestination);
    void WriteRestartBatch(const std::string& oldDestination, const std::string& newFile);
    void HandleEngineStatus(const TlzhFileStats& stats);
    void HandleEngineNewDisk(TQrvlCompress& engine, int32_t diskNumber, std::string& path);
    void CheckDestinationFile();
    void ReadInfoFrom(const std::string& archivePath);
    [[noreturn]] void RaiseBlankArchive() const;
    [[noreturn]] void RaiseBlankDestination() const;

    bool replacePending_ = false;
    // The path a file replaced at the next restart will have then.
    std::string pendingDestination_;
    // EarlierReplacingFile while the current install has not yet taken it
    // over or removed it.
    std::string earlierReplacingFile_;
    bool willCopy_ = false;
    // The destination's existence as the overwrite decision read it, kept
    // from the decision to the end of PrepareReplace: Windows setup
    // programs act on one look at the file within one file's install. Not
    // kept across a question to the user.
    struct SeenDestination {
        std::string path;
        bool exists;
    };
    std::optional<SeenDestination> destinationSeen_;
    TQrvlFileAttributesSet installAttributes_;
    bool activeX_ = false;
    int32_t archivedSize_ = 0;
    uint8_t buildMarker_ = 0;
    TDateTime date_ = 0;
    std::string destName_;
    std::string fileName_;
    TInstallFileType fileType_ = iftNormal;
    std::string includeFromDir_;
    mutable std::optional<std::string> sourcePathKey_;  // made on demand
    TOverwriteType overwriteMode_ = owAlways;
    bool registerAsHelp_ = false;
    bool runAfterInstall_ = false;
    int32_t size_ = 0;
    TInstallFileState state_ = ifsNone;
    int32_t uniqueID_ = 0;
    bool updateDLLCounter_ = false;
    std::string version_;
    TInstallFileNotifyEvent onAfterCompress_, onAfterCopy_, onAfterInstall_, onBeforeCompress_, onBeforeCopy_,
        onBeforeInstall_;
    TInstallFileStatusEvent onStatus_;
    TInstallFileNewDiskEvent onNewDisk_;
    TInstallFileNotifyEvent onReplacing_;
    bool applyingRules_ = false;
};

class TInstallFile : public TCustomInstallFile {
public:
    using TCustomInstallFile::TCustomInstallFile;
    std::string ClassName() const override { return "TInstallFile"; }
};
