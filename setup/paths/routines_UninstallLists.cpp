#include "paths/routines_UninstallLists.h"

#include <deque>
#include <optional>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "paths/routines_Registry.h"
#include "vcl/system/ansistrings.h"
#include "vcl/system/convert.h"

namespace {

// One list's key, opened once for everything one lookup or record reads
// and writes in it (with the rights WriteRegistryString opens with, so a
// key that cannot be written reads as missing, as with ReadRegistryString).
class ListKey {
public:
    explicit ListKey(std::string list) : list_(std::move(list)) {
        registry_.SetRootKey(win32::HKEY_LOCAL_MACHINE);
        open_ = OpenRegistryKey(registry_, list_, false);
    }
    const std::string& Path() const { return list_; }

    // The text of the list's "Entries"; nothing when it is missing or
    // cannot be read.
    std::optional<std::string> CountText() { return open_ ? ReadOpenKeyString(registry_, "Entries") : std::nullopt; }
    std::string Value(int32_t n) {
        return open_ ? ReadOpenKeyString(registry_, "File" + std::to_string(n)).value_or("") : "";
    }

    // Writes the values in one change (all of them or none), creating the
    // key when it is missing. A write the open key refuses (the key deleted
    // meanwhile) is made again as WriteRegistryStrings makes it, which
    // raises EIRCannotWriteValue when that fails too.
    void Write(const RegistryStrings& values) {
        if (!open_) open_ = OpenRegistryKey(registry_, list_, true);
        if (open_ && WriteOpenKeyStrings(registry_, values)) return;
        open_ = false;
        WriteRegistryStrings(hkLocalMachine, list_, values);
    }

private:
    std::string list_;
    TqrvlRegistry registry_;
    bool open_ = false;
};

// The count a list's "Entries" text gives; 0 when missing or not a number.
int32_t CountOf(const std::optional<std::string>& text) { return text ? StrToIntDef(*text, 0) : 0; }

// The values "File1".."File<count>" of one list, by AnsiTextKey.
struct KeptList {
    int32_t count = 0;
    std::unordered_set<std::string> values;
};

// How many UninstallListsKept scopes live, and the lists they keep by
// AnsiTextKey of the list's path.
struct KeptLists {
    int depth = 0;
    std::unordered_map<std::string, KeptList> lists;
};
KeptLists& Kept() {
    static KeptLists kept;
    return kept;
}

// Whether the list, whose count was just read as `count`, holds `data`.
bool ListHolds(ListKey& list, int32_t count, const std::string& data) {
    if (Kept().depth == 0) {
        for (int32_t n = 1; n <= count; ++n)
            if (AnsiSameText(list.Value(n), data)) return true;
        return false;
    }
    KeptList& kept = Kept().lists[AnsiTextKey(list.Path())];
    if (count < kept.count) kept = KeptList();
    for (int32_t n = kept.count + 1; n <= count; ++n) kept.values.insert(AnsiTextKey(list.Value(n)));
    kept.count = count;
    return kept.values.contains(AnsiTextKey(data));
}

// Writes `data` as the entry after the `count` of the list together with
// the new count, in one change (EIRCannotWriteValue when they cannot be
// written). A kept list that stood at `count` takes the entry in without
// reading it back.
void Append(ListKey& list, int32_t count, const std::string& data) {
    const int32_t n = count + 1;
    list.Write({{"File" + std::to_string(n), data}, {"Entries", std::to_string(n)}});
    if (Kept().depth == 0) return;
    const auto found = Kept().lists.find(AnsiTextKey(list.Path()));
    if (found == Kept().lists.end() || found->second.count != count) return;
    found->second.values.insert(AnsiTextKey(data));
    found->second.count = n;
}

std::string ContinuingList(const std::string& first, int k) {
    return first + (k == 0 ? std::string() : std::to_string(k));
}

int32_t EntryCount(const std::string& list) { return CountOf(ListKey(list).CountText()); }

}  // namespace

UninstallListsKept::UninstallListsKept() { ++Kept().depth; }

UninstallListsKept::~UninstallListsKept() {
    if (--Kept().depth == 0) Kept().lists.clear();
}

bool UninstallListHolds(const std::string& list, const std::string& data) {
    ListKey key(list);
    return ListHolds(key, CountOf(key.CountText()), data);
}

bool UninstallListsHold(const std::string& first, const std::string& data) {
    // A list whose count cannot be read was passed over for the next one;
    // the lists end at the first without a count.
    for (int k = 0;; ++k) {
        ListKey list(ContinuingList(first, k));
        const auto count = list.CountText();
        if (!count) return false;
        if (ListHolds(list, CountOf(count), data)) return true;
    }
}

void RecordInUninstallList(const std::string& list, const std::string& data) {
    ListKey key(list);
    const int32_t count = CountOf(key.CountText());
    if (!ListHolds(key, count, data)) Append(key, count, data);
}

void RecordInUninstallLists(const std::string& first, const std::string& data, int attempts) {
    // The lists read while looking for the entry, with their counts: those
    // up to the first without one (0, as it reads).
    std::deque<ListKey> lists;
    std::vector<int32_t> counts;
    for (int k = 0;; ++k) {
        ListKey& list = lists.emplace_back(ContinuingList(first, k));
        const auto count = list.CountText();
        counts.push_back(CountOf(count));
        if (!count) break;
        if (ListHolds(list, counts.back(), data)) return;
    }
    for (int attempt = 0;; ++attempt) {
        const auto k = static_cast<size_t>(attempt);
        if (k == lists.size()) {
            ListKey& list = lists.emplace_back(ContinuingList(first, attempt));
            counts.push_back(CountOf(list.CountText()));
        }
        try {
            Append(lists[k], counts[k], data);
            return;
        } catch (const EIRCannotWriteValue&) {
            if (attempt + 1 >= attempts) throw;
        }
    }
}

int32_t FindRegistryKeyRecord(const std::string& records, const std::string& key, int32_t root) {
    const int32_t count = EntryCount(records);
    for (int32_t n = 1; n <= count; ++n) {
        const std::string record = records + "\\RegistryKey" + std::to_string(n);
        if (AnsiSameText(ReadRegistryString(hkLocalMachine, record, "Key", ""), key) &&
            ReadRegistryInteger(hkLocalMachine, record, "Root", -1) == root)
            return n;
    }
    return 0;
}
