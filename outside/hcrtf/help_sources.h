#pragma once
// Reads a help project and the sources it names, and checks what an author
// has to get right, each message naming the file and the topic, jump, popup,
// picture or contents entry it is about:
// - the help project names a help file (HLP=) and topic files ([FILES]);
// - each topic file is well-formed RTF (one outer group starting with
//   \rtf, braces balanced, nothing after the outer group);
// - every topic has a topic ID, and no ID is defined twice (IDs compare
//   ignoring case, as the compiler's hashes do);
// - every jump and popup names a topic ID that some topic defines;
// - every picture ({bmc file} and its siblings) names a file that exists;
// - every contents line has the "level text" shape, and every contents
//   topic ("level name=ID") names a defined topic ID.
// Files are Windows paths of the machine; names in the sources are taken
// from the help project's folder.

#include <string>
#include <vector>

#include "help_project.h"
#include "topic_model.h"

struct THelpSources {
    std::string helpProjectPath;
    bool projectRead = false;
    hlp::THelpProjectFile project;
    std::vector<hlp::TTopic> topics;  // of all topic files, in order
    std::vector<std::string> Checked;  // the files read
    std::vector<std::string> Errors;   // one line each: "<file>: <what>"
};

THelpSources ReadHelpSources(const std::string& helpProjectPath);

// A name of a source (".\guide.qrt", "art.bmp", "C:\art.bmp") taken from
// the help project's folder (with its trailing backslash).
std::string FromFolder(const std::string& folder, const std::string& name);
