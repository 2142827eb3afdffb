/*
 * Reads a help project and every source it names, and collects each problem as one line in Errors,
 * stopping early only when the project itself cannot be read. CheckTopics runs on each topic file
 * as it is read and fills one ID map shared by all files, so a duplicate is caught across files
 * and the first definition keeps its topic name. Hotspots are checked only after every file is
 * read, so a jump may name a topic in a later file. The contents file is checked last against the
 * same map. Unreadable files are reported and skipped, and Checked lists only the files that were
 * read.
 */
#include "help_sources.h"

#include <map>
#include <optional>
#include <span>

#include "topic_source.h"
#include "vcl/system/ansistrings.h"
#include "vcl/system/file_name_parts.h"
#include "vcl/system/strutils.h"
#include "vcl/files/files.h"
#include "win32/paths.h"

namespace {

// The bytes of a source; nullopt with the I/O error's text when it cannot be read.
std::optional<std::string> ReadSource(const std::string& path, std::string& problem) {
    // Only EInOutError becomes a problem; any other exception leaves this function.
    try {
        return ReadWholeFile(path);
    } catch (const EInOutError& error) {
        problem = error.Message();
        return std::nullopt;
    }
}

bool Exists(const std::string& path) {
    const auto resolved = win32::ResolveExisting(path);
    // A directory with the picture's name counts as missing.
    return resolved && !resolved->isDirectory;
}

const char* HotspotKind(hlp::THotspot::Kind kind) { return kind == hlp::THotspot::Popup ? "popup" : "jump"; }

void CheckTopics(const std::string& path, const std::vector<hlp::TTopic>& topics, const std::string& folder,
                 std::map<std::string, std::string>& ids, THelpSources& sources) {
    for (const hlp::TTopic& topic : topics) {
        if (topic.ids.empty()) sources.Errors.push_back(path + ": the topic " + topic.Name() + " has no topic ID");
        for (const std::string& id : topic.ids) {
            if (id.empty()) {
                sources.Errors.push_back(path + ": the topic " + topic.Name() + " has an empty topic ID");
                continue;
            }
            // IDs are keyed upper-cased, so "Intro" and "INTRO" collide. The map keeps the first
            // topic's name, which the duplicate message quotes.
            const auto [at, added] = ids.emplace(AnsiUpperCase(id), topic.Name());
            if (!added)
                sources.Errors.push_back(path + ": the topic ID " + id + " is defined more than once (topics " +
                                         at->second + " and " + topic.Name() + ")");
        }
        for (const hlp::TParagraph& paragraph : topic.paragraphs)
            for (const hlp::TInline& item : paragraph.inlines)
                if (item.kind == hlp::TInline::Picture && !Exists(FromFolder(folder, item.text)))
                    sources.Errors.push_back(path + ": the bitmap " + FromFolder(folder, item.text) + " in topic " +
                                             topic.Name() + " does not exist");
    }
}

void CheckHotspots(const std::string& path, std::span<const hlp::TTopic> topics,
                   const std::map<std::string, std::string>& ids, THelpSources& sources) {
    for (const hlp::TTopic& topic : topics)
        for (const hlp::TParagraph& paragraph : topic.paragraphs)
            for (const hlp::TInline& item : paragraph.inlines)
                if (item.kind == hlp::TInline::HotspotBegin && item.hotspot.kind != hlp::THotspot::Macro &&
                    !ids.count(AnsiUpperCase(item.hotspot.target)))
                    sources.Errors.push_back(path + ": the " + HotspotKind(item.hotspot.kind) + " \"" +
                                             item.hotspot.text + "\" in topic " + topic.Name() +
                                             " names the undefined topic ID " + item.hotspot.target);
}

void CheckContents(const std::string& path, const std::string& bytes, const std::map<std::string, std::string>& ids,
                   THelpSources& sources) {
    int lineNumber = 0;
    for (const std::string& line : hlp::TextLines(bytes)) {
        // The count is taken before the skips, so it gives the line's place in the file, with
        // blank and comment lines included.
        ++lineNumber;
        if (line.empty() || line[0] == ':' || line[0] == ';') continue;
        const std::string where = path + " line " + std::to_string(lineNumber) + ": ";
        const size_t blank = line.find(' ');
        const std::string level = line.substr(0, blank);
        // The level is the digits before the first blank, so a line starting with a blank has an
        // empty level and is reported. Example: "2 Printing=print_topic" has level "2", name
        // "Printing" and ID "print_topic".
        if (blank == std::string::npos || level.empty() || level.find_first_not_of("0123456789") != std::string::npos) {
            sources.Errors.push_back(where + "not a contents entry (level, blank, text): " + line);
            continue;
        }
        const size_t equals = line.find('=', blank);
        if (equals == std::string::npos) continue;  // a book
        const std::string name = Trim(line.substr(blank + 1, equals - blank - 1));
        const std::string id = Trim(line.substr(equals + 1));
        if (id.empty()) sources.Errors.push_back(where + "the topic \"" + name + "\" has no topic ID");
        else if (!ids.count(AnsiUpperCase(id)))
            sources.Errors.push_back(where + "the topic \"" + name + "\" names the undefined topic ID " + id);
    }
}

}  // namespace

std::string FromFolder(const std::string& folder, const std::string& name) {
    // With folder "C:\proj\", both "C:\art.bmp" and "\art.bmp" are kept as they are. ".\guide.qrt"
    // becomes "C:\proj\guide.qrt", and "art.bmp" becomes "C:\proj\art.bmp". A one-character name
    // is always joined to the folder.
    if (name.size() > 1 && (name[1] == ':' || name[0] == '\\')) return name;
    return folder + (name.rfind(".\\", 0) == 0 ? name.substr(2) : name);
}

THelpSources ReadHelpSources(const std::string& helpProjectPath) {
    THelpSources sources;
    sources.helpProjectPath = helpProjectPath;
    const std::string folder = ExtractFilePath(helpProjectPath);
    std::string problem;
    const auto projectBytes = ReadSource(helpProjectPath, problem);
    // Only an unreadable project ends reading early: projectRead stays false and nothing else is
    // checked.
    if (!projectBytes) {
        sources.Errors.push_back(helpProjectPath + ": the help project cannot be read (" + problem + ")");
        return sources;
    }
    sources.projectRead = true;
    sources.Checked.push_back(helpProjectPath);
    sources.project = hlp::ReadHelpProjectFile(*projectBytes);
    for (const std::string& problem : sources.project.problems) sources.Errors.push_back(helpProjectPath + ": " + problem);
    // A missing HLP= or an empty [FILES] is reported, but reading goes on.
    if (sources.project.helpFile.empty()) sources.Errors.push_back(helpProjectPath + ": no help file (HLP=) is named");
    if (sources.project.topicFiles.empty()) sources.Errors.push_back(helpProjectPath + ": no topic file is named in [FILES]");

    std::map<std::string, std::string> ids;  // upper-case ID, topic name
    std::vector<std::pair<std::string, size_t>> files;  // path, first topic
    for (const std::string& name : sources.project.topicFiles) {
        const std::string path = FromFolder(folder, name);
        const auto bytes = ReadSource(path, problem);
        if (!bytes) {
            sources.Errors.push_back(path + ": the topic file cannot be read (" + problem + ")");
            continue;
        }
        sources.Checked.push_back(path);
        hlp::TTopicFile file = hlp::ReadTopicFile(*bytes);
        for (const std::string& problem : file.problems) sources.Errors.push_back(path + ": " + problem);
        CheckTopics(path, file.topics, folder, ids, sources);
        // Records where this file's topics will start in sources.topics before they are moved
        // there, so the hotspot pass can find each file's topics again.
        files.emplace_back(path, sources.topics.size());
        for (hlp::TTopic& topic : file.topics) sources.topics.push_back(std::move(topic));
    }
    // The spans are taken only after every topic is pushed, because a push_back may move
    // sources.topics and leave an earlier span dangling. Example: files of 3 and 2 topics start at
    // 0 and 3, and the second span covers 3 to 5.
    for (size_t f = 0; f < files.size(); ++f) {
        const size_t end = f + 1 < files.size() ? files[f + 1].second : sources.topics.size();
        CheckHotspots(files[f].first,
                      std::span<const hlp::TTopic>(sources.topics).subspan(files[f].second, end - files[f].second), ids,
                      sources);
    }
    if (!sources.project.contents.empty()) {
        const std::string path = FromFolder(folder, sources.project.contents);
        const auto bytes = ReadSource(path, problem);
        if (!bytes) {
            sources.Errors.push_back(path + ": the contents file cannot be read (" + problem + ")");
        } else {
            sources.Checked.push_back(path);
            CheckContents(path, *bytes, ids, sources);
        }
    }
    return sources;
}
