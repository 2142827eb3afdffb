#include "paths/routines_UninstallLists.h"

#include <unordered_map>
#include <unordered_set>

#include "paths/routines_Registry.h"
#include "vcl/system/ansistrings.h"
#include "vcl/system/convert.h"

namespace {

// The count in a list's "Entries"; 0 when missing or not a number.
int32_t EntryCount(const std::string& key) {
    return StrToIntDef(ReadRegistryString(hkLocalMachine, key, "Entries", "0"), 0);
}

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

}  // namespace

UninstallListsKept::UninstallListsKept() { ++Kept().depth; }

UninstallListsKept::~UninstallListsKept() {
    if (--Kept().depth == 0) Kept().lists.clear();
}

bool UninstallListHolds(const std::string& list, const std::string& data) {
    const int32_t count = EntryCount(list);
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

bool UninstallListsHold(const std::string& first, const std::string& data) {
    // A list whose count cannot be read was passed over for the next one;
    // the lists end at the first without a count.
    const std::string missing = "\x01";
    for (int k = 0;; ++k) {
        const std::string list = first + (k == 0 ? std::string() : std::to_string(k));
        if (ReadRegistryString(hkLocalMachine, list, "Entries", missing) == missing) return false;
        if (UninstallListHolds(list, data)) return true;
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
