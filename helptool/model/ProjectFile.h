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
#include <string>
#include <utility>

#include "vcl/system/exception.h"

class THelpProject;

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

// What the author is told when reading `fileName` failed with `error`: the
// file, the line where reading stopped when the lines were at fault, and
// the error's text ("C:\help.qpx, line 3: Invalid numeric input",
// "C:\help.qpx: File not found"). The window and quillery-make both show
// this text.
std::string ProjectFileErrorText(const std::string& fileName, const EInOutError& error);
