#pragma once
// TReplacingFile: a file written beside its target and put in the target's
// place only when it is complete, so that a failed or stopped write never
// destroys the file already there, and nobody sees a half-written target.
//
//   TReplacingFile out("C:\\Program Files\\App\\App.exe");
//   out.Stream().Write(...);            // a file without a name in the same folder
//   out.Commit(date);                   // dated, then named (or moved over the target)
//
// The file is written without a name (win32/unnamed_files.h): Commit gives
// it the target's name when there is no target yet, else the partial name
// below, from which it is moved over the target. Where the host cannot
// write a file without a name, it is written under the partial name from
// the start. The partial name is of the file's own target ("~App.exe.qrv"
// for App.exe), so that what a killed process left there is taken over by
// the next write of the same target instead of staying behind under a
// name nobody knows. Without Commit nothing of the write is left.

#include <memory>
#include <optional>
#include <string>

#include "vcl/classes/filestream.h"
#include "vcl/system/datetime.h"

// The name under which `target` is written until it is complete.
std::string PartialFileName(const std::string& target);
// Removes what an interrupted write of `target` left (when it did).
void RemovePartialFile(const std::string& target);

class TReplacingFile {
public:
    // Creates the target's folders and the file (and removes a partial file
    // an interrupted write left): EQrvlCompress
    // "Cannot create the file %s" (the target) when either cannot be made.
    explicit TReplacingFile(std::string target);
    ~TReplacingFile();
    TReplacingFile(const TReplacingFile&) = delete;
    TReplacingFile& operator=(const TReplacingFile&) = delete;

    TStream& Stream() { return *stream_; }
    const std::string& Target() const { return target_; }

    // Gives the file `date` (when there is one), puts it in the target's
    // place and closes it.
    // EQrvlCompress "Cannot set the date of the file just extracted." or
    // "Cannot create the file %s" (the target in use or read-only); the
    // target is then untouched.
    void Commit(std::optional<TDateTime> date);

private:
    // Opens the file: without a name where the host can, else under the
    // partial name; false when it cannot be made.
    bool Open();

    std::string target_, temporary_;
    std::unique_ptr<TFileStream> stream_;
    bool unnamed_ = false;  // the file has no name yet
    bool committed_ = false;
};
