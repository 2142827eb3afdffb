/*
 * Writes a project as one value per line and reads it back in the same order. WritePage and
 * ReadPageLines, like WriteProjectFile and ReadSettingLines, must stay in step field for field,
 * since nothing in the file names a value. TProjectFileReader reads the settings once, remembers
 * where the pages begin and hands out the pages one at a time. Every read goes through Reading, so
 * a failure carries the line where it stopped.
 */
#include "model/ProjectFile.h"

#include <memory>
#include <stdexcept>

#include "model/HelpProject.h"
#include "model/LinkObject.h"
#include "model/PageObject.h"
#include "model/ProjectLines.h"
#include "model/TOCObject.h"
#include "vcl/files/files.h"

namespace {

// Pages are formatted in memory and go to the file in blocks of about this
// size.
constexpr size_t kFlushSize = 64 * 1024;

void WritePage(TProjectLineWriter& out, const TPageObject& page) {
    out.WriteString(page.Name);
    out.WriteString(page.TopicID);
    out.WriteString(page.TopicTitle);
    out.WriteString(page.IndexKeywords);
    out.WriteLines(page.Content);
    out.WriteLines(page.Header);
    // The count comes before the links, so the reader knows how many groups of four values follow.
    out.WriteInteger(page.Links.Count());
    for (int i = 0; i < page.Links.Count(); ++i) {
        const TLinkObject& link = *LinkAt(page.Links, i);
        out.WriteString(link.Name);
        out.WriteString(link.PageName);
        out.WriteString(link.Text);
        out.WriteBoolean(link.Popup);
    }
    out.WriteLines(page.Pictures);
}

// The page of the next lines; it belongs to the caller once complete.
std::unique_ptr<TPageObject> ReadPageLines(TProjectLineReader& in) {
    // The page is held by unique_ptr until it is returned, so a read that fails part way through
    // leaves the caller no partial page.
    auto page = std::make_unique<TPageObject>(in.ReadString());
    page->TopicID = in.ReadString();
    page->TopicTitle = in.ReadString();
    page->IndexKeywords = in.ReadString();
    in.ReadLines(page->Content);
    in.ReadLines(page->Header);
    const int32_t links = in.ReadCount();
    for (int32_t i = 0; i < links; ++i) {
        auto link = std::make_unique<TLinkObject>(in.ReadString());
        link->PageName = in.ReadString();
        link->Text = in.ReadString();
        link->Popup = in.ReadBoolean();
        // The name is copied before release because the order in which AddObject's arguments are
        // evaluated is unspecified; release could otherwise null the pointer before the name is
        // read.
        const std::string name = link->Name;
        page->Links.AddObject(name, link.release());
    }
    in.ReadLines(page->Pictures);
    return page;
}

// The values before the pages, line by line, into `globals`; the number of
// pages.
int32_t ReadSettingLines(TGlobals& globals, TProjectLineReader& in) {
    globals.HelpFileName = in.ReadString();
    globals.PageColor = in.ReadInteger();
    globals.HeaderColor = in.ReadInteger();
    globals.WindowLeft = in.ReadInteger();
    globals.WindowTop = in.ReadInteger();
    globals.WindowWidth = in.ReadInteger();
    globals.WindowHeight = in.ReadInteger();
    const int32_t entries = in.ReadCount();
    for (int32_t i = 0; i < entries; ++i) {
        const std::string outline = in.ReadString();
        // A failing read of this entry's values frees the entry, while entries already appended
        // stay in TocList.
        auto entry = std::make_unique<TTocObject>();
        entry->Name = in.ReadString();
        entry->PageName = in.ReadString();
        entry->IsGroup = in.ReadBoolean();
        globals.TocList.AddObject(outline, entry.release());
    }
    // The page count is the last settings value, so the reader is left exactly at the first page.
    return in.ReadCount();
}

// Runs `read` over `in`, a failure of the lines becoming EProjectFileError
// with the number of the line where it happened.
template <typename Read>
auto Reading(TProjectLineReader& in, Read read) {
    try {
        return read();
    } catch (const EInOutError& e) {
        // Line() is taken when the error is caught, so it is the line the reader had reached when
        // the read failed.
        throw EProjectFileError(e.ErrorCode, e.Message(), in.Line());
    }
}

}  // namespace

void WriteProjectFile(const THelpProject& project, const std::string& fileName) {
    const TGlobals& globals = project.Globals;
    TProjectLineWriter out;
    out.WriteString(globals.HelpFileName);
    out.WriteInteger(globals.PageColor);
    out.WriteInteger(globals.HeaderColor);
    out.WriteInteger(globals.WindowLeft);
    out.WriteInteger(globals.WindowTop);
    out.WriteInteger(globals.WindowWidth);
    out.WriteInteger(globals.WindowHeight);
    out.WriteInteger(globals.TocList.Count());
    for (int i = 0; i < globals.TocList.Count(); ++i) {
        const TTocObject& entry = *TocAt(globals.TocList, i);
        out.WriteString(globals.TocList.Strings(i));
        out.WriteString(entry.Name);
        out.WriteString(entry.PageName);
        out.WriteBoolean(entry.IsGroup);
    }
    out.WriteInteger(project.Pages.Count());
    // The settings are formatted before the file is opened. Pages follow in blocks: once a page
    // brings the pending text to 65,536 bytes or more, those bytes are written and the buffer
    // starts again.
    TSafeFileWriter file(fileName);
    for (int i = 0; i < project.Pages.Count(); ++i) {
        WritePage(out, *project.PageAt(i));
        if (out.PendingSize() >= kFlushSize) file.Write(out.TakeBytes());
    }
    file.Write(out.TakeBytes());
    // Commit runs only after every block was written, so an exception from any write skips it.
    file.Commit();
}

void ReadProjectFile(THelpProject& project, const std::string& fileName) {
    TProjectFileReader in(fileName);
    const int32_t pages = in.ReadSettings(project.Globals);
    for (int32_t i = 0; i < pages; ++i) {
        std::unique_ptr<TPageObject> page = in.ReadPage();
        const std::string name = page->Name;
        project.Pages.AddObject(name, page.release());
    }
}

TProjectFileReader::TProjectFileReader(const std::string& fileName)
    : in_(std::make_unique<TProjectLineReader>(fileName)) {}

TProjectFileReader::~TProjectFileReader() = default;

int32_t TProjectFileReader::ReadSettings(TGlobals& globals) {
    const int32_t pages = Reading(*in_, [&] { return ReadSettingLines(globals, *in_); });
    // The place after the settings is kept, so RestartPages can come back to the first page
    // together with its line number.
    const TProjectLineReader::TPlace place = in_->Place();
    pagesOffset_ = place.Offset;
    pagesLine_ = place.Line;
    return pages;
}

void TProjectFileReader::RestartPages() {
    if (pagesOffset_ < 0) throw std::logic_error("the pages restarted before the settings were read");
    // The return is wrapped too, so a failure there also reports a line.
    Reading(*in_, [&] { in_->Return({pagesOffset_, pagesLine_}); });
}

std::unique_ptr<TPageObject> TProjectFileReader::ReadPage() {
    return Reading(*in_, [&] { return ReadPageLines(*in_); });
}

std::string ProjectFileErrorText(const std::string& fileName, const EInOutError& error) {
    // Only EProjectFileError carries a line number; any other I/O error is shown with the file
    // name alone.
    const auto* lineError = dynamic_cast<const EProjectFileError*>(&error);
    const std::string where = lineError ? fileName + ", line " + std::to_string(lineError->Line) : fileName;
    return where + ": " + error.Message();
}
