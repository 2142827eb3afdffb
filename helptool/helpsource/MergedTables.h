#pragma once
// The font and colour tables of the whole topic file: every entry of the
// pages' own tables once, in first-seen order (page by page, each page's
// content before its header), compared ignoring case. A topic refers to
// merged font n as \fn and to merged colour n as \cf(n+1), the topic
// file's colour table beginning with an empty entry.
//
// Merging also gives each source (a page's content or header) its
// numbering: where each of its own fonts and colours stands in the merged
// tables, so that the topic writer renumbers without reading the source's
// tables again.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class TPageObject;
class TStringList;

// One source's fonts and colours as merged positions.
struct TSourceNumbering {
    struct Font {
        int32_t Number;  // the \fN the source's text uses
        int Merged;
    };
    // Sorted by number, the source's table order kept among equal numbers
    // (several entries may share a number).
    std::vector<Font> Fonts;
    // Merged position of the source's colour n, for n below its size.
    std::vector<int> Colors;

    // Fonts by number where the numbers are few enough for a table: the
    // merged position of the first font numbered n at index n, -1 for a
    // number the source has no font of. Empty for sparse numbers.
    std::vector<int> FontsByNumber;

    // The merged position of the first of the source's fonts numbered
    // `number`, or -1 when the source has no such font: looked up in
    // FontsByNumber, else a binary search, so that a page of thousands of
    // fonts is renumbered quickly.
    int MergedFont(int64_t number) const;
    // Makes FontsByNumber once Fonts is sorted.
    void IndexFonts();
};

struct TPageNumbering {
    const TSourceNumbering& Content;
    const TSourceNumbering& Header;
};

struct TMergedTables {
    std::vector<std::string> Fonts;
    // Begins with black as soon as any page has a colour table, so that the
    // topic file's default colour \cf1 is black.
    std::vector<std::string> Colors;

    // The numbering of page `page` of the merged page list.
    TPageNumbering PageNumbering(size_t page) const;

    // The sources' numberings; a source whose table lines are byte for
    // byte those of the same source of the page before shares its
    // numbering, as pages mostly do.
    std::vector<TSourceNumbering> Numberings;
    struct PageSources {
        size_t Content;
        size_t Header;
    };
    std::vector<PageSources> Pages;  // indexes into Numberings
};

// Merges the pages' tables one page after the other, in page-list order,
// keeping nothing of the pages themselves.
class TTableMerger {
public:
    TTableMerger();
    ~TTableMerger();
    TTableMerger(const TTableMerger&) = delete;
    TTableMerger& operator=(const TTableMerger&) = delete;

    void Add(const TPageObject& page);
    // The tables of the pages added; the merger is done then.
    TMergedTables Take();

private:
    struct State;  // the merged lists' indexes, the last table lines
    TMergedTables tables_;
    std::unique_ptr<State> state_;
};

// Adds the entries of `source`'s tables that `tables` lacks and gives the
// source's numbering. It leaves the page numberings alone.
TSourceNumbering MergeSource(TMergedTables& tables, const TStringList& source);
