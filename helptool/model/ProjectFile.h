#pragma once
// The .qpx project file: a dump of the project, one value per line in a
// fixed order with a count before every repeated group.
//
//   HelpFileName, PageColor, HeaderColor, WindowLeft, WindowTop,
//   WindowWidth, WindowHeight
//   N, then per contents entry: outline line, Name, PageName, IsGroup
//   M, then per page: Name, TopicID, TopicTitle, IndexKeywords,
//     C and the Content lines, H and the Header lines,
//     L and per link: Name, PageName, Text, Popup,
//     P and the picture paths
//
// Failures are the class library's run-time I/O errors (EInOutError).

#include <cstdint>
#include <memory>
#include <string>
#include <utility>

#include "vcl/system/exception.h"

class TGlobals;
class THelpProject;
class TPageObject;
class TProjectLineReader;

// A read of the file's lines that failed (a malformed number, a file that
// ends early): the I/O error with the number of the line where it failed.
class EProjectFileError : public EInOutError {
public:
    EProjectFileError(int errorCode, std::string message, int32_t line)
        : EInOutError(errorCode, std::move(message)), Line(line) {}
    int32_t Line;
};

// Writes the project as it stands (the caller commits the shown page
// first). A failure leaves an existing file as it was.
void WriteProjectFile(const THelpProject& project, const std::string& fileName);

// Reads the file into `project`, which the caller has just reset: the
// values go into the project-wide state as they are read, each contents
// entry is appended when it is complete, each page when its last picture
// is read. A file that cannot be read stops with its I/O error; one that
// ends early or holds a malformed number stops the read with
// EProjectFileError. The project then keeps the entries completed before
// it.
void ReadProjectFile(THelpProject& project, const std::string& fileName);

// The file read in order a part at a time, for a reader that does not keep
// every page: the project-wide values and the contents first, then the
// pages one by one, as often as the reader wants them. The file is held
// open meanwhile: others may read it, nobody may change it. Failures are
// those of ReadProjectFile.
class TProjectFileReader {
public:
    // Opens the file (its I/O error when it cannot be opened).
    explicit TProjectFileReader(const std::string& fileName);
    ~TProjectFileReader();

    // The values before the pages into `globals`, each contents entry
    // appended when it is complete; the number of pages that follow.
    int32_t ReadSettings(TGlobals& globals);
    // The next page, whole.
    std::unique_ptr<TPageObject> ReadPage();
    // After ReadSettings: the next page is the first one again.
    void RestartPages();

private:
    std::unique_ptr<TProjectLineReader> in_;
    int64_t pagesOffset_ = -1;  // where the first page begins; -1 before ReadSettings
    int32_t pagesLine_ = 0;     // the line before it
};

// What the author is told when reading `fileName` failed with `error`: the
// file, the line where reading stopped when the lines were at fault, and
// the error's text ("C:\help.qpx, line 3: Invalid numeric input",
// "C:\help.qpx: File not found"). The window and quillery-make both show
// this text.
std::string ProjectFileErrorText(const std::string& fileName, const EInOutError& error);
