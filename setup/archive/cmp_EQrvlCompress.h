#pragma once
// The archive's error classes. They belong to the untranslated branch of the
// setup program's system errors (EQuorvelAbnormal): EQrvlCompress for every
// format and engine error, EqcDiskFull for a write that fell short without
// an OnFullDisk handler, EqcAborted for a stop through the engine's Abort,
// EqcZlibError for a member zlib refused.

#include <initializer_list>
#include <string>
#include <string_view>

#include "support/IException.h"
#include "vcl/system/format.h"

class EQrvlCompress : public EQuorvelAbnormal {
public:
    explicit EQrvlCompress(const std::string& message) : EQuorvelAbnormal(message) {}
    EQrvlCompress(std::string_view format, std::initializer_list<TVarRec> args)
        : EQuorvelAbnormal(Format(format, args)) {}
};

class EqcDiskFull : public EQrvlCompress {
public:
    using EQrvlCompress::EQrvlCompress;
};

class EqcAborted : public EQrvlCompress {
public:
    using EQrvlCompress::EQrvlCompress;
};

// zlib refused a member's stream. The message is the engine's terse
// "error"; the member's name and zlib's own text travel with it for tools
// that can show more.
class EqcZlibError : public EQrvlCompress {
public:
    EqcZlibError(std::string member, std::string zlibMessage)
        : EQrvlCompress("error"), Member(std::move(member)), ZlibMessage(std::move(zlibMessage)) {}
    std::string Member;       // empty when no member was being handled
    std::string ZlibMessage;  // zlib's text, or its result code when it gave none
};

// The text reported for a header table that cannot be read.
inline constexpr char kCorruptArchiveMessage[] =
    "Could not read the file headers for the compressed file. The Archive file could possible be corrupt";
