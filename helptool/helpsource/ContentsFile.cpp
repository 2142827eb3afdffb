/*
 * Writes the help build's contents file: a base line naming the help file, then one line per
 * table-of-contents entry giving its outline level and text. A topic entry also gets "=" and its
 * page's topic ID, and a topic whose page can't be found ends the write with messages and false.
 */
#include "helpsource/ContentsFile.h"

#include "helpsource/BuildMessages.h"
#include "helpsource/PageIndex.h"
#include "model/Globals.h"
#include "model/TOCObject.h"
#include "vcl/files/files.h"

namespace {

// Leading tabs give the depth: "A" is level 1, two tabs then text is level 3, a line of only tabs
// counts every tab, and an empty line is level 1.
int Level(const std::string& outlineLine) {
    const size_t tabs = outlineLine.find_first_not_of('\t');
    return 1 + static_cast<int>(tabs == std::string::npos ? outlineLine.size() : tabs);
}

}  // namespace

bool WriteContentsFile(TTextFileWriter& file, const std::string& helpFileName, const TStrings& tocList,
                       const TPageIndex& pages, IBuildMessages& messages) {
    file.WriteLine(":Base " + helpFileName + ".hlp");
    for (int i = 0; i < tocList.Count(); ++i) {
        const TTocObject* entry = TocAt(tocList, i);
        std::string text = entry->Name;
        if (!entry->IsGroup) {
            // A topic without a page never has one, whatever the pages are named.
            const std::string* topicID = entry->PageName.empty() ? nullptr : pages.TopicID(entry->PageName);
            // The first missing page stops the write with two messages; lines already written stay
            // in the file.
            if (!topicID) {
                messages.Show("Error in Table of contents!");
                messages.Show("Topic linked to page that does not exist.");
                return false;
            }
            text += "=" + *topicID;
        }
        // The level comes from the list's string, while the text comes from the entry object.
        file.WriteLine(std::to_string(Level(tocList.Strings(i))) + " " + text);
    }
    return true;
}
