/*
 * Keeps one process-wide pointer to the installed host; InstallHost raises while it is null, and
 * FindInstallHost lets callers test for it.
 */
#include "install/routines_InstallHost.h"

namespace {
TInstallHost* installedHost = nullptr;
}

TInstallHost& InstallHost() {
    if (installedHost == nullptr) throw Exception("The setup program has no application host");
    return *installedHost;
}

TInstallHost* FindInstallHost() { return installedHost; }

TInstallHost* SetInstallHost(TInstallHost* host) {
    TInstallHost* previous = installedHost;
    installedHost = host;
    return previous;
}
