#pragma once
// The overwrite decision of the archive engine: whether a member (or a
// plain file) is written over the file already at its destination, under
// the engine's Overwrite rule. Extraction and plain copies ask here, and
// so may a tool that wants to know beforehand what an extraction will do.

#include <string>

#include "archive/cmp_TFileHeader.h"
#include "support/cmp_TVersion.h"

enum class TOverwriteDecision {
    Write,  // no file there, or the rule replaces it
    Keep,   // the file there stays (the same, newer, or the rule keeps it)
    Ask,    // the rule leaves it to the user; the engine writes
};

// For an archive member: its version and date against the file at
// `destination` (IsFileNewerByVersion). EQrvlCompress "Error comparing
// file versions in TQrvlCompress" when the comparison fails.
TOverwriteDecision DecideMemberOverwrite(const TFileHeaderRecord& member, const std::string& destination,
                                         TOverwriteType rule);

// For a plain copy: the two files compared (IsFileNewerByName); the same
// error.
TOverwriteDecision DecidePlainOverwrite(const std::string& source, const std::string& destination,
                                        TOverwriteType rule);
