/*
 * Implements the generic TStrings operations purely through the virtual Strings, Objects, Insert,
 * Delete and Clear members, and TStringList as a vector of text/object items that keeps them.
 * BeginUpdate and EndUpdate keep a nesting count, and SetUpdateState fires the change events only
 * at the outermost level. Bulk operations bracket their work with that pair, and catch and rethrow
 * so the count stays balanced. A sorted TStringList depends on every insert going through Find, so
 * it rejects positional inserts and text changes.
 */
#include "vcl/classes/strings.h"

#include <algorithm>

#include "vcl/classes/filestream.h"
#include "vcl/classes/stream.h"
#include "vcl/classes/text_compare.h"
#include "vcl/system/exception.h"

namespace {

[[noreturn]] void IndexError(int index) {
    throw EListError("List index out of bounds (" + std::to_string(index) + ")");
}

[[noreturn]] void SortedListError() { throw EListError("Operation not allowed on sorted list"); }

bool IsBlankOrControl(char c) { return static_cast<unsigned char>(c) <= ' '; }

// Strips the double quotes of a quoted CommaText item starting at `pos`
// (doubled quotes stand for one); an unclosed quote takes the rest.
std::string ExtractQuoted(const std::string& text, size_t& pos) {
    std::string result;
    ++pos;
    while (pos < text.size()) {
        if (text[pos] == '"') {
            // A doubled quote gives one quote: "a""b" yields a"b.
            if (pos + 1 < text.size() && text[pos + 1] == '"') {
                result += '"';
                pos += 2;
                continue;
            }
            ++pos;
            break;
        }
        result += text[pos++];
    }
    return result;
}

}  // namespace

// ---- TStrings ----

void TStrings::SetStrings(int index, const std::string& s) {
    // The object is read before Delete so that the replacement line keeps it.
    TObject* object = Objects(index);
    Delete(index);
    InsertObject(index, s, object);
}

int TStrings::Add(const std::string& s) {
    const int index = Count();
    Insert(index, s);
    return index;
}

int TStrings::AddObject(const std::string& s, TObject* object) {
    const int index = Add(s);
    SetObjects(index, object);
    return index;
}

void TStrings::AddStrings(const TStrings& strings) {
    BeginUpdate();
    try {
        // The objects are copied as pointers; the source list keeps whatever owns them.
        for (int i = 0; i < strings.Count(); ++i) AddObject(strings.Strings(i), strings.Objects(i));
    } catch (...) {
        EndUpdate();
        throw;
    }
    EndUpdate();
}

void TStrings::InsertObject(int index, const std::string& s, TObject* object) {
    Insert(index, s);
    SetObjects(index, object);
}

void TStrings::Exchange(int index1, int index2) {
    BeginUpdate();
    // The first pair is saved before index1 is overwritten; otherwise its values would be lost.
    const std::string s1 = Strings(index1);
    TObject* o1 = Objects(index1);
    SetStrings(index1, Strings(index2));
    SetObjects(index1, Objects(index2));
    SetStrings(index2, s1);
    SetObjects(index2, o1);
    EndUpdate();
}

void TStrings::Move(int curIndex, int newIndex) {
    if (curIndex == newIndex) return;
    BeginUpdate();
    try {
        // The item is copied before Delete, and newIndex counts positions in the list after that
        // removal.
        const std::string s = Strings(curIndex);
        TObject* object = Objects(curIndex);
        Delete(curIndex);
        InsertObject(newIndex, s, object);
    } catch (...) {
        EndUpdate();
        throw;
    }
    EndUpdate();
}

int TStrings::IndexOf(const std::string& s) const {
    for (int i = 0; i < Count(); ++i)
        if (CompareStrings(Strings(i), s) == 0) return i;
    return -1;
}

int TStrings::IndexOfName(const std::string& name) const {
    for (int i = 0; i < Count(); ++i) {
        const std::string s = Strings(i);
        const size_t eq = s.find('=');
        // The name runs up to the first '=', so lines without '=' never match; the comparison is
        // CompareStrings, not exact bytes.
        if (eq != std::string::npos && CompareStrings(s.substr(0, eq), name) == 0) return i;
    }
    return -1;
}

int TStrings::IndexOfObject(const TObject* object) const {
    for (int i = 0; i < Count(); ++i)
        if (Objects(i) == object) return i;
    return -1;
}

bool TStrings::Equals(const TStrings& strings) const {
    if (Count() != strings.Count()) return false;
    for (int i = 0; i < Count(); ++i)
        if (Strings(i) != strings.Strings(i)) return false;
    return true;
}

std::string TStrings::Names(int index) const {
    const std::string s = Strings(index);
    const size_t eq = s.find('=');
    return eq == std::string::npos ? std::string() : s.substr(0, eq);
}

std::string TStrings::Values(const std::string& name) const {
    const int index = IndexOfName(name);
    return index < 0 ? std::string() : ValueFromIndex(index);
}

std::string TStrings::ValueFromIndex(int index) const {
    const std::string s = Strings(index);
    const size_t eq = s.find('=');
    return eq == std::string::npos ? std::string() : s.substr(eq + 1);
}

void TStrings::SetValues(const std::string& name, const std::string& value) {
    int index = IndexOfName(name);
    // An empty value removes the line: SetValues("a", "") deletes "a=1" and adds nothing when
    // there is no such line.
    if (value.empty()) {
        if (index >= 0) Delete(index);
        return;
    }
    if (index < 0) {
        Add(name + "=" + value);
    } else {
        SetStrings(index, name + "=" + value);
    }
}

std::string TStrings::Text() const {
    std::string result;
    for (int i = 0; i < Count(); ++i) {
        result += Strings(i);
        // Every line, the last one included, ends in CR LF, so an empty list gives "" and {"a"}
        // gives "a\r\n".
        result += "\r\n";
    }
    return result;
}

void TStrings::SetText(const std::string& text) {
    BeginUpdate();
    try {
        Clear();
        size_t pos = 0;
        while (pos < text.size()) {
            // CR, LF and CR LF all end a line, and a final terminator adds no empty line:
            // "a\r\n\r\nb\n" gives "a", "", "b".
            const size_t end = text.find_first_of("\r\n", pos);
            if (end == std::string::npos) {
                Add(text.substr(pos));
                break;
            }
            Add(text.substr(pos, end - pos));
            pos = end + 1;
            if (text[end] == '\r' && pos < text.size() && text[pos] == '\n') ++pos;
        }
    } catch (...) {
        EndUpdate();
        throw;
    }
    EndUpdate();
}

std::string TStrings::CommaText() const {
    // A single empty item becomes "" so it does not read back as an empty list, which gives ""
    // here.
    if (Count() == 1 && Strings(0).empty()) return "\"\"";
    std::string result;
    for (int i = 0; i < Count(); ++i) {
        const std::string s = Strings(i);
        // Items holding a blank or control character, a quote or a comma are quoted with inner
        // quotes doubled: {"a b", "x\"y"} gives "a b","x""y" quoted.
        const bool quote = std::any_of(s.begin(), s.end(), [](char c) {
            return IsBlankOrControl(c) || c == '"' || c == ',';
        });
        if (i > 0) result += ',';
        if (!quote) {
            result += s;
            continue;
        }
        result += '"';
        for (char c : s) {
            if (c == '"') result += '"';
            result += c;
        }
        result += '"';
    }
    return result;
}

void TStrings::SetCommaText(const std::string& text) {
    BeginUpdate();
    try {
        Clear();
        size_t pos = 0;
        auto skipBlanks = [&] {
            while (pos < text.size() && IsBlankOrControl(text[pos])) ++pos;
        };
        skipBlanks();
        while (pos < text.size()) {
            if (text[pos] == '"') {
                Add(ExtractQuoted(text, pos));
            } else {
                const size_t start = pos;
                while (pos < text.size() && !IsBlankOrControl(text[pos]) && text[pos] != ',') ++pos;
                Add(text.substr(start, pos - start));
            }
            skipBlanks();
            if (pos < text.size() && text[pos] == ',') {
                // A trailing comma adds one empty item ("a," gives a and ""). Two commas in a row
                // yield an empty item from the unquoted branch, since its scan stops at once.
                if (pos + 1 == text.size()) Add("");
                ++pos;
                skipBlanks();
            }
        }
    } catch (...) {
        EndUpdate();
        throw;
    }
    EndUpdate();
}

void TStrings::Assign(const TPersistent* source) {
    const auto* strings = dynamic_cast<const TStrings*>(source);
    if (strings == nullptr) {
        TPersistent::Assign(source);
        return;
    }
    // Assigning a list to itself would clear it before copying, so it returns early.
    if (strings == this) return;
    BeginUpdate();
    try {
        Clear();
        AddStrings(*strings);
    } catch (...) {
        EndUpdate();
        throw;
    }
    EndUpdate();
}

void TStrings::BeginUpdate() {
    // SetUpdateState(true) runs while the count is still 0, so the list's Changing event fires;
    // later Changing calls are muted until EndUpdate.
    if (updateCount_ == 0) SetUpdateState(true);
    ++updateCount_;
}

void TStrings::EndUpdate() {
    if (updateCount_ == 0) return;
    --updateCount_;
    // The count reaches 0 before SetUpdateState(false), so a single Changed event fires for the
    // whole update.
    if (updateCount_ == 0) SetUpdateState(false);
}

void TStrings::LoadFromStream(TStream& stream) {
    // Only the bytes from the current position onward are read; a stream positioned at or past its
    // end loads an empty list.
    const int64_t size = stream.Size() - stream.Position();
    std::string bytes(static_cast<size_t>(size > 0 ? size : 0), '\0');
    if (!bytes.empty()) stream.ReadBuffer(bytes.data(), static_cast<int32_t>(bytes.size()));
    SetText(bytes);
}

void TStrings::SaveToStream(TStream& stream) const {
    const std::string text = Text();
    stream.WriteBuffer(text.data(), static_cast<int32_t>(text.size()));
}

void TStrings::LoadFromFile(const std::string& fileName) {
    // Other programs may still read the file while it loads, but not write it.
    TFileStream stream(fileName, fmOpenRead | fmShareDenyWrite);
    LoadFromStream(stream);
}

void TStrings::SaveToFile(const std::string& fileName) const {
    // fmCreate empties an existing file before the text is written.
    TFileStream stream(fileName, fmCreate);
    SaveToStream(stream);
}

int TStrings::CompareStrings(const std::string& a, const std::string& b) const {
    // The base comparison is textcompare::CompareText, the one TStringList uses when it is not
    // case-sensitive.
    return textcompare::CompareText(a, b);
}

// ---- TStringList ----

void TStringList::CheckIndex(int index) const {
    if (index < 0 || index >= Count()) IndexError(index);
}

std::string TStringList::Strings(int index) const { return StringAt(index); }

const std::string& TStringList::StringAt(int index) const {
    CheckIndex(index);
    // The reference stays valid only until the list changes.
    return items_[static_cast<size_t>(index)].text;
}

void TStringList::SetStrings(int index, const std::string& s) {
    // Changing the text in place could break the order that Find relies on, so sorted lists raise.
    if (sorted_) SortedListError();
    CheckIndex(index);
    Changing();
    items_[static_cast<size_t>(index)].text = s;
    Changed();
}

TObject* TStringList::Objects(int index) const {
    CheckIndex(index);
    return items_[static_cast<size_t>(index)].object;
}

void TStringList::SetObjects(int index, TObject* object) {
    CheckIndex(index);
    Changing();
    items_[static_cast<size_t>(index)].object = object;
    Changed();
}

int TStringList::Add(const std::string& s) { return AddObject(s, nullptr); }

void TStringList::SetCapacity(int capacity) {
    if (capacity > Count()) items_.reserve(static_cast<size_t>(capacity));
}

int TStringList::AddObject(const std::string& s, TObject* object) {
    int index = Count();
    // In a sorted list, Find sets `index` to the slot that keeps the order, before any equal item.
    // dupIgnore returns the existing index without adding, and dupError raises. Any other setting
    // inserts the duplicate there. An unsorted list appends at Count.
    if (sorted_ && Find(s, index)) {
        if (duplicates_ == dupIgnore) return index;
        if (duplicates_ == dupError) throw EListError("String list does not allow duplicates");
    }
    // InsertItem is called directly because InsertObject rejects sorted lists.
    InsertItem(index, s, object);
    return index;
}

void TStringList::Insert(int index, const std::string& s) { InsertObject(index, s, nullptr); }

void TStringList::InsertObject(int index, const std::string& s, TObject* object) {
    if (sorted_) SortedListError();
    if (index < 0 || index > Count()) IndexError(index);
    InsertItem(index, s, object);
}

void TStringList::InsertItem(int index, const std::string& s, TObject* object) {
    Changing();
    items_.insert(items_.begin() + index, Item{s, object});
    Changed();
}

void TStringList::Delete(int index) {
    CheckIndex(index);
    Changing();
    items_.erase(items_.begin() + index);
    Changed();
}

void TStringList::Clear() {
    // Clearing an empty list fires no events.
    if (items_.empty()) return;
    Changing();
    items_.clear();
    Changed();
}

void TStringList::Exchange(int index1, int index2) {
    CheckIndex(index1);
    CheckIndex(index2);
    Changing();
    // Whole items are swapped, so objects move with their text and only one Changing/Changed pair
    // fires.
    std::swap(items_[static_cast<size_t>(index1)], items_[static_cast<size_t>(index2)]);
    Changed();
}

int TStringList::IndexOf(const std::string& s) const {
    if (!sorted_) return TStrings::IndexOf(s);
    int index = 0;
    return Find(s, index) ? index : -1;
}

bool TStringList::Find(const std::string& s, int& index) const {
    // Binary search with CompareStrings; correct only while the items are sorted by that same
    // comparison.
    const auto it = std::lower_bound(items_.begin(), items_.end(), s, [this](const Item& item, const std::string& key) {
        return CompareStrings(item.text, key) < 0;
    });
    // `index` is the insertion point even on a miss: with "a", "c", Find("b") sets 1 and returns
    // false.
    index = static_cast<int>(it - items_.begin());
    return it != items_.end() && CompareStrings(it->text, s) == 0;
}

void TStringList::Sort() {
    if (items_.size() < 2) return;
    Changing();
    // A stable sort keeps equal strings in their current relative order.
    std::stable_sort(items_.begin(), items_.end(),
                     [this](const Item& a, const Item& b) { return CompareStrings(a.text, b.text) < 0; });
    Changed();
}

void TStringList::CustomSort(TStringListSortCompare compare) {
    if (items_.size() < 2) return;
    // The comparison reads the list by index, so sort a permutation and
    // apply it afterwards.
    std::vector<int> order(items_.size());
    for (size_t i = 0; i < order.size(); ++i) order[i] = static_cast<int>(i);
    // The items are reordered only after this sort ends, so the callback sees the list unchanged
    // throughout.
    std::stable_sort(order.begin(), order.end(), [&](int a, int b) { return compare(*this, a, b) < 0; });
    Changing();
    std::vector<Item> sortedItems;
    sortedItems.reserve(items_.size());
    for (int i : order) sortedItems.push_back(items_[static_cast<size_t>(i)]);
    items_ = std::move(sortedItems);
    Changed();
}

void TStringList::SetSorted(bool sorted) {
    if (sorted == sorted_) return;
    // The items are sorted before the flag is set; turning sorting off leaves the current order as
    // it is.
    if (sorted) Sort();
    sorted_ = sorted;
}

void TStringList::SetCaseSensitive(bool caseSensitive) {
    if (caseSensitive == caseSensitive_) return;
    caseSensitive_ = caseSensitive;
    // The order depends on the comparison, so a sorted list is sorted again under the new rule.
    if (sorted_) Sort();
}

int TStringList::CompareStrings(const std::string& a, const std::string& b) const {
    return caseSensitive_ ? textcompare::CompareStr(a, b) : textcompare::CompareText(a, b);
}

void TStringList::SetUpdateState(bool updating) {
    if (updating)
        Changing();
    else
        Changed();
}

void TStringList::Changing() {
    // Muted during BeginUpdate/EndUpdate; SetUpdateState fires it at the edges of an update
    // instead.
    if (UpdateCount() == 0 && onChanging_) onChanging_(this);
}

void TStringList::Changed() {
    if (UpdateCount() == 0 && onChange_) onChange_(this);
}
