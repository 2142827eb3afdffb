/*
 * Converts between FILETIME values and host timespecs, calendar SYSTEMTIMEs, local time and packed
 * DOS dates, and reads and sets a handle's file times. A FILETIME is a count of 100 ns ticks from
 * 1601-01-01. FileTimeValue and MakeFileTime join and split its two 32-bit halves, and every
 * conversion works on that 64-bit count. Calendar math uses std::chrono days counted from
 * 1601-01-01, and local conversion applies the host's current UTC offset. GetFileTime and
 * SetFileTime find the FileObject behind a handle and use statx and futimens on its descriptor.
 */
#include "win32/file_times.h"

#include <fcntl.h>
#include <sys/stat.h>

#include <chrono>
#include <ctime>

#include "win32/errors.h"
#include "win32/host_errors.h"
#include "win32/file_object.h"
#include "win32/share_locks.h"

namespace win32 {

namespace {
// 10,000,000 ticks per second makes one tick 100 ns.
constexpr uint64_t kPerSecond = 10000000;
constexpr int64_t kUnixEpochSeconds = 11644473600;  // 1601-01-01 to 1970-01-01
// This is the largest value FileTimeToSystemTime accepts: any value with the top bit set is
// rejected.
constexpr uint64_t kMaxFileTime = 0x7FFFFFFFFFFFFFFFull;

using Days = std::chrono::sys_days;

// 1601-01-02 gives 1, and 1970-01-01 gives 134774, which is 11644473600 / 86400.
int64_t DaysFrom1601(int year, unsigned month, unsigned day) {
    const std::chrono::year_month_day date{std::chrono::year{year}, std::chrono::month{month},
                                           std::chrono::day{day}};
    return (Days(date) - Days(std::chrono::year{1601} / 1 / 1)).count();
}

// The host's bias now: local minus UTC, in seconds.
int64_t LocalBiasSeconds() {
    // The offset is taken at the current moment, not at the time being converted, so a time on the
    // other side of a daylight-saving change is shifted by today's offset.
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    // tm_gmtoff is positive east of UTC; for example, UTC+2 gives 7200.
    return local.tm_gmtoff;
}

}  // namespace

FILETIME HostTimeToFileTime(const struct timespec& t) {
    // The Unix epoch (0 s, 0 ns) becomes 11644473600 × 10^7 = 116444736000000000 ticks; any
    // nanoseconds below 100 are dropped.
    return MakeFileTime(static_cast<uint64_t>(t.tv_sec + kUnixEpochSeconds) * kPerSecond +
                        static_cast<uint64_t>(t.tv_nsec) / 100);
}

struct timespec FileTimeToHostTime(const FILETIME& time) {
    const uint64_t value = FileTimeValue(time);
    struct timespec t {};
    // This is the inverse of HostTimeToFileTime; FILETIMEs before 1970 give a negative tv_sec.
    t.tv_sec = static_cast<time_t>(static_cast<int64_t>(value / kPerSecond) - kUnixEpochSeconds);
    // The leftover ticks are multiplied by 100 to give nanoseconds.
    t.tv_nsec = static_cast<long>(value % kPerSecond) * 100;
    return t;
}

namespace {
bool Invalid() {
    SetLastError(ERROR_INVALID_PARAMETER);
    return false;
}
}  // namespace

// The high word fills bits 32 to 63 and the low word bits 0 to 31.
uint64_t FileTimeValue(const FILETIME& time) { return (uint64_t{time.dwHighDateTime} << 32) | time.dwLowDateTime; }
FILETIME MakeFileTime(uint64_t value) {
    return FILETIME{static_cast<uint32_t>(value), static_cast<uint32_t>(value >> 32)};
}

bool FileTimeToSystemTime(const FILETIME* fileTime, SYSTEMTIME* systemTime) {
    if (!fileTime || !systemTime) return Invalid();
    const uint64_t value = FileTimeValue(*fileTime);
    if (value > kMaxFileTime) return Invalid();
    const uint64_t totalSeconds = value / kPerSecond;
    // For example, 864000000000 ticks is 86400 s, which gives days 1 and seconds 0, so the date is
    // 1601-01-02 at 00:00:00.
    const auto days = static_cast<int64_t>(totalSeconds / 86400);
    const uint64_t seconds = totalSeconds % 86400;
    const Days day = Days(std::chrono::year{1601} / 1 / 1) + std::chrono::days{days};
    const std::chrono::year_month_day date{day};
    systemTime->wYear = static_cast<uint16_t>(static_cast<int>(date.year()));
    systemTime->wMonth = static_cast<uint16_t>(static_cast<unsigned>(date.month()));
    systemTime->wDay = static_cast<uint16_t>(static_cast<unsigned>(date.day()));
    // c_encoding counts Sunday as 0 through Saturday as 6, matching wDayOfWeek.
    systemTime->wDayOfWeek = static_cast<uint16_t>(std::chrono::weekday{day}.c_encoding());
    systemTime->wHour = static_cast<uint16_t>(seconds / 3600);
    systemTime->wMinute = static_cast<uint16_t>(seconds / 60 % 60);
    systemTime->wSecond = static_cast<uint16_t>(seconds % 60);
    // Milliseconds come from the leftover ticks divided by 10000, so any time below one
    // millisecond is dropped.
    systemTime->wMilliseconds = static_cast<uint16_t>(value % kPerSecond / 10000);
    SetLastError(ERROR_SUCCESS);
    return true;
}

bool SystemTimeToFileTime(const SYSTEMTIME* s, FILETIME* fileTime) {
    if (!s || !fileTime) return Invalid();
    // Field ranges are checked here, and the day-in-month limit is checked by date.ok() below,
    // which rejects dates such as 1900-02-29. wDayOfWeek is ignored.
    if (s->wYear < 1601 || s->wYear > 30827 || s->wMonth < 1 || s->wMonth > 12 || s->wDay < 1 || s->wHour > 23 ||
        s->wMinute > 59 || s->wSecond > 59 || s->wMilliseconds > 999)
        return Invalid();
    const std::chrono::year_month_day date{std::chrono::year{s->wYear}, std::chrono::month{s->wMonth},
                                           std::chrono::day{s->wDay}};
    if (!date.ok()) return Invalid();
    // Days from 1601 are turned into seconds and then into ticks; for example, 1601-01-01
    // 00:00:01.000 gives 10000000.
    const uint64_t seconds = static_cast<uint64_t>(DaysFrom1601(s->wYear, s->wMonth, s->wDay)) * 86400 +
                             uint64_t{s->wHour} * 3600 + uint64_t{s->wMinute} * 60 + s->wSecond;
    *fileTime = MakeFileTime(seconds * kPerSecond + uint64_t{s->wMilliseconds} * 10000);
    SetLastError(ERROR_SUCCESS);
    return true;
}

bool FileTimeToLocalFileTime(const FILETIME* fileTime, FILETIME* localFileTime) {
    if (!fileTime || !localFileTime) return Invalid();
    // The offset in ticks is added; a result below 0 is rejected as ERROR_INVALID_PARAMETER.
    const int64_t value = static_cast<int64_t>(FileTimeValue(*fileTime)) + LocalBiasSeconds() * int64_t{kPerSecond};
    if (value < 0) return Invalid();
    *localFileTime = MakeFileTime(static_cast<uint64_t>(value));
    return true;
}

bool LocalFileTimeToFileTime(const FILETIME* localFileTime, FILETIME* fileTime) {
    if (!fileTime || !localFileTime) return Invalid();
    // This reverses the shift made by FileTimeToLocalFileTime, and a negative result is likewise
    // rejected.
    const int64_t value = static_cast<int64_t>(FileTimeValue(*localFileTime)) - LocalBiasSeconds() * int64_t{kPerSecond};
    if (value < 0) return Invalid();
    *fileTime = MakeFileTime(static_cast<uint64_t>(value));
    return true;
}

bool FileTimeToDosDateTime(const FILETIME* fileTime, uint16_t* fatDate, uint16_t* fatTime) {
    SYSTEMTIME s;
    if (!fatDate || !fatTime || !FileTimeToSystemTime(fileTime, &s)) return Invalid();
    // The year offset has 7 bits, so only 1980 to 2107 can be stored. Dates pack as (year-1980)<<9
    // | month<<5 | day, so 2000-03-15 gives 10351. Times pack as hour<<11 | minute<<5 | second/2,
    // so an odd second rounds down.
    if (s.wYear < 1980 || s.wYear > 2107) return Invalid();
    *fatDate = static_cast<uint16_t>(((s.wYear - 1980) << 9) | (s.wMonth << 5) | s.wDay);
    *fatTime = static_cast<uint16_t>((s.wHour << 11) | (s.wMinute << 5) | (s.wSecond / 2));
    return true;
}

bool DosDateTimeToFileTime(uint16_t fatDate, uint16_t fatTime, FILETIME* fileTime) {
    SYSTEMTIME s;
    // The fields are unpacked and SystemTimeToFileTime validates them, so month 0, day 0 or the
    // doubled seconds 60 and 62 fail there.
    s.wYear = static_cast<uint16_t>(1980 + (fatDate >> 9));
    s.wMonth = static_cast<uint16_t>((fatDate >> 5) & 0x0F);
    s.wDay = static_cast<uint16_t>(fatDate & 0x1F);
    s.wHour = static_cast<uint16_t>(fatTime >> 11);
    s.wMinute = static_cast<uint16_t>((fatTime >> 5) & 0x3F);
    s.wSecond = static_cast<uint16_t>((fatTime & 0x1F) * 2);
    return SystemTimeToFileTime(&s, fileTime);
}

bool GetFileTime(HANDLE handle, FILETIME* creationTime, FILETIME* lastAccessTime, FILETIME* lastWriteTime) {
    FileObject* file = HandleObject<FileObject>(handle);
    if (file == nullptr) {
        SetLastError(ERROR_INVALID_HANDLE);
        return false;
    }
    struct statx info {};
    // An empty path with AT_EMPTY_PATH makes statx describe the descriptor itself; the birth time
    // is requested, but the host may not supply it.
    if (statx(file->fd, "", AT_EMPTY_PATH, STATX_BASIC_STATS | STATX_BTIME, &info) != 0) return FailFromErrno();
    auto toTimespec = [](const struct statx_timestamp& t) { return timespec{t.tv_sec, static_cast<long>(t.tv_nsec)}; };
    if (creationTime)
        *creationTime = HostTimeToFileTime(toTimespec((info.stx_mask & STATX_BTIME) ? info.stx_btime : info.stx_mtime));
    if (lastAccessTime) *lastAccessTime = HostTimeToFileTime(toTimespec(info.stx_atime));
    if (lastWriteTime) *lastWriteTime = HostTimeToFileTime(toTimespec(info.stx_mtime));
    SetLastError(ERROR_SUCCESS);
    return true;
}

// The creation time argument is accepted and ignored; only the access and write times are set.
bool SetFileTime(HANDLE handle, const FILETIME*, const FILETIME* lastAccessTime, const FILETIME* lastWriteTime) {
    FileObject* file = HandleObject<FileObject>(handle);
    if (file == nullptr) {
        SetLastError(ERROR_INVALID_HANDLE);
        return false;
    }
    if (!(file->rights & kRightWrite)) {
        SetLastError(ERROR_ACCESS_DENIED);
        return false;
    }
    if (file->isDevice) {
        SetLastError(ERROR_INVALID_FUNCTION);  // a device keeps no times
        return false;
    }
    struct timespec times[2];
    // UTIME_OMIT leaves a time untouched, so a null argument keeps the file's current value.
    times[0].tv_nsec = UTIME_OMIT;
    times[1].tv_nsec = UTIME_OMIT;
    if (lastAccessTime) times[0] = FileTimeToHostTime(*lastAccessTime);
    if (lastWriteTime) times[1] = FileTimeToHostTime(*lastWriteTime);
    if (futimens(file->fd, times) != 0) return FailFromErrno();
    SetLastError(ERROR_SUCCESS);
    return true;
}

void GetSystemTimeAsFileTime(FILETIME* fileTime) {
    struct timespec now {};
    // CLOCK_REALTIME counts from the Unix epoch in UTC, so the result is a UTC FILETIME.
    clock_gettime(CLOCK_REALTIME, &now);
    *fileTime = HostTimeToFileTime(now);
}

}  // namespace win32
