/*
 * Keeps the disks of drive A: as plain files in the machine's floppies folder: a numbered folder
 * per disk, text files beside it for its label and any non-default capacity, and an "inserted"
 * file naming the disk in the drive. Every query reads these files again, so a disk change made by
 * another process is seen at the next call. Each file is replaced through a temporary file and a
 * rename, so a reader never sees a half-written one. InsertFloppy holds the machine lock while it
 * searches and creates disks, and FloppyUsedBytes sizes the inserted disk from its host folder.
 */
#include "win32/floppy.h"

#include <fstream>
#include <iterator>

#include "win32/host_names.h"
#include "win32/machine.h"
#include "win32/machine_lock.h"

namespace win32 {

namespace fs = std::filesystem;

namespace {
// A missing file reads as an empty string. Trailing newlines are stripped to undo the one
// WriteText adds.
std::string ReadText(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    while (!text.empty() && (text.back() == '\n' || text.back() == '\r')) text.pop_back();
    return text;
}

void WriteText(const fs::path& file, const std::string& text) {
    // The text goes to a ".new" file that the rename then puts over the old one, so the old
    // contents stay until the new ones are complete.
    const fs::path temporary = file.string() + ".new";
    {
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        out << text << "\n";
        // A failed write throws before the rename, so the old file stays in place.
        if (!out.flush()) throw MachineError("cannot write " + temporary.string());
    }
    fs::rename(temporary, file);
}

// Looks up the current machine on every call, so a swapped machine is used at once.
fs::path Store() { return CurrentMachine().FloppiesFolder(); }

void MakeDisk(const fs::path& floppies, int number, const std::string& label, int64_t capacity) {
    fs::create_directories(floppies / std::to_string(number));
    WriteText(floppies / (std::to_string(number) + ".label"), label);
    // A capacity file is written only for non-default sizes, since a missing one means
    // kFloppyCapacity.
    if (capacity != kFloppyCapacity)
        WriteText(floppies / (std::to_string(number) + ".capacity"), std::to_string(capacity));
}
}  // namespace

void CreateFloppyStore(const fs::path& floppies) {
    MakeDisk(floppies, 1, "", kFloppyCapacity);
    WriteText(floppies / "inserted", "1");
}

// Parse errors from stoi and a number with no disk folder both end in the same MachineError; a
// zero or negative number is also refused.
int InsertedFloppyNumber() {
    const std::string text = ReadText(Store() / "inserted");
    try {
        const int number = std::stoi(text);
        if (number > 0 && fs::is_directory(Store() / std::to_string(number))) return number;
    } catch (const std::exception&) {
    }
    throw MachineError("corrupt machine " + CurrentMachine().Folder().string() +
                       ": floppies/inserted names no disk");
}

fs::path InsertedFloppyFolder() { return Store() / std::to_string(InsertedFloppyNumber()); }

std::string InsertedFloppyLabel() {
    return ReadText(Store() / (std::to_string(InsertedFloppyNumber()) + ".label"));
}

int64_t InsertedFloppyCapacity() {
    const fs::path file = Store() / (std::to_string(InsertedFloppyNumber()) + ".capacity");
    // A missing capacity file means the standard size; an unparsable or non-positive value is
    // treated as a corrupt machine.
    if (!fs::exists(file)) return kFloppyCapacity;
    try {
        const int64_t capacity = std::stoll(ReadText(file));
        if (capacity > 0) return capacity;
    } catch (const std::exception&) {
    }
    throw MachineError("corrupt machine " + CurrentMachine().Folder().string() + ": " + file.filename().string() +
                       " holds no capacity");
}

int InsertFloppy(const std::string& label, int64_t capacity) {
    // The capacity must be whole sectors: 1024 is accepted, 1000 and 0 are refused.
    if (capacity < kFloppySectorSize || capacity % kFloppySectorSize != 0)
        throw MachineError("a disk holds whole sectors of " + std::to_string(kFloppySectorSize) + " bytes, not " +
                           std::to_string(capacity) + " bytes");
    MachineLock lock;
    // The cut counts bytes, not characters.
    const std::string wanted = label.substr(0, 11);
    int highest = 0;
    std::error_code error;
    // Scanning errors are swallowed through the error code; folders whose names do not parse as
    // numbers are skipped.
    for (const auto& entry : fs::directory_iterator(Store(), error)) {
        if (!entry.is_directory()) continue;
        int number = 0;
        try {
            number = std::stoi(entry.path().filename().string());
        } catch (const std::exception&) {
            continue;
        }
        highest = std::max(highest, number);
        // An empty label never matches, so it always yields a new disk; a matched disk keeps its
        // stored capacity and `capacity` is unused.
        if (!wanted.empty() && SameName(ReadText(Store() / (std::to_string(number) + ".label")), wanted)) {
            WriteText(Store() / "inserted", std::to_string(number));
            return number;
        }
    }
    // The new disk is numbered after the highest folder found: disks 1 and 3 give 4.
    MakeDisk(Store(), highest + 1, wanted, capacity);
    WriteText(Store() / "inserted", std::to_string(highest + 1));
    return highest + 1;
}

// The folder of the disk itself is not counted, since the iterator yields only its contents.
// Example: one 1000-byte file and one folder give 1024 + 512 = 1536. An iteration error stops the
// walk and returns the sum so far.
int64_t FloppyUsedBytes() {
    int64_t used = 0;
    std::error_code error;
    for (auto it = fs::recursive_directory_iterator(InsertedFloppyFolder(), error);
         it != fs::recursive_directory_iterator(); it.increment(error)) {
        if (error) break;
        if (it->is_directory()) {
            used += kFloppySectorSize;
        } else {
            const auto size = static_cast<int64_t>(it->file_size(error));
            used += (size + kFloppySectorSize - 1) / kFloppySectorSize * kFloppySectorSize;
        }
    }
    return used;
}

}  // namespace win32
