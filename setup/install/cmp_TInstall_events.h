#pragma once
// The event types of the install component. The first argument is the
// install; decisions come back through the reference argument, which
// starts true.

#include "vcl/classes/events.h"

class TCustomInstall;
class TCustomInstallFile;

// Continue: restart Windows (it is the install's Reboot).
using TRebootWindowsEvent = TMethod<TCustomInstall* /*Install*/, bool& /*Continue*/>;
// DefaultAction: start the file.
using TBeforeRunFileEvent =
    TMethod<TCustomInstall* /*Install*/, TCustomInstallFile* /*FileToRun*/, bool& /*DefaultAction*/>;
// QuitOut: end the setup (false keeps it running).
using TUserAbortEvent = TMethod<TCustomInstall* /*Install*/, bool& /*QuitOut*/>;
// Continue: remove the temporary copy of the setup.
using TCleanupEvent = TMethod<TCustomInstall* /*Install*/, bool& /*Continue*/>;
