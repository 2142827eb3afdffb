/*
 * Decides whether a member or a plain file is written over an existing destination. A missing
 * destination is always written. Otherwise the version or name comparison result is mapped onto
 * Write, Keep or Ask.
 */
#include "archive/routines_Overwrite.h"

#include "archive/cmp_EQrvlCompress.h"
#include "vcl/files/file_routines.h"

namespace {

// Same and Keep both keep the existing file. Any result code not listed here is treated as a
// failed comparison.
TOverwriteDecision FromComparison(int result) {
    switch (result) {
    case kCompareSame:
    case kCompareKeep: return TOverwriteDecision::Keep;
    case kCompareReplace: return TOverwriteDecision::Write;
    case kCompareAsk: return TOverwriteDecision::Ask;
    default: throw EQrvlCompress("Error comparing file versions in TQrvlCompress");
    }
}

}  // namespace

TOverwriteDecision DecideMemberOverwrite(const TFileHeaderRecord& member, const std::string& destination,
                                         TOverwriteType rule) {
    // No comparison is made when nothing is there to overwrite.
    if (!FileExists(destination)) return TOverwriteDecision::Write;
    return FromComparison(IsFileNewerByVersion(member.Version, destination, true, rule, member.Date));
}

TOverwriteDecision DecidePlainOverwrite(const std::string& source, const std::string& destination,
                                        TOverwriteType rule) {
    if (!FileExists(destination)) return TOverwriteDecision::Write;
    return FromComparison(IsFileNewerByName(source, destination, rule));
}
