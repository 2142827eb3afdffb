#pragma once
// TReplacingFile: a file written beside its target under a temporary name
// and put in the target's place only when it is complete, so that a failed
// or stopped write never destroys the file already there.
//
//   TReplacingFile out("C:\\Program Files\\App\\App.exe");
//   out.Stream().Write(...);            // a temporary file in the same folder
//   out.Commit(date);                   // dated, then moved over the target
//
// Without Commit the temporary file is removed again.

#include <memory>
#include <optional>
#include <string>

#include "vcl/classes/stream.h"
#include "vcl/system/datetime.h"

class TReplacingFile {
public:
    // Creates the target's folders and the temporary file: EQrvlCompress
    // "Cannot create the file %s" (the target) when either cannot be made.
    explicit TReplacingFile(std::string target);
    ~TReplacingFile();
    TReplacingFile(const TReplacingFile&) = delete;
    TReplacingFile& operator=(const TReplacingFile&) = delete;

    TStream& Stream() { return *stream_; }
    const std::string& Target() const { return target_; }

    // Closes the file, gives it `date` (when there is one) and moves it
    // over the target.
    // EQrvlCompress "Cannot set the date of the file just extracted." or
    // "Cannot create the file %s" (the target in use or read-only); the
    // target is then untouched.
    void Commit(std::optional<TDateTime> date);

private:
    std::string target_, temporary_;
    std::unique_ptr<TStream> stream_;
    bool committed_ = false;
};
