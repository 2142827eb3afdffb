/*
 * Builds help projects for tests: pages with a topic ID and content lines, links attached to a
 * page, contents entries nested by leading tabs, and RTF page content holding one marker. It can
 * also index all pages by name and topic ID and merge their tables, both in page-list order. Links
 * and contents entries are created with new and handed to the page's or project's string list
 * through AddObject, while AddPage returns the page that CreatePage made.
 */
#include "support_helpsource.h"

#include "model/LinkObject.h"
#include "model/PageObject.h"
#include "model/TOCObject.h"

namespace buildtest {

// Clears the list first so that it holds exactly `text`.
void SetLines(TStrings& lines, const std::vector<std::string>& text) {
    lines.Clear();
    for (const std::string& line : text) lines.Add(line);
}

std::unique_ptr<TPageIndex> IndexPages(const THelpProject& project) {
    auto index = std::make_unique<TPageIndex>();
    // Pairs each page's list name with its topic ID, in list order.
    for (int i = 0; i < project.Pages.Count(); ++i) index->Add(project.Pages.StringAt(i), project.PageAt(i)->TopicID);
    return index;
}

TMergedTables MergeTables(const THelpProject& project) {
    TTableMerger merger;
    for (int i = 0; i < project.Pages.Count(); ++i) merger.Add(*project.PageAt(i));
    return merger.Take();
}

TPageObject& AddPage(THelpProject& project, const std::string& name, const std::string& topicId,
                     const std::vector<std::string>& content) {
    TPageObject* page = project.CreatePage(name);
    page->TopicID = topicId;
    SetLines(page->Content, content);
    return *page;
}

TLinkObject& AddLink(TPageObject& page, const std::string& name, const std::string& pageName,
                     const std::string& text, bool popup) {
    auto* link = new TLinkObject(name);
    link->PageName = pageName;
    link->Text = text;
    link->Popup = popup;
    page.Links.AddObject(name, link);
    return *link;
}

void AddToc(THelpProject& project, int depth, const std::string& name, bool isGroup, const std::string& pageName) {
    auto* entry = new TTocObject(name, isGroup);
    entry->PageName = pageName;
    // The depth becomes leading tabs: depth 2 with "Intro" is stored as "\t\tIntro".
    project.Globals.TocList.AddObject(std::string(depth, '\t') + name, entry);
}

// Puts "\r" before every "\n", so "a\nb" becomes "a\r\nb", while an existing "\r\n" becomes
// "\r\r\n".
std::string Crlf(const std::string& text) {
    std::string out;
    for (const char c : text) {
        if (c == '\n') out += '\r';
        out += c;
    }
    return out;
}

// Four RTF lines whose body wraps the marker in colour 1 (green), underline and protect, the same
// markup an inserted link gets.
std::vector<std::string> MarkerPage(const std::string& marker) {
    return {"{\\rtf1\\ansi\\ansicpg1252\\deff0\\deflang1033{\\fonttbl{\\f0\\fswiss\\fcharset0 Arial;}}",
            "{\\colortbl ;\\red0\\green128\\blue0;}",
            "\\viewkind4\\uc1\\pard\\f0\\fs20 See \\cf1\\ul\\protect " + marker + "\\cf0\\ulnone\\protect0  here\\par",
            "}"};
}

}  // namespace buildtest
