#include "helpsource/MergedTables.h"

#include <algorithm>
#include <optional>
#include <string_view>

#include "helpsource/NameLookup.h"
#include "helpsource/PageTables.h"
#include "model/PageObject.h"

namespace {

// A merged list with its entries indexed, so that a table of thousands of
// entries merges in linear time rather than n squared.
class MergedList {
public:
    explicit MergedList(std::vector<std::string>& entries) : entries_(entries) {
        for (const std::string& entry : entries_) lookup_.Add(entry);
    }

    // The position of `entry`, where it is added when missing. No two
    // merged entries are equal ignoring case, so at most one matches.
    int PositionOf(std::string entry) {
        if (const int found = lookup_.Find(entry); found >= 0) return found;
        const int position = lookup_.Add(entry);
        entries_.push_back(std::move(entry));
        return position;
    }

    // Room for `more` entries besides those merged.
    void Expect(size_t more) { lookup_.Reserve(static_cast<int>(entries_.size() + more)); }

    bool Empty() const { return entries_.empty(); }

private:
    std::vector<std::string>& entries_;
    TNameLookup lookup_;  // the entries, by the same positions
};

// The rests of a source's font and colour table lines; none when it has
// no such line.
struct TableLines {
    std::optional<std::string_view> Fonts;
    std::optional<std::string_view> Colors;
};

std::optional<std::string_view> TableLine(const TStringList& source, std::string_view tableWord) {
    std::string_view rest;
    if (!FindTableLine(source, tableWord, rest)) return std::nullopt;
    return rest;
}

TableLines TableLinesOf(const TStringList& source) {
    return {TableLine(source, kFontTableWord), TableLine(source, kColorTableWord)};
}

// Table lines kept beyond the page they came from.
struct KeptTableLines {
    std::optional<std::string> Fonts;
    std::optional<std::string> Colors;
    bool operator==(const TableLines& lines) const { return Fonts == lines.Fonts && Colors == lines.Colors; }
};

class MergedLists {
public:
    explicit MergedLists(TMergedTables& tables) : Fonts(tables.Fonts), Colors(tables.Colors) {}
    MergedList Fonts;
    MergedList Colors;

    TSourceNumbering Merge(const TableLines& lines) {
        TSourceNumbering numbering;
        if (lines.Fonts) {
            std::vector<TPageFont> fonts = ParseFontTable(*lines.Fonts);
            Fonts.Expect(fonts.size());
            numbering.Fonts.reserve(fonts.size());
            for (TPageFont& font : fonts)
                numbering.Fonts.push_back({font.Number, Fonts.PositionOf(std::move(font.Description))});
            std::stable_sort(
                numbering.Fonts.begin(), numbering.Fonts.end(),
                [](const TSourceNumbering::Font& a, const TSourceNumbering::Font& b) { return a.Number < b.Number; });
            numbering.IndexFonts();
        }
        if (!lines.Colors) return numbering;
        const std::vector<std::string> colors = ParseColorTable(*lines.Colors);
        // Black first, so that the topic file's default colour \cf1 is black.
        if (!colors.empty() && Colors.Empty()) Colors.PositionOf(kBlackColorEntry);
        for (const std::string& color : colors) numbering.Colors.push_back(Colors.PositionOf(color));
        return numbering;
    }
};

// The numbering of one kind of source (contents or headers) page after
// page, shared with the page before when its table lines are the same.
class SourceMerger {
public:
    SourceMerger(TMergedTables& tables, MergedLists& lists) : tables_(tables), lists_(lists) {}

    size_t Merge(const TStringList& source) {
        const TableLines lines = TableLinesOf(source);
        if (last_ && *last_ == lines) return lastNumbering_;
        tables_.Numberings.push_back(lists_.Merge(lines));
        last_ = KeptTableLines{lines.Fonts ? std::optional<std::string>(*lines.Fonts) : std::nullopt,
                               lines.Colors ? std::optional<std::string>(*lines.Colors) : std::nullopt};
        lastNumbering_ = tables_.Numberings.size() - 1;
        return lastNumbering_;
    }

private:
    TMergedTables& tables_;
    MergedLists& lists_;
    std::optional<KeptTableLines> last_;
    size_t lastNumbering_ = 0;  // of last_, in tables_.Numberings
};

}  // namespace

struct TTableMerger::State {
    explicit State(TMergedTables& tables) : lists(tables), contents(tables, lists), headers(tables, lists) {}
    MergedLists lists;
    SourceMerger contents;
    SourceMerger headers;
};

void TSourceNumbering::IndexFonts() {
    // A table at most a few times as long as the list of fonts.
    constexpr size_t kSlack = 256;
    if (Fonts.empty() || static_cast<size_t>(Fonts.back().Number) >= 4 * Fonts.size() + kSlack) return;
    FontsByNumber.assign(static_cast<size_t>(Fonts.back().Number) + 1, -1);
    for (const Font& font : Fonts) {
        int& merged = FontsByNumber[static_cast<size_t>(font.Number)];
        if (merged < 0) merged = font.Merged;
    }
}

int TSourceNumbering::MergedFont(int64_t number) const {
    if (!FontsByNumber.empty())
        return number >= 0 && number < static_cast<int64_t>(FontsByNumber.size())
                   ? FontsByNumber[static_cast<size_t>(number)]
                   : -1;
    const auto first = std::lower_bound(Fonts.begin(), Fonts.end(), number,
                                        [](const Font& font, int64_t wanted) { return font.Number < wanted; });
    return first != Fonts.end() && first->Number == number ? first->Merged : -1;
}

TPageNumbering TMergedTables::PageNumbering(size_t page) const {
    return {Numberings[Pages[page].Content], Numberings[Pages[page].Header]};
}

TSourceNumbering MergeSource(TMergedTables& tables, const TStringList& source) {
    MergedLists lists(tables);
    return lists.Merge(TableLinesOf(source));
}

TTableMerger::TTableMerger() : state_(std::make_unique<State>(tables_)) {}

TTableMerger::~TTableMerger() = default;

void TTableMerger::Add(const TPageObject& page) {
    const size_t content = state_->contents.Merge(page.Content);
    // An empty header is never converted; it shares the contents' numbering.
    const size_t header = page.Header.Count() > 0 ? state_->headers.Merge(page.Header) : content;
    tables_.Pages.push_back({content, header});
}

TMergedTables TTableMerger::Take() {
    state_.reset();
    return std::move(tables_);
}
