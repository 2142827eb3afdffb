#include "win32/directory_listings.h"

#include <limits.h>
#include <sys/inotify.h>
#include <sys/stat.h>
#include <sys/statfs.h>
#include <unistd.h>

#include <algorithm>
#include <list>
#include <map>
#include <mutex>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "win32/host_names.h"
#include "win32/host_process.h"
#include "win32/short_names.h"

namespace win32 {

namespace fs = std::filesystem;

namespace {

constexpr size_t kMaxListings = 256;
constexpr size_t kMaxTouched = 65536;  // changed names remembered per listing
constexpr uint32_t kWatchMask =
    IN_CREATE | IN_DELETE | IN_MOVED_FROM | IN_MOVED_TO | IN_DELETE_SELF | IN_MOVE_SELF | IN_ATTRIB | IN_ONLYDIR;

// File systems whose change notifications report every change of a folder.
bool NotifiesEveryChange(const fs::path& dir) {
    struct statfs info {};
    if (statfs(dir.c_str(), &info) != 0) return false;
    switch (static_cast<unsigned long>(info.f_type)) {
        case 0xEF53:      // ext2, ext3, ext4
        case 0x58465342:  // xfs
        case 0x9123683E:  // btrfs
        case 0x01021994:  // tmpfs
        case 0x794C7630:  // overlayfs
        case 0xF2F52010:  // f2fs
        case 0x2FC12FC1:  // zfs
            return true;
        default:
            return false;
    }
}

// The entries of one folder by their upper-cased ANSI names.
struct Listing {
    int watch = -1;
    uint64_t serial = 0;  // this reading of the folder, unique in the process
    std::pair<dev_t, ino_t> id;
    // The moment of the last change of each name (upper-cased) that changed
    // since the folder was read: what tells whether a mark still holds.
    std::unordered_map<std::string, uint64_t> touched;
    std::unordered_map<std::string, std::vector<std::string>> byUpper;
    std::list<int>::iterator use;  // place in the recently-used order
    // The stored short names of the entries, once asked for: by entry
    // (ANSI), all of them upper-cased, and the entries whose short name
    // changed since (read again at the next question).
    bool shortsRead = false;
    std::unordered_map<std::string, std::string> shortOf;
    std::unordered_multiset<std::string> shortNames;
    std::unordered_set<std::string> stale;

    void SetShort(const std::string& name, const std::optional<std::string>& shortName) {
        DropShort(name);
        if (!shortName) return;
        shortOf[name] = UpperName(*shortName);
        shortNames.insert(UpperName(*shortName));
    }
    void DropShort(const std::string& name) {
        const auto known = shortOf.find(name);
        if (known == shortOf.end()) return;
        shortNames.erase(shortNames.find(known->second));
        shortOf.erase(known);
    }
    // An entry made, moved in, removed, moved out or changed (`gone` for
    // the two that remove it).
    void ShortChanged(const std::string& hostName, bool gone) {
        if (!shortsRead) return;
        const std::string name = HostNameToAnsi(hostName);
        if (gone) {
            DropShort(name);
            stale.erase(name);
        } else {
            stale.insert(name);
        }
    }

    void Add(const std::string& hostName) {
        const std::string name = HostNameToAnsi(hostName);
        auto& names = byUpper[UpperName(name)];
        for (const std::string& known : names)
            if (known == name) return;
        names.push_back(name);
    }
    void Remove(const std::string& hostName) {
        const std::string name = HostNameToAnsi(hostName);
        const auto found = byUpper.find(UpperName(name));
        if (found == byUpper.end()) return;
        std::erase(found->second, name);
        if (found->second.empty()) byUpper.erase(found);
    }
};

// Device and inode of the folder `dir`; zeros when it is not one.
std::pair<dev_t, ino_t> Identity(const fs::path& dir) {
    struct stat info {};
    if (stat(dir.c_str(), &info) != 0 || !S_ISDIR(info.st_mode)) return {0, 0};
    return {info.st_dev, info.st_ino};
}

std::optional<std::string> ScanFolder(const fs::path& dir, const std::string& name) {
    std::error_code error;
    for (const auto& entry : fs::directory_iterator(dir, error)) {
        const std::string entryName = HostNameToAnsi(entry.path().filename().string());
        if (SameName(entryName, name)) return entryName;
    }
    return std::nullopt;
}

class ListingCache {
public:
    std::optional<std::string> Find(const fs::path& dir, const std::string& name) {
        std::lock_guard lock(mutex_);
        bool isFolder = false;
        Listing* listing = Current(dir, isFolder);
        if (!isFolder) return std::nullopt;
        if (listing == nullptr) return ScanFolder(dir, name);
        const auto found = listing->byUpper.find(UpperName(name));
        if (found == listing->byUpper.end()) return std::nullopt;
        return found->second.front();
    }

    std::optional<ListedEntry> FindListed(const fs::path& dir, const std::string& name) {
        std::lock_guard lock(mutex_);
        bool isFolder = false;
        Listing* listing = Current(dir, isFolder);
        if (listing == nullptr) return std::nullopt;
        return LookUp(*listing, name);
    }

    std::optional<ListedEntry> FindWhileMarksHold(const std::vector<ListingMark>& marks, const std::string& name) {
        std::lock_guard lock(mutex_);
        if (owner_ != HostProcessId()) Restart();
        if (marks.empty() || notifications_ < 0) return std::nullopt;
        ApplyNotifications();
        for (const ListingMark& mark : marks) {
            const auto listing = listings_.find(mark.watch);
            if (listing == listings_.end() || listing->second.serial != mark.serial) return std::nullopt;
            if (mark.upper.empty()) continue;
            const auto touched = listing->second.touched.find(mark.upper);
            if (touched != listing->second.touched.end() && touched->second > mark.tick) return std::nullopt;
        }
        Listing& last = listings_.at(marks.back().watch);
        recent_.splice(recent_.begin(), recent_, last.use);
        return LookUp(last, name);
    }

    std::optional<bool> NameTaken(const fs::path& dir, const std::string& upperName) {
        std::lock_guard lock(mutex_);
        bool isFolder = false;
        Listing* listing = Current(dir, isFolder);
        if (listing == nullptr) return std::nullopt;
        if (!listing->shortsRead) {
            for (const auto& [upper, names] : listing->byUpper)
                for (const std::string& name : names) listing->stale.insert(name);
            listing->shortsRead = true;
        }
        for (const std::string& name : listing->stale)
            listing->SetShort(name, StoredShortName(dir / AnsiToHostName(name)));
        listing->stale.clear();
        return listing->byUpper.contains(upperName) || listing->shortNames.contains(upperName);
    }

    size_t Count() {
        std::lock_guard lock(mutex_);
        if (owner_ != HostProcessId()) Restart();
        ApplyNotifications();
        return listings_.size();
    }

private:
    // `name` in `listing`, the exact name first; the caller holds mutex_
    // and has applied the queued notifications.
    ListedEntry LookUp(const Listing& listing, const std::string& name) const {
        ListedEntry entry;
        entry.mark = ListingMark{listing.watch, listing.serial, UpperName(name), tick_};
        if (const auto found = listing.byUpper.find(entry.mark.upper); found != listing.byUpper.end()) {
            const auto& names = found->second;
            entry.name = std::find(names.begin(), names.end(), name) != names.end() ? name : names.front();
        }
        return entry;
    }

    // The kept listing of the folder `dir`, true to every change queued so
    // far (changes made before the folder was looked at are all queued
    // now); nullptr when none can be kept. `isFolder` says whether `dir` is
    // a folder. The caller holds mutex_.
    Listing* Current(const fs::path& dir, bool& isFolder) {
        if (owner_ != HostProcessId()) Restart();
        const auto id = Identity(dir);
        isFolder = id != std::make_pair(dev_t(0), ino_t(0));
        if (notifications_ < 0 || !isFolder) return nullptr;
        ApplyNotifications();
        if (const auto known = byId_.find(id); known != byId_.end()) {
            Listing* listing = &listings_.at(known->second);
            recent_.splice(recent_.begin(), recent_, listing->use);
            return listing;
        }
        return Read(dir, id);
    }

    // A fresh start: in a new process, whose notifications are its parent's.
    void Restart() {
        if (notifications_ >= 0) close(notifications_);
        notifications_ = inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
        owner_ = HostProcessId();
        listings_.clear();
        byId_.clear();
        recent_.clear();
    }

    // Reads the folder `dir` (whose device and inode are `id`) and keeps its
    // listing; nullptr when no listing can be kept for it.
    Listing* Read(const fs::path& dir, std::pair<dev_t, ino_t> id) {
        if (!NotifiesEveryChange(dir)) return nullptr;
        if (listings_.size() >= kMaxListings) Drop(recent_.back());
        const int watch = inotify_add_watch(notifications_, dir.c_str(), kWatchMask);
        if (watch < 0) return nullptr;
        // Another path to a folder already kept shares its watch.
        if (listings_.contains(watch)) return nullptr;
        Listing& listing = listings_[watch];
        listing.watch = watch;
        listing.serial = ++serials_;
        listing.id = id;
        recent_.push_front(watch);
        listing.use = recent_.begin();
        byId_[id] = watch;
        std::error_code error;
        for (fs::directory_iterator entry(dir, error), end; !error && entry != end; entry.increment(error))
            listing.Add(entry->path().filename().string());
        // The watch and the names must be of the folder looked at: the path
        // may have been given to another folder meanwhile.
        if (error || Identity(dir) != id) {
            Drop(watch);
            return nullptr;
        }
        return &listing;
    }

    void Drop(int watch) {
        const auto found = listings_.find(watch);
        if (found == listings_.end()) return;
        inotify_rm_watch(notifications_, watch);
        byId_.erase(found->second.id);
        recent_.erase(found->second.use);
        listings_.erase(found);
    }

    void DropAll() {
        while (!recent_.empty()) Drop(recent_.back());
    }

    // Notes the change of the entry `hostName` of `listing`. Past a bound
    // the changes are forgotten and the listing gets a new serial, so that
    // no mark taken before holds any longer.
    void Touch(Listing& listing, const std::string& hostName) {
        if (listing.touched.size() >= kMaxTouched) {
            listing.touched.clear();
            listing.serial = ++serials_;
        }
        listing.touched[UpperName(HostNameToAnsi(hostName))] = ++tick_;
    }

    void ApplyNotifications() {
        alignas(inotify_event) char buffer[16384];
        // A read that left room for the largest event emptied the queue:
        // what comes later is a change after this lookup.
        constexpr ssize_t kRoomForAny = sizeof buffer - sizeof(inotify_event) - NAME_MAX - 1;
        for (ssize_t size = kRoomForAny + 1; size > kRoomForAny;) {
            size = read(notifications_, buffer, sizeof buffer);
            if (size <= 0) return;
            for (ssize_t at = 0; at < size;) {
                const auto* event = reinterpret_cast<const inotify_event*>(buffer + at);
                at += static_cast<ssize_t>(sizeof(inotify_event) + event->len);
                if (event->mask & IN_Q_OVERFLOW) {
                    DropAll();
                    continue;
                }
                const auto found = listings_.find(event->wd);
                if (found == listings_.end()) continue;
                if (event->mask & (IN_IGNORED | IN_DELETE_SELF | IN_MOVE_SELF | IN_UNMOUNT)) {
                    Drop(event->wd);
                    continue;
                }
                if (event->len > 0) Touch(found->second, event->name);
                if (event->mask & (IN_CREATE | IN_MOVED_TO)) {
                    found->second.Add(event->name);
                    found->second.ShortChanged(event->name, false);
                } else if (event->mask & (IN_DELETE | IN_MOVED_FROM)) {
                    found->second.Remove(event->name);
                    found->second.ShortChanged(event->name, true);
                } else if ((event->mask & IN_ATTRIB) && event->len > 0) {
                    found->second.ShortChanged(event->name, false);
                }
            }
        }
    }

    std::mutex mutex_;
    pid_t owner_ = -1;
    int notifications_ = -1;
    std::unordered_map<int, Listing> listings_;  // by watch
    std::map<std::pair<dev_t, ino_t>, int> byId_;
    uint64_t serials_ = 0;  // never restarts, not even in a new process
    uint64_t tick_ = 0;     // counts the changes applied
    std::list<int> recent_;  // watches, the most recently used first
};

ListingCache& Cache() {
    static ListingCache* cache = new ListingCache;  // outlives every static user
    return *cache;
}

}  // namespace

std::optional<std::string> FindEntryIgnoringCase(const fs::path& dir, const std::string& name) {
    return Cache().Find(dir, name);
}

std::optional<bool> NameOrShortNameTaken(const fs::path& dir, const std::string& upperName) {
    return Cache().NameTaken(dir, upperName);
}

std::optional<ListedEntry> FindListedEntry(const fs::path& dir, const std::string& name) {
    return Cache().FindListed(dir, name);
}

std::optional<ListedEntry> FindWhileMarksHold(const std::vector<ListingMark>& marks, const std::string& name) {
    return Cache().FindWhileMarksHold(marks, name);
}

size_t CachedListingCount() { return Cache().Count(); }

}  // namespace win32
