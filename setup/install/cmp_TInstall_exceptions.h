#pragma once
// The install driver's error classes. Like every IE class their texts pass
// through the main translator before the placeholders are filled
// (support/IException.h, which also holds the roots ECustomQuorvelAbnormal,
// EQuorvelAbnormal and IException, and the run-control signals EAI and
// EAIUserAbort).

#include "support/IException.h"

// Driver errors: command line, loading, the run, the installation key.
class IEInstall : public IException {
public:
    using IException::IException;
};

// A distribute type other than dtTraditional without a net location.
class IEInstallNetLocNil : public IEInstall {
public:
    using IEInstall::IEInstall;
};

// A hard link cannot be created.
class IEInstallHardLink : public IException {
public:
    using IException::IException;
};
