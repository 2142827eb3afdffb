/*
 * Turns the text of a help project into a THelpProjectFile. ReadHelpProjectFile splits the bytes
 * with TextLines and remembers the last bracketed section header. It hands each line to what that
 * section needs: [OPTIONS] keys, [FILES] names kept as written, and [WINDOWS] lines to ReadWindow.
 * ReadWindow cuts a line with Fields, reads the box with Number and the colours with Color, and
 * keeps the window even when part of it cannot be read, recording that part as a sentence in
 * project.problems.
 */
#include "help_project.h"

#include <optional>

#include "vcl/system/ansistrings.h"
#include "vcl/system/strutils.h"

namespace hlp {

namespace {

// The comma-separated fields of a window line, commas inside parentheses
// and quotes kept.
std::vector<std::string> Fields(const std::string& text) {
    // Starts with one empty field, so empty text gives one field and each splitting comma opens
    // the next: "a,b",(1,2),x gives "a,b" with its quotes, (1,2) and x.
    std::vector<std::string> fields(1);
    int depth = 0;
    bool quoted = false;
    for (char c : text) {
        if (c == '"') quoted = !quoted;
        else if (!quoted && c == '(') ++depth;
        else if (!quoted && c == ')') --depth;
        if (c == ',' && depth == 0 && !quoted) fields.emplace_back();
        else fields.back() += c;
    }
    for (std::string& field : fields) field = Trim(field);
    return fields;
}

// Accepts only a whole decimal int with an optional sign. The 11-character cap still admits
// "-2147483648". "0x10" fails because stoll stops after "0", and text stoll cannot read throws and
// gives nullopt.
std::optional<int> Number(const std::string& text) {
    const std::string t = Trim(text);
    if (t.empty() || t.size() > 11) return std::nullopt;
    size_t used = 0;
    try {
        const long long value = std::stoll(t, &used);
        if (used != t.size() || value < INT32_MIN || value > INT32_MAX) return std::nullopt;
        return static_cast<int>(value);
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

std::string Unparenthesised(const std::string& field) {
    if (field.size() >= 2 && field.front() == '(' && field.back() == ')') return field.substr(1, field.size() - 2);
    return field;
}

// Example: "(r16777215)" gives 0xFFFFFF, and "(255,128,0)" puts red in the low byte, giving
// 0x0080FF. An "r" value is masked to 24 bits, so "r-1" also gives 0xFFFFFF, while each of three
// parts must be 0 to 255.
std::optional<uint32_t> Color(const std::string& field) {
    const std::string inner = Trim(Unparenthesised(field));
    if (inner.empty()) return std::nullopt;
    if (inner[0] == 'r' || inner[0] == 'R') {
        const auto value = Number(inner.substr(1));
        if (!value) return std::nullopt;
        return static_cast<uint32_t>(*value) & 0xFFFFFF;
    }
    const std::vector<std::string> parts = Fields(inner);
    if (parts.size() != 3) return std::nullopt;
    uint32_t color = 0;
    for (int i = 0; i < 3; ++i) {
        const auto value = Number(parts[i]);
        if (!value || *value < 0 || *value > 255) return std::nullopt;
        color |= static_cast<uint32_t>(*value) << (8 * i);
    }
    return color;
}

// Only lines holding '=' are passed in. Field 0 is the caption, 1 the box, and 3 and 4 the
// colours; field 2 is not read here.
void ReadWindow(const std::string& line, THelpProjectFile& project) {
    const size_t equals = line.find('=');
    TWindowDefinition window;
    window.name = LowerCase(Trim(line.substr(0, equals)));
    const std::vector<std::string> fields = Fields(line.substr(equals + 1));
    if (!fields.empty()) {
        std::string caption = fields[0];
        if (caption.size() >= 2 && caption.front() == '"' && caption.back() == '"') caption = caption.substr(1, caption.size() - 2);
        window.caption = caption;
    }
    if (fields.size() > 1 && !fields[1].empty()) {
        const std::vector<std::string> box = Fields(Unparenthesised(fields[1]));
        std::optional<int> values[4];
        for (size_t i = 0; i < 4 && i < box.size(); ++i) values[i] = Number(box[i]);
        if (box.size() != 4 || !values[0] || !values[1] || !values[2] || !values[3]) {
            project.problems.push_back("the window " + window.name + " has a position and size that cannot be read: " + fields[1]);
        } else if (*values[2] > 0 && *values[3] > 0) {
            // A window of no width or height is left to the reader's own size.
            window.left = values[0];
            window.top = values[1];
            window.width = values[2];
            window.height = values[3];
        }
    }
    if (fields.size() > 3 && !fields[3].empty()) {
        window.scrollingColor = Color(fields[3]);
        if (!window.scrollingColor) project.problems.push_back("the window " + window.name + " has a colour that cannot be read: " + fields[3]);
    }
    if (fields.size() > 4 && !fields[4].empty()) {
        window.nonScrollingColor = Color(fields[4]);
        if (!window.nonScrollingColor) project.problems.push_back("the window " + window.name + " has a colour that cannot be read: " + fields[4]);
    }
    project.windows.push_back(window);
}

}  // namespace

// Splits only on LF and drops one CR before it, so "a\r\n\nb" gives "a", "" and "b". A final LF
// adds no empty line, and empty input gives none.
std::vector<std::string> TextLines(std::string_view bytes) {
    std::vector<std::string> lines;
    size_t start = 0;
    while (start < bytes.size()) {
        size_t end = bytes.find('\n', start);
        if (end == std::string_view::npos) end = bytes.size();
        std::string line(bytes.substr(start, end - start));
        if (!line.empty() && line.back() == '\r') line.pop_back();
        lines.push_back(std::move(line));
        start = end + 1;
    }
    return lines;
}

THelpProjectFile ReadHelpProjectFile(std::string_view bytes) {
    THelpProjectFile project;
    std::string section;
    for (const std::string& raw : TextLines(bytes)) {
        const std::string line = Trim(raw);
        // Lines before the first section header fall through every branch, since no section name
        // matches the empty string.
        if (line.empty() || line[0] == ';') continue;
        if (line.front() == '[') {
            // The whole line is upper-cased, so "[Options]" matches, but any text after the
            // bracket makes the section unknown and its lines are ignored.
            section = UpperCase(line);
        } else if (section == "[OPTIONS]") {
            const size_t equals = line.find('=');
            if (equals == std::string::npos) continue;
            const std::string key = UpperCase(Trim(line.substr(0, equals)));
            const std::string value = Trim(line.substr(equals + 1));
            if (key == "CNT") project.contents = value;
            // A key given twice keeps its last value; other keys are ignored.
            if (key == "HLP") project.helpFile = value;
            if (key == "TITLE") project.title = value;
        } else if (section == "[FILES]") {
            project.topicFiles.push_back(line);
        } else if (section == "[WINDOWS]" && line.find('=') != std::string::npos) {
            ReadWindow(line, project);
        }
    }
    return project;
}

}  // namespace hlp
