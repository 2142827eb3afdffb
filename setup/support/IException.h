#pragma once
// The roots of the setup program's exceptions: ECustomQuorvelAbnormal under
// everything the program raises of its own, EQuorvelAbnormal under the
// errors of the system routines and the archive engine (not translated),
// and IException, the other branch: the base of the translated error
// objects; beside them EAI, the install driver's run-control signals.
//
// IException's two constructors pass the English text through MainTranslateText first;
// the format form then fills the placeholders of the translated text, so a
// translation may move them:
//
//   throw IEInstall("Aborted by user");
//   throw EQrvlCompress("Cannot open the file %s", {name});
//
// The driver's exception unit takes this class over; every unit's own IE
// classes derive from it.

#include <initializer_list>
#include <string>
#include <string_view>

#include "vcl/system/exception.h"
#include "vcl/system/format.h"

class ECustomQuorvelAbnormal : public Exception {
public:
    using Exception::Exception;
};

class EQuorvelAbnormal : public ECustomQuorvelAbnormal {
public:
    using ECustomQuorvelAbnormal::ECustomQuorvelAbnormal;
};

class IException : public ECustomQuorvelAbnormal {
public:
    explicit IException(const std::string& message);
    IException(std::string_view format, std::initializer_list<TVarRec> args);
};

// The install driver's run-control signals (not translated). EAIUserAbort
// is the cancel signal: the user ended the installation.
class EAI : public Exception {
public:
    using Exception::Exception;
};

class EAIUserAbort : public EAI {
public:
    EAIUserAbort() : EAI("Installation aborted by the user") {}
};
