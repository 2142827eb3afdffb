#pragma once
// The operating-system queries of the setup program: the running Windows
// version, the Windows and system directories, temporary file names and
// short paths (every call asks the system anew); and the hooks through which
// the non-visual units reach the windows (routines_API_hooks.cpp).

#include <functional>
#include <string>

#include "support/IException.h"
#include "vcl/classes/set.h"

class EAPIRoutines : public EQuorvelAbnormal {
public:
    using EQuorvelAbnormal::EQuorvelAbnormal;
};

// The Windows versions the setup program tells apart.
enum TOSVerType {
    os31win32,
    oswin95,
    oswinNT,
    oswinNT351,
    osUnidentified,
    osLinux,
    oswin2K,
    oswin98,
    oswinME,
    oswinXP,
};
using OSSet = TSet<TOSVerType>;

inline constexpr OSSet NTFamilyOS{oswinNT, oswin2K, oswinXP};
inline constexpr OSSet Win9xFamilyOS{oswin95, oswin98, oswinME};

// The running Windows version; raises EAPIRoutines "Could not get
// information about the current version of Windows" when the system does
// not tell.
TOSVerType CurrentOS();
bool IsNTFamily(TOSVerType os);
bool Is9xFamily(TOSVerType os);

// Without trailing backslash; EAPIRoutines when the system fails.
std::string GetSystemDir();
std::string GetWindowsDir();

// A new file name in the temporary directory with the prefix "bat". The
// file the system creates for it is kept unless `nameOnly` is set.
// EAPIRoutines "Cannot create a temporary file" on failure.
std::string NewTempFileName(bool nameOnly);

// The short (8.3) form of an existing path, else the path unchanged.
std::string ShortPath(const std::string& path);

// Hooks of the visual layer. The non-visual units cannot reach the
// application object or the screen, so the program (or a test) installs
// what runs here; without a handler the calls do nothing.
//
// ProcessPendingMessages lets pending window messages run: long operations
// call it once per block, which is how a Cancel button reaches the abort
// flag of a running copy.
void ProcessPendingMessages();
// Replaces the handler (nullptr removes it); returns the previous one.
std::function<void()> SetPendingMessagesHandler(std::function<void()> handler);

// The busy indicator (the hourglass over every window). The handler shows
// it and returns what puts back the state shown before.
using TBusyIndicatorHandler = std::function<std::function<void()>()>;
// Replaces the handler (nullptr removes it); returns the previous one.
TBusyIndicatorHandler SetBusyIndicatorHandler(TBusyIndicatorHandler handler);

// Shows the busy indicator while it lives; the previous state comes back
// when it ends, also when an error passes through.
class TBusyIndicator {
public:
    TBusyIndicator();
    ~TBusyIndicator();
    TBusyIndicator(const TBusyIndicator&) = delete;
    TBusyIndicator& operator=(const TBusyIndicator&) = delete;

private:
    std::function<void()> restore_;
};

// Questions to the user: a confirmation (Yes, No) or an information box
// (OK, Cancel). The answer is true for Yes or OK; without a handler (an
// unattended run) it is No or Cancel.
enum TAskKind { akConfirmation, akInformation };
using TAskUserHandler = std::function<bool(const std::string& text, TAskKind kind)>;
bool AskUser(const std::string& text, TAskKind kind);
// Replaces the handler (nullptr removes it); returns the previous one.
TAskUserHandler SetAskUserHandler(TAskUserHandler handler);

// Asks for another disk in the drive of `folder` (the setup's "Please
// insert disk" prompts): through the disk handler when one is set, else as
// an information question (AskUser). True when the user says the disk is
// in the drive, false for Cancel. A run without windows sets a handler
// that shows `text` and waits for the disk (WaitForAnotherDisk).
using TAskForDiskHandler = std::function<bool(const std::string& text, const std::string& folder)>;
bool AskForDisk(const std::string& text, const std::string& folder);
// Replaces the handler (nullptr removes it); returns the previous one.
TAskForDiskHandler SetAskForDiskHandler(TAskForDiskHandler handler);

// Waits until another disk is in the removable drive of `folder` (the
// volume's serial number changes, or a disk is put into an empty drive),
// letting pending messages run meanwhile; true then. False at once for a
// folder on a drive whose disk cannot be changed.
bool WaitForAnotherDisk(const std::string& folder);

// An unattended run shows no window: the dialog managers show neither
// their pages (every page keeps its current values) nor their progress
// windows, and the install sends no broadcast on which dialogs show. The one
// switch of the whole program: the application host sets it when there is no
// display, the install sets it for a run with -q (and puts the previous
// state back at its end); false by default.
bool UnattendedRun();
void SetUnattendedRun(bool unattended);
