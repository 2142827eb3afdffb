#pragma once
// The help project (.qhp, the help compiler's project file): [OPTIONS] with
// CNT= (contents file), HLP= (help file) and TITLE=, [FILES] with the topic
// files, and [WINDOWS] with window definitions such as
//   Main="caption",(left,top,width,height),state,(r16777215),(r12632256),
// (colours as a decimal 0x00BBGGRR after "r", or as "(red,green,blue)").

#include <string>
#include <string_view>
#include <vector>

#include "system_file.h"

namespace hlp {

struct THelpProjectFile {
    std::string contents;
    std::string helpFile;
    std::string title;
    std::vector<std::string> topicFiles;
    std::vector<TWindowDefinition> windows;
    std::vector<std::string> problems;  // window lines that cannot be read
};

THelpProjectFile ReadHelpProjectFile(std::string_view bytes);

// Splits text into lines without their CR LF.
std::vector<std::string> TextLines(std::string_view bytes);

}  // namespace hlp
