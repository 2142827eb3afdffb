// A language: its table of texts, the parser of the table and the lookups.

#include <utility>

#include "translation/cmp_TTranslator.h"
#include "vcl/system/ansistrings.h"
#include "vcl/system/convert.h"
#include "vcl/system/format.h"
#include "vcl/system/strutils.h"

// Entries

TLanguageString::TLanguageString(int32_t glid, TLanguage* language, int lineIndex, const std::string& text)
    : TLanguageElement(glid, language, lineIndex), text_(text.substr(0, kMaxLength)) {}

// The memo owns its own TStringList copy of the lines, so the entry stays valid after Parse clears
// its buffer for the next memo; the destructor frees the list.
TLanguageMemo::TLanguageMemo(int32_t glid, TLanguage* language, int lineIndex, const std::vector<std::string>& lines)
    : TLanguageElement(glid, language, lineIndex), lines_(new TStringList) {
    for (const std::string& line : lines) lines_->Add(line);
}

TLanguageMemo::~TLanguageMemo() { delete lines_; }

// TLangFormatStrings

// Runs `change`, then parses once when it was the outermost change and no
// update bracket is open (the bracket's end parses then).
template <class Change>
auto TLangFormatStrings::Reparsing(Change change) {
    // The guard restores depth_ even when the change throws. An overridden method reached from
    // inside another change sees depth_ above zero and leaves the parse to the outermost call.
    struct Depth {
        int& depth;
        explicit Depth(int& d) : depth(d) { ++depth; }
        ~Depth() { --depth; }
    };
    // Parses only when no change is open. While a BeginUpdate bracket is open it only sets
    // pending_, and SetUpdateState parses when the bracket closes.
    auto parse = [this] {
        if (depth_ != 0) return;
        if (UpdateCount() > 0) {
            pending_ = true;
            return;
        }
        language_->Parse();
    };
    // If the change throws, the guard lowers depth_ but parse() is skipped, so the entries stay
    // those of the last parse. A returned value, such as Add's index, is captured inside the
    // guard's scope so depth_ is already down when parse checks it.
    if constexpr (std::is_void_v<decltype(change())>) {
        {
            Depth depth(depth_);
            change();
        }
        parse();
    } else {
        decltype(change()) result;
        {
            Depth depth(depth_);
            result = change();
        }
        parse();
        return result;
    }
}

// Runs `change` with parsing disabled, then enables it and parses once; on
// an exception parsing is enabled again without a parse.
template <class Change>
void TLangFormatStrings::ParsingOnceAfter(Change change) {
    // The previous state is saved so nested calls restore it. If parsing was already off, the
    // Parse below returns at once and the outer call does the only parse. Inner Reparsing calls
    // also reach Parse, which returns early while parsing is off.
    const bool enabled = language_->ParseEnabled();
    language_->SetParseEnabled(false);
    try {
        change();
    } catch (...) {
        language_->SetParseEnabled(enabled);
        throw;
    }
    language_->SetParseEnabled(enabled);
    language_->Parse();
}

int TLangFormatStrings::Add(const std::string& s) {
    return Reparsing([&] { return TStringList::Add(s); });
}
int TLangFormatStrings::AddObject(const std::string& s, TObject* object) {
    return Reparsing([&] { return TStringList::AddObject(s, object); });
}
void TLangFormatStrings::AddStrings(const TStrings& strings) {
    Reparsing([&] { TStringList::AddStrings(strings); });
}
void TLangFormatStrings::Clear() {
    Reparsing([&] { TStringList::Clear(); });
}
void TLangFormatStrings::Insert(int index, const std::string& s) {
    Reparsing([&] { TStringList::Insert(index, s); });
}
void TLangFormatStrings::InsertObject(int index, const std::string& s, TObject* object) {
    Reparsing([&] { TStringList::InsertObject(index, s, object); });
}
void TLangFormatStrings::Move(int curIndex, int newIndex) {
    Reparsing([&] { TStringList::Move(curIndex, newIndex); });
}
void TLangFormatStrings::SetStrings(int index, const std::string& s) {
    Reparsing([&] { TStringList::SetStrings(index, s); });
}
void TLangFormatStrings::SetText(const std::string& text) {
    Reparsing([&] { TStringList::SetText(text); });
}
void TLangFormatStrings::LoadFromStream(TStream& stream) {
    Reparsing([&] { TStringList::LoadFromStream(stream); });
}

void TLangFormatStrings::Delete(int index) {
    TStringList::Delete(index);
    language_->LineDeleted(index);
}

void TLangFormatStrings::Assign(const TPersistent* source) {
    ParsingOnceAfter([&] { TStringList::Assign(source); });
}

void TLangFormatStrings::LoadFromFile(const std::string& fileName) {
    ParsingOnceAfter([&] { TStringList::LoadFromFile(fileName); });
}

// Called with false when the last EndUpdate closes the bracket. A change made inside the bracket
// set pending_, so the deferred parse runs once here, after the base class has finished.
void TLangFormatStrings::SetUpdateState(bool updating) {
    TStringList::SetUpdateState(updating);
    if (!updating && pending_) {
        pending_ = false;
        language_->Parse();
    }
}

// TLanguage

TLanguage::TLanguage(TTranslator* owner, TQrvlLanguage ident)
    : owner_(owner),
      identifier_(LanguageIdentifier(ident)),
      fileName_(LanguageFileName(ident)),
      font_(new TFont),
      ident_(ident),
      strings_(new TLangFormatStrings(this)) {}

TLanguage::~TLanguage() {
    FreeEntries();
    delete strings_;
    delete font_;
}

TPersistent* TLanguage::GetOwner() const { return owner_; }

void TLanguage::FreeEntries() {
    for (TLanguageString* entry : stringEntries_) delete entry;
    for (TLanguageMemo* entry : memos_) delete entry;
    stringEntries_.clear();
    memos_.clear();
}

void TLanguage::LineDeleted(int index) {
    for (TLanguageString* entry : stringEntries_)
        if (entry->LineIndex > index) --entry->LineIndex;
}

// Linear search in line order, so with a duplicated GLID the first line wins.
TLanguageString* TLanguage::FindString(int32_t glid) const {
    for (TLanguageString* entry : stringEntries_)
        if (entry->GLID == glid) return entry;
    return nullptr;
}

TLanguageMemo* TLanguage::FindMemo(int32_t glid) const {
    for (TLanguageMemo* entry : memos_)
        if (entry->GLID == glid) return entry;
    return nullptr;
}

TLanguageString* TLanguage::FindStringByText(const std::string& text) const {
    for (TLanguageString* entry : stringEntries_)
        if (AnsiSameText(entry->Text(), text)) return entry;
    return nullptr;
}

// Compares line counts first, then each line exactly (case matters), stopping at the first line
// that differs.
TLanguageMemo* TLanguage::FindMemoByText(const std::vector<std::string>& lines) const {
    for (TLanguageMemo* entry : memos_) {
        const TStringList& memo = *entry->Lines();
        if (static_cast<size_t>(memo.Count()) != lines.size()) continue;
        bool same = true;
        for (int i = 0; same && i < memo.Count(); ++i) same = memo.StringAt(i) == lines[static_cast<size_t>(i)];
        if (same) return entry;
    }
    return nullptr;
}

namespace {

// The %d slot gets the 0-based line index and %s the trimmed line; kStrayEnd takes the index only.
constexpr const char* kNotGlidText = "The %d'th string (%s) does not have the proper format of GLID;Text";
constexpr const char* kNotNumber = "The %d'th string (%s) does not have the proper format of GLID;Text or .GLID;";
constexpr const char* kShortMemo = "The %d'th string (%s) does not have the proper format of .GLID;";
constexpr const char* kStrayEnd = "Found the end of memo marker # at line %d. Was not in a memo however";

[[noreturn]] void BadLine(const char* format, int index, const std::string& line) {
    throw ELanguageFormat(Format(format, {index, line}));
}

// The GLID before the first ";" of `line` (from `from` on).
int32_t GlidOf(const std::string& line, size_t from, int index) {
    const size_t semicolon = line.find(';', from);
    const std::string number = line.substr(from, semicolon == std::string::npos ? std::string::npos : semicolon - from);
    if (number.empty()) BadLine(kNotGlidText, index, line);
    int32_t glid = 0;
    if (!TryStrToInt(number, glid)) BadLine(kNotNumber, index, line);
    return glid;
}

}  // namespace

// Returns before FreeEntries when parsing is off, so the old entries survive. Otherwise the old
// entries go first, and the new ones are built in local vectors that are committed only after
// every line passed. On a bad line they are deleted, leaving the language with no entries.
void TLanguage::Parse() {
    if (!parseEnabled_) return;
    FreeEntries();
    std::vector<TLanguageString*> strings;
    std::vector<TLanguageMemo*> memos;
    auto discard = [&] {
        for (TLanguageString* entry : strings) delete entry;
        for (TLanguageMemo* entry : memos) delete entry;
    };
    try {
        bool inMemo = false;
        int32_t memoGlid = 0;
        int memoLine = 0;
        std::vector<std::string> buffer;
        for (int i = 0; i < strings_->Count(); ++i) {
            const std::string line = Trim(strings_->StringAt(i));
            // Comment and empty lines are skipped before the memo checks, so they never become
            // memo text.
            if (line.empty() || line[0] == '*') continue;
            // A lone "#", including "#" with blanks around it after trimming, closes the memo;
            // outside a memo it is an error.
            if (line == "#") {
                if (!inMemo) throw ELanguageFormat(Format(kStrayEnd, {i}));
                memos.push_back(new TLanguageMemo(memoGlid, this, memoLine, buffer));
                inMemo = false;
            } else if (inMemo) {
                buffer.push_back(line);
            } else if (line[0] == '#') {
                if (line.size() < 2) BadLine(kShortMemo, i, line);
                memoGlid = GlidOf(line, 1, i);
                // The memo's LineIndex is that of its opening "#40" line.
                memoLine = i;
                buffer.clear();
                inMemo = true;
            } else {
                // The GLID is read first, so "abc" without ";" raises kNotNumber, and "12" without
                // ";" passes this call but raises kNotGlidText below.
                const int32_t glid = GlidOf(line, 0, i);
                const size_t first = line.find(';');
                if (first == std::string::npos) BadLine(kNotGlidText, i, line);
                const size_t second = line.find(';', first + 1);
                // The text runs between the first and second ";" and is trimmed. "12;Hello; world"
                // gives "Hello", and "12; ;" gives nothing, which is an error.
                const std::string text =
                    Trim(line.substr(first + 1, second == std::string::npos ? std::string::npos : second - first - 1));
                if (text.empty()) BadLine(kNotGlidText, i, line);
                strings.push_back(new TLanguageString(glid, this, i, text));
            }
        }
    } catch (...) {
        discard();
        throw;
    }
    // A memo still open here is dropped, since only a closing "#" creates its entry.
    stringEntries_ = std::move(strings);
    memos_ = std::move(memos);
}
