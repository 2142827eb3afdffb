#pragma once
// The pages a help build reads, in page-list order, a run of pages at a
// time. A build goes over them twice: once for what every topic needs of
// the others (the page names and topic IDs, the font and colour tables),
// then once to write the topics. The main window builds from the page list
// in memory; quillery-make reads the pages from the project file on each
// pass and keeps only the run at hand, so that a large project is never
// held whole (its peak memory stays a small part of the file's size).

#include <memory>
#include <span>
#include <string>
#include <vector>

class TGlobals;
class TPageObject;
class TProjectFileReader;
class TStringList;

// A page and its name in the page list.
struct TBuildPage {
    const std::string* Name;
    const TPageObject* Page;
};

class TBuildPages {
public:
    virtual ~TBuildPages() = default;
    virtual int Count() const = 0;
    // Pages first .. first + count - 1, valid until the next call. Each pass
    // asks from page 0 on, every run right after the one before.
    virtual std::span<const TBuildPage> Read(int first, int count) = 0;
    // The build has read every page it needs; no Read follows.
    virtual void Finish() {}
};

// The page list in memory (a TPageObject attached to every entry).
class TListedPages : public TBuildPages {
public:
    explicit TListedPages(const TStringList& pages) : pages_(pages) {}
    int Count() const override;
    std::span<const TBuildPage> Read(int first, int count) override;

private:
    const TStringList& pages_;
    std::vector<TBuildPage> run_;
};

// The pages of a project file, read from the file again for each pass.
// The file is held open until the build has read the pages for the last
// time, so that both passes read the same pages: others may read it
// meanwhile, nobody may change it. A failure
// to read raises EInOutError whose message names the file and the line
// (ProjectFileErrorText).
class TProjectFilePages : public TBuildPages {
public:
    // Opens the file and reads the values before the pages into `globals`.
    TProjectFilePages(std::string fileName, TGlobals& globals);
    ~TProjectFilePages() override;
    int Count() const override { return count_; }
    std::span<const TBuildPage> Read(int first, int count) override;
    // Closes the file (the help compiler may run long after).
    void Finish() override;

private:
    // Runs `step`, a failure raised with the message that names the file.
    template <typename Step>
    void Reading(Step step);

    std::string fileName_;
    std::unique_ptr<TProjectFileReader> reader_;
    int count_ = 0;
    int next_ = 0;  // the page the reader reads next
    std::vector<std::unique_ptr<TPageObject>> pages_;
    std::vector<TBuildPage> run_;
};
