// quillery-archive: the archive engine for people and scripts.
//
//   quillery-archive list ARCHIVE [--offset N]
//   quillery-archive extract ARCHIVE MEMBER... --to DIR [--offset N] [--overwrite RULE]
//   quillery-archive add ARCHIVE FILE... [--append] [--level none|fastest|default|max] [--id N]
//   quillery-archive span ARCHIVE DIR NAME.1 [--offset N]
//
// Paths (and member names) may be Windows paths of the machine or host
// paths (taken through Z:). Spanning into drive A: splits the archive over
// floppies of 1.44 MB: the disk labelled DISK1 goes in first, a new disk
// DISK2, DISK3, ... for every further volume, and extracting from A: puts
// in the disk each volume asks for. Names are shown in the terminal's
// character set with control characters as "<0A>". Errors go to stderr
// with exit status 1; usage errors exit with 2.

#include <unistd.h>

#include <clocale>
#include <cstdio>
#include <iostream>
#include <map>
#include <stdexcept>
#include <string>
#include <vector>

#include "archive/cmp_EQrvlCompress.h"
#include "archive/cmp_TQrvlCompress.h"
#include "archive/routines_Overwrite.h"
#include "support/routines_Strings.h"
#include "terminal_text.h"
#include "vcl/files/file_routines.h"
#include "vcl/system/ansistrings.h"
#include "vcl/system/convert.h"
#include "vcl/system/datetime.h"
#include "vcl/system/file_name_parts.h"
#include "vcl/system/format.h"
#include "vcl/system/strutils.h"
#include "win32/floppy.h"
#include "win32/paths.h"

namespace {

const char* const kHelp =
    "usage:\n"
    "  quillery-archive list ARCHIVE [--offset N]\n"
    "  quillery-archive extract ARCHIVE MEMBER... --to DIR [--offset N] [--overwrite RULE]\n"
    "  quillery-archive add ARCHIVE FILE... [--append] [--level none|fastest|default|max] [--id N]\n"
    "  quillery-archive span ARCHIVE DIR NAME.1 [--offset N]\n"
    "\n"
    "list     one line per member, tab-separated: number, name, size, compressed size,\n"
    "         date, unique ID, version, start disk, data start, end disk, end position\n"
    "extract  writes the named members into DIR; RULE says what happens to a file\n"
    "         already there: always (the default), never, version, date, versiondate,\n"
    "         ask (needs a terminal to ask on)\n"
    "add      compresses the files into ARCHIVE, anew or --append behind its members\n"
    "span     copies ARCHIVE into volumes NAME.1, NAME.2, ... in DIR (on A: one a floppy)\n"
    "--offset N  the archive starts N bytes into the file (a self-extracting setup.exe)\n"
    "--level     how hard add compresses (default: default); --id N  the unique ID\n"
    "            given to the added members\n"
    "\n"
    "Paths are Windows paths of the machine or host paths (taken through Z:).\n"
    "Errors exit with 1, usage errors with 2.\n";

struct UsageError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// A host path ("/home/ann/files.1") seen through the machine's Z: drive; a
// Windows path in the terminal's character set as ANSI text.
std::string MachinePath(const std::string& arg) {
    return !arg.empty() && arg[0] == '/' ? win32::HostToWindowsPath(arg) : AnsiArgument(arg);
}

struct Arguments {
    std::vector<std::string> positional;
    std::map<std::string, std::string> options;  // "--to" -> value; flags map to ""
};

Arguments Parse(int argc, char** argv) {
    static const std::map<std::string, bool> kOptions = {  // name -> takes a value
        {"--offset", true}, {"--to", true}, {"--overwrite", true}, {"--append", false}, {"--level", true}, {"--id", true}};
    Arguments a;
    for (int i = 2; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg.rfind("--", 0) != 0) {
            a.positional.push_back(arg);
            continue;
        }
        auto known = kOptions.find(arg);
        if (known == kOptions.end()) throw UsageError("unknown option " + arg);
        if (known->second && i + 1 >= argc) throw UsageError(arg + " needs a value");
        a.options[arg] = known->second ? argv[++i] : "";
    }
    return a;
}

int32_t IntOption(const Arguments& a, const std::string& name, int32_t def) {
    auto it = a.options.find(name);
    if (it == a.options.end()) return def;
    int32_t value;
    if (!TryStrToInt(it->second, value)) throw UsageError(name + " needs a number, not " + it->second);
    return value;
}

template <class E>
E Choice(const Arguments& a, const std::string& name, const std::vector<std::string>& names, E def) {
    auto it = a.options.find(name);
    if (it == a.options.end()) return def;
    for (size_t i = 0; i < names.size(); ++i)
        if (names[i] == it->second) return static_cast<E>(i);
    throw UsageError("unknown value for " + name + ": " + it->second);
}

const std::vector<std::string> kRules = {"always", "never", "version", "date", "versiondate", "ask"};

std::string DateText(TDateTime date) {
    uint16_t y, mo, d, h, mi, s, ms;
    DecodeDate(date, y, mo, d);
    DecodeTime(date, h, mi, s, ms);
    return Format("%.4d-%.2d-%.2d %.2d:%.2d:%.2d", {int(y), int(mo), int(d), int(h), int(mi), int(s)});
}

// A one-line progress bar on stderr when it is a terminal.
TlzhFileStatsEvent ProgressBar() {
    if (!isatty(2)) return nullptr;
    return TlzhFileStatsEvent(nullptr, [](TQrvlCompress*, const TlzhFileStats& s) {
        const int filled = std::min(s.TotalPercentDone * 40 / 100, 40);
        std::fprintf(stderr, "\r[%s%s] %3d%%", std::string(size_t(filled), '#').c_str(),
                     std::string(size_t(40 - filled), ' ').c_str(), int(s.TotalPercentDone));
        std::fflush(stderr);
    });
}

bool OnFloppyDrive(const std::string& path) {
    return path.size() >= 2 && (path[0] == 'A' || path[0] == 'a') && path[1] == ':' &&
           (path.size() == 2 || path[2] == '\\');
}

std::string FloppyLabel(int32_t disk) { return "DISK" + IntToStr(disk); }

// Answers the engine's disk requests: on drive A: the floppy of the
// requested volume goes in (a new, empty one the first time); volumes in
// any other folder lie side by side there.
TlzhNewDiskEvent DiskChanger() {
    return TlzhNewDiskEvent(nullptr, [](TQrvlCompress*, int32_t disk, std::string& path) {
        if (!OnFloppyDrive(path)) return;
        win32::InsertFloppy(FloppyLabel(disk));
        path = "A:";
        if (isatty(2)) std::fprintf(stderr, "\rdisk %s is in drive A:\n", FloppyLabel(disk).c_str());
    });
}

// An archive named on drive A: but missing from the disk in the drive is
// looked for on the first disk of a set.
std::string ArchiveArgument(const std::string& arg) {
    const std::string archive = MachinePath(arg);
    if (OnFloppyDrive(archive) && !FileExists(archive)) win32::InsertFloppy(FloppyLabel(1));
    return archive;
}

void NeedPositional(const Arguments& a, size_t count, const char* usage) {
    if (a.positional.size() < count) throw UsageError(std::string("usage: quillery-archive ") + usage);
}

// Asks on the terminal whether `destination` is replaced; true for "y".
bool AskReplace(const std::string& destination) {
    std::fprintf(stderr, "replace %s? [y/N] ", TerminalText(destination).c_str());
    std::fflush(stderr);
    std::string answer;
    for (int c; (c = std::getchar()) != EOF && c != '\n';) answer += char(c);
    return !answer.empty() && (answer[0] == 'y' || answer[0] == 'Y');
}

void List(TQrvlCompress& engine, const Arguments& a) {
    NeedPositional(a, 1, "list ARCHIVE [--offset N]");
    engine.SetCompressedFile(ArchiveArgument(a.positional[0]));
    engine.SetOffset(IntOption(a, "--offset", 0));
    engine.SetOnListing(TlzhFileStatsEvent(nullptr, [](TQrvlCompress*, const TlzhFileStats& s) {
        const TFileHeaderRecord& h = s.Header;
        std::cout << h.FileNumber << '\t' << TerminalText(h.Name) << '\t' << h.Size << '\t' << h.CompressedSize << '\t'
                  << DateText(h.Date) << '\t' << h.UniqueID << '\t' << TerminalText(h.Version) << '\t'
                  << int(h.StartDisk) << '\t' << h.DataStart << '\t' << int(h.EndDisk) << '\t' << h.EndPosition
                  << '\n';
    }));
    engine.ListFiles();
}

// Extracts member by member, deciding first what the overwrite rule does
// with an existing file: a kept file is reported, and under "ask" the
// question goes to the terminal.
void Extract(TQrvlCompress& engine, const Arguments& a) {
    NeedPositional(a, 2, "extract ARCHIVE MEMBER... --to DIR [--offset N] [--overwrite RULE]");
    if (!a.options.count("--to")) throw UsageError("extract needs --to DIR");
    const TOverwriteType rule = Choice<TOverwriteType>(a, "--overwrite", kRules, owAlways);
    if (rule == owAsk && !isatty(0)) throw UsageError("--overwrite ask needs a terminal to ask on");
    engine.SetCompressedFile(ArchiveArgument(a.positional[0]));
    engine.SetOffset(IntOption(a, "--offset", 0));
    engine.SetOnNewDisk(DiskChanger());
    const std::string folder = MachinePath(a.options.at("--to"));
    for (size_t i = 1; i < a.positional.size(); ++i) {
        const std::string member = MachinePath(a.positional[i]);
        engine.MemberCount();  // the headers, read once
        const int index = engine.Headers().FindByName(member);
        TOverwriteType memberRule = rule;
        if (index >= 0) {
            const TFileHeaderRecord& header = engine.Headers().GetFileHeaders(index).Record;
            const std::string destination = AddTrailingBackslash(folder) + MemberFileName(header.Name);
            TOverwriteDecision decision = DecideMemberOverwrite(header, destination, rule);
            if (decision == TOverwriteDecision::Ask)
                decision = AskReplace(destination) ? TOverwriteDecision::Write : TOverwriteDecision::Keep;
            if (decision == TOverwriteDecision::Keep) {
                std::cout << "kept " << TerminalText(destination) << " (--overwrite " << kRules[size_t(rule)] << ")\n";
                continue;
            }
            memberRule = owAlways;  // decided here
        }
        engine.SetOverwrite(memberRule);
        engine.SetExtractDirectory(folder);
        engine.FilesToProcess()->Add(member);
        engine.ExtractFiles();  // a missing member ends here with the engine's message
    }
}

void Add(TQrvlCompress& engine, const Arguments& a) {
    NeedPositional(a, 2, "add ARCHIVE FILE... [--append] [--level none|fastest|default|max] [--id N]");
    engine.SetCompressedFile(MachinePath(a.positional[0]));
    engine.SetCompressionLevel(Choice<TCompressionLevel>(a, "--level", {"none", "fastest", "default", "max"}, colMax));
    for (size_t i = 1; i < a.positional.size(); ++i) engine.FilesToProcess()->Add(MachinePath(a.positional[i]));
    engine.AddFiles(a.options.count("--append") ? lzcOnlyAdd : lzcOverwrite, IntOption(a, "--id", 0));
}

void Span(TQrvlCompress& engine, const Arguments& a) {
    NeedPositional(a, 3, "span ARCHIVE DIR NAME.1 [--offset N]");
    const std::string name = AnsiArgument(a.positional[2]);
    // Readers find every volume, the first included, by replacing the
    // extension with its number.
    if (!AnsiSameText(ExtractFileExt(name), ".1") || ExtractFileName(name) != name)
        throw UsageError("span needs a file name ending in \".1\" (files.1), not " + a.positional[2]);
    engine.SetCompressedFile(ArchiveArgument(a.positional[0]));
    engine.SetOffset(IntOption(a, "--offset", 0));
    const std::string folder = MachinePath(a.positional[1]);
    if (OnFloppyDrive(folder))
        win32::InsertFloppy(FloppyLabel(1));
    else if (!DirectoryExists(folder) && !ForceDirectories(folder))
        throw EQrvlCompress("Cannot create the folder %s", {folder});
    engine.SetOnNewDisk(DiskChanger());
    engine.SpanToDisks(folder, name);
}

int Run(const std::string& command, const Arguments& a) {
    TQrvlCompress engine(nullptr);
    engine.SetOnStatus(ProgressBar());
    if (command == "list")
        List(engine, a);
    else if (command == "extract")
        Extract(engine, a);
    else if (command == "add")
        Add(engine, a);
    else if (command == "span")
        Span(engine, a);
    else
        throw UsageError("unknown command " + command + " (list, extract, add, span)");
    if (isatty(2)) std::fputc('\n', stderr);
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    std::setlocale(LC_CTYPE, "");
    try {
        if (argc < 2) throw UsageError("usage: quillery-archive list|extract|add|span ARCHIVE ... (--help says more)");
        if (const std::string first = argv[1]; first == "--help" || first == "-h" || first == "help") {
            std::cout << kHelp;
            return 0;
        }
        return Run(argv[1], Parse(argc, argv));
    } catch (const UsageError& e) {
        std::cerr << "quillery-archive: " << e.what() << '\n';
        return 2;
    } catch (const EqcZlibError& e) {
        std::cerr << "quillery-archive: " << (e.Member.empty() ? "" : "the member " + TerminalText(e.Member) + " ")
                  << "cannot be inflated: " << e.ZlibMessage << '\n';
        return 1;
    } catch (const Exception& e) {
        std::cerr << "quillery-archive: " << TerminalText(e.Message()) << '\n';
        return 1;
    } catch (const std::exception& e) {
        std::cerr << "quillery-archive: " << e.what() << '\n';
        return 1;
    }
}
