#include "paths/routines_UninstallLists.h"

#include <optional>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "paths/routines_Registry.h"
#include "vcl/system/ansistrings.h"
#include "vcl/system/convert.h"

namespace {

// The text of a list's "Entries"; nothing when it is missing or cannot be
// read.
std::optional<std::string> CountText(const std::string& list) {
    const std::string missing = "\x01";
    std::string text = ReadRegistryString(hkLocalMachine, list, "Entries", missing);
    if (text == missing) return std::nullopt;
    return text;
}

// The count a list's "Entries" text gives; 0 when missing or not a number.
int32_t CountOf(const std::optional<std::string>& text) { return text ? StrToIntDef(*text, 0) : 0; }

int32_t EntryCount(const std::string& key) { return CountOf(CountText(key)); }

std::string ListValue(const std::string& list, int32_t n) {
    return ReadRegistryString(hkLocalMachine, list, "File" + std::to_string(n), "");
}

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

// Whether `list`, whose count was just read as `count`, holds `data`.
bool ListHolds(const std::string& list, int32_t count, const std::string& data) {
    if (Kept().depth == 0) {
        for (int32_t n = 1; n <= count; ++n)
            if (AnsiSameText(ListValue(list, n), data)) return true;
        return false;
    }
    KeptList& kept = Kept().lists[AnsiTextKey(list)];
    if (count < kept.count) kept = KeptList();
    for (int32_t n = kept.count + 1; n <= count; ++n) kept.values.insert(AnsiTextKey(ListValue(list, n)));
    kept.count = count;
    return kept.values.contains(AnsiTextKey(data));
}

// Writes `data` as the entry after the `count` of `list`, then the count
// (EIRCannotWriteValue when either cannot be written). A kept list that
// stood at `count` takes the entry in without reading it back.
void Append(const std::string& list, int32_t count, const std::string& data) {
    const int32_t n = count + 1;
    WriteRegistryString(hkLocalMachine, list, "File" + std::to_string(n), data);
    WriteRegistryString(hkLocalMachine, list, "Entries", std::to_string(n));
    if (Kept().depth == 0) return;
    const auto found = Kept().lists.find(AnsiTextKey(list));
    if (found == Kept().lists.end() || found->second.count != count) return;
    found->second.values.insert(AnsiTextKey(data));
    found->second.count = n;
}

std::string ContinuingList(const std::string& first, int k) {
    return first + (k == 0 ? std::string() : std::to_string(k));
}

}  // namespace

UninstallListsKept::UninstallListsKept() { ++Kept().depth; }

UninstallListsKept::~UninstallListsKept() {
    if (--Kept().depth == 0) Kept().lists.clear();
}

bool UninstallListHolds(const std::string& list, const std::string& data) {
    return ListHolds(list, EntryCount(list), data);
}

bool UninstallListsHold(const std::string& first, const std::string& data) {
    // A list whose count cannot be read was passed over for the next one;
    // the lists end at the first without a count.
    for (int k = 0;; ++k) {
        const std::string list = ContinuingList(first, k);
        const auto count = CountText(list);
        if (!count) return false;
        if (ListHolds(list, CountOf(count), data)) return true;
    }
}

void RecordInUninstallList(const std::string& list, const std::string& data) {
    const int32_t count = EntryCount(list);
    if (!ListHolds(list, count, data)) Append(list, count, data);
}

void RecordInUninstallLists(const std::string& first, const std::string& data, int attempts) {
    // The counts read while looking for the entry: those of the lists up
    // to the first without one (0, as it reads).
    std::vector<int32_t> counts;
    for (int k = 0;; ++k) {
        const std::string list = ContinuingList(first, k);
        const auto count = CountText(list);
        counts.push_back(CountOf(count));
        if (!count) break;
        if (ListHolds(list, counts.back(), data)) return;
    }
    for (int attempt = 0;; ++attempt) {
        const std::string list = ContinuingList(first, attempt);
        try {
            const auto k = static_cast<size_t>(attempt);
            Append(list, k < counts.size() ? counts[k] : EntryCount(list), data);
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
