#pragma once
// TReplacingFile: a file written beside its target under a temporary name
// and put in the target's place only when it is complete, so that a failed
// or stopped write never destroys the file already there.
//
//   TReplacingFile out("C:\\Program Files\\App\\App.exe");
//   out.Stream().Write(...);            // a temporary file in the same folder
//   out.Commit(date);                   // dated, then moved over the target
//
// Without Commit the temporary file is removed again. The temporary file
// has a name of its own target's ("~App.exe.qrv" for App.exe), so that what
// a killed process left is taken over by the next write of the same target
// instead of staying behind under a name nobody knows.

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
    // Creates the target's folders and the temporary file (replacing one an
    // interrupted write left): EQrvlCompress
    // "Cannot create the file %s" (the target) when either cannot be made.
    explicit TReplacingFile(std::string target);
    ~TReplacingFile();
    TReplacingFile(const TReplacingFile&) = delete;
    TReplacingFile& operator=(const TReplacingFile&) = delete;

    TStream& Stream() { return *stream_; }
    const std::string& Target() const { return target_; }

    // Gives the file `date` (when there is one), closes it and moves it
    // over the target.
    // EQrvlCompress "Cannot set the date of the file just extracted." or
    // "Cannot create the file %s" (the target in use or read-only); the
    // target is then untouched.
    void Commit(std::optional<TDateTime> date);

private:
    std::string target_, temporary_;
    std::unique_ptr<TFileStream> stream_;
    bool committed_ = false;
};
