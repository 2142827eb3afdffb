/*
 * Hands pages to the help build a run at a time. TListedPages points into the page list in memory,
 * while TProjectFilePages reads pages from an open project-file reader and keeps only the current
 * run's page objects. Each Read replaces the span the previous call returned.
 */
#include "helpsource/BuildPages.h"

#include <stdexcept>

#include "model/Globals.h"
#include "model/PageObject.h"
#include "model/ProjectFile.h"
#include "vcl/classes/strings.h"

int TListedPages::Count() const { return pages_.Count(); }

std::span<const TBuildPage> TListedPages::Read(int first, int count) {
    run_.clear();
    // The run points at the list's own strings and objects, so no page is copied.
    for (int i = first; i < first + count; ++i)
        run_.push_back({&pages_.StringAt(i), static_cast<const TPageObject*>(pages_.Objects(i))});
    return run_;
}

template <typename Step>
void TProjectFilePages::Reading(Step step) {
    try {
        step();
    } catch (const EInOutError& e) {
        // Rethrown with the same error code and a message that names the file.
        throw EInOutError(e.ErrorCode, ProjectFileErrorText(fileName_, e));
    }
}

TProjectFilePages::TProjectFilePages(std::string fileName, TGlobals& globals) : fileName_(std::move(fileName)) {
    Reading([&] {
        reader_ = std::make_unique<TProjectFileReader>(fileName_);
        count_ = reader_->ReadSettings(globals);
    });
}

TProjectFilePages::~TProjectFilePages() = default;

void TProjectFilePages::Finish() {
    reader_.reset();
    run_.clear();
    pages_.clear();
}

std::span<const TBuildPage> TProjectFilePages::Read(int first, int count) {
    if (!reader_) throw std::logic_error("project file pages read after the build finished");
    // Only page 0 (a new pass) or the page right after the last one read is accepted: after pages
    // 0 to 9, the next run must start at 10 or 0.
    if (first != 0 && first != next_) throw std::logic_error("project file pages read out of order");
    run_.clear();
    pages_.clear();
    Reading([&] {
        if (first == 0 && next_ != 0) reader_->RestartPages();  // a new pass
        next_ = first;
        for (int i = 0; i < count; ++i) {
            pages_.push_back(reader_->ReadPage());
            ++next_;
        }
    });
    // Names point into the page objects held in pages_, which stay alive until the next Read or
    // Finish.
    for (const auto& page : pages_) run_.push_back({&page->Name, page.get()});
    return run_;
}
