#pragma once
// The uninstall lists an installation writes below its product's uninstall
// key in HKEY_LOCAL_MACHINE, found again: a numbered list of values
// "File1".."FileN" with N in its "Entries" value (installed files, links,
// ActiveX files), and the numbered records "RegistryKey1".."RegistryKeyN"
// of registry components. An installation run a second time (or completed
// by a second run after an interrupted one) finds what it recorded before
// instead of recording it again, so the uninstaller's lists stay those of
// one run.

#include <cstdint>
#include <string>

// Whether the list `list` holds a value "File<n>" equal to `data` (compared
// ignoring case). A missing key or count holds nothing. While an
// UninstallListsKept lives, a list's values once read are kept, and each
// lookup reads only the list's count and the values past what it kept.
bool UninstallListHolds(const std::string& list, const std::string& data);
// The same over a list and the numbered lists that continue it when it
// cannot be written ("Files", "Files1", "Files2", ...), as far as they
// have a count.
bool UninstallListsHold(const std::string& first, const std::string& data);

// Records `data` in `list` as "File<n>", n one past the list's count,
// together with the count n, unless the list holds it already
// (UninstallListHolds). Both are written in one change: a run stopped at
// any moment leaves the entry with its count or neither, never an entry
// past the count. EIRCannotWriteValue when they cannot be written.
void RecordInUninstallList(const std::string& list, const std::string& data);
// The same over a list and the lists continuing it: nothing when one of
// them holds `data` (UninstallListsHold), else the entry is appended to the
// first list that can be written, "Files" before "Files1" and so on; a
// list that cannot be written is passed over for the next, and the write
// error of the `attempts`-th list passes on. Each count is read once.
void RecordInUninstallLists(const std::string& first, const std::string& data, int attempts);

// A run that records many entries (a folder's install): each check that an
// entry is not recorded yet costs a few registry reads, not one per entry
// recorded before. Values once read are taken as they were for the run
// (only the installation writes its lists), and so are the entries the run
// records itself; a count that shrank reads the list anew. Scopes nest;
// the outermost one's end forgets the lists.
class UninstallListsKept {
public:
    UninstallListsKept();
    ~UninstallListsKept();
    UninstallListsKept(const UninstallListsKept&) = delete;
    UninstallListsKept& operator=(const UninstallListsKept&) = delete;
};

// The number n of the record "RegistryKey<n>" in `records` whose "Key" is
// `key` (ignoring case) and whose "Root" is `root`; 0 when none is.
int32_t FindRegistryKeyRecord(const std::string& records, const std::string& key, int32_t root);
