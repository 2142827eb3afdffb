/*
 * Frees the contents objects, checks a help file name for path parts, and casts contents entries
 * back to TTocObject.
 */
#include "model/Globals.h"

#include "model/TOCObject.h"

TGlobals::~TGlobals() { ClearToc(); }

void TGlobals::ClearToc() {
    for (int i = 0; i < TocList.Count(); ++i) Free(TocList.Objects(i));
    TocList.Clear();
}

std::string HelpFileNameFault(const std::string& helpFileName) {
    // A name passes only without a backslash, slash, colon or double dot anywhere. For example,
    // guide passes, while sub/guide and a..b are refused.
    if (helpFileName.find_first_of("\\/:") == std::string::npos && helpFileName.find("..") == std::string::npos)
        return std::string();
    return "The help file name \"" + helpFileName +
           "\" is a path. Enter a plain file name, without a drive or folder (no \"\\\", \"/\", \":\" or \"..\").";
}

TTocObject* TocAt(const TStrings& tocList, int index) { return static_cast<TTocObject*>(tocList.Objects(index)); }
