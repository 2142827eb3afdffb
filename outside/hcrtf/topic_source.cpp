/*
 * Reads RTF help source into topics and footnotes. Read takes tokens from TRtfTokenizer and keeps
 * one GroupState per open group. Each state is copied from the enclosing group, so formatting and
 * destination are inherited and are undone when the group closes. Word, Symbol and Char route by
 * destination: the table destinations fill fonts_ and colors_, footnotes gather text that
 * EndFootnote files as IDs, title or keywords, and body text goes into the current paragraph
 * through VisibleText or Inline. \par ends a paragraph and \page ends a topic. Underlined or
 * struck text followed by hidden text becomes a hotspot when the hidden text ends, and text after
 * an escaped brace is held until an escaped closing brace shows whether it names a picture.
 */
#include "topic_source.h"

#include <algorithm>
#include <cctype>
#include <map>
#include <optional>
#include <set>

#include "vcl/rtf/rtf_tokenizer.h"

namespace hlp {

namespace {

// Skip discards everything in a group, including its subgroups, because nested groups copy the
// destination.
enum class Destination { Text, Skip, FontTable, ColorTable, Footnote };

constexpr size_t kMaxDepth = 1000;  // deeper nesting is not RTF any editor writes

struct GroupState {
    Destination destination = Destination::Text;
    TCharFormat format;
    bool hidden = false;
    int hotspot = 0;  // 0 none, 1 popup (single underline), 2 jump (double underline, strike-through)
};

// Groups whose text is never shown.
const std::set<std::string>& SkippedDestinations() {
    // Built once, on the first call. Any control word in this set switches the current group to
    // Skip, even inside a table or a footnote.
    static const std::set<std::string> words = {
        "stylesheet", "info",    "pict",    "object",  "header",    "footer",  "headerl",   "headerr",
        "headerf",    "footerl", "footerr", "footerf", "xe",        "tc",      "listtable", "listoverridetable",
        "revtbl",     "rsidtbl", "generator", "themedata", "colorschememapping", "latentstyles", "datastore"};
    return words;
}

// Only spaces and tabs are removed. For example, "  a b\t" gives "a b", and all-blank text gives
// an empty string.
std::string Trim(std::string text) {
    const size_t first = text.find_first_not_of(" \t");
    if (first == std::string::npos) return {};
    const size_t last = text.find_last_not_of(" \t");
    return text.substr(first, last - first + 1);
}

class Reader {
public:
    TTopicFile Read(std::string_view rtf);

private:
    // Valid only while a group is open. Read keeps this true by requiring a leading group and by
    // stopping once the outermost group closes.
    GroupState& State() { return stack_.back(); }
    void Word(const TRtfToken& token);
    void Symbol(char c);
    void Char(char c);
    void VisibleText(std::string_view text);
    void Inline(TInline item);
    TParagraph& Paragraph();
    void EndHidden();
    void EndParagraph(bool explicitEnd);
    void EndTopic();
    void StartFootnote();
    void EndFootnote();
    void AbortCapture();
    TCharFormat PlainFormat() const;

    std::vector<GroupState> stack_;
    // Maps a font number to the face and family read from \fonttbl.
    std::map<int, std::pair<std::string, TFontFamily>> fonts_;
    int defaultFont_ = 0;
    // Indexed by position in \colortbl, so entry 0 is whatever comes before the first ";".
    std::vector<uint32_t> colors_;
    // the font or colour table entry being read
    int tableFont_ = 0;
    TFontFamily tableFamily_ = TFontFamily::Swiss;
    std::string tableName_;
    uint32_t red_ = 0, green_ = 0, blue_ = 0;
    // the character format topics start with: the one in effect where the
    // first topic starts, so that a format does not run on into the next topic
    std::optional<TCharFormat> topicStart_;
    // the topic being read
    TParagraphFormat paragraphFormat_;
    // Created lazily by Paragraph(), on the first content or on an explicit \par.
    std::optional<TParagraph> paragraph_;
    TTopic topic_;
    TTopicFile file_;
    // a footnote being read: its mark, its text and the depth of its group
    char footnoteMark_ = 0;
    std::string footnoteText_;
    // The stack size at which the footnote's group was opened. Closing that group files the
    // footnote; 0 means no footnote is open.
    size_t footnoteDepth_ = 0;
    // hidden text, and the underlined inlines it may make a hotspot of
    std::string hidden_;
    // Reset by any non-text inline, by text that is not underlined, and at each paragraph end.
    // This limits a hotspot to one unbroken underlined run.
    std::optional<std::pair<size_t, int>> pending_;  // first inline, 1 popup / 2 jump
    // text after an escaped "{" that may be a picture
    std::optional<std::string> capture_;
};

// The default TCharFormat, with the face and family of the \deff font if the font table has that
// number. Size, styles and colour keep their defaults.
TCharFormat Reader::PlainFormat() const {
    TCharFormat format;
    const auto font = fonts_.find(defaultFont_);
    if (font != fonts_.end()) {
        format.face = font->second.first;
        format.family = font->second.second;
    }
    return format;
}

// The first call also fixes topicStart_ from the current group's format. A new paragraph takes the
// paragraph format in effect now; EndParagraph later replaces it with the format in effect at
// \par.
TParagraph& Reader::Paragraph() {
    if (!topicStart_) topicStart_ = State().format;
    if (!paragraph_) {
        paragraph_.emplace();
        paragraph_->format = paragraphFormat_;
    }
    return *paragraph_;
}

void Reader::Inline(TInline item) {
    // Pending hidden text is turned into a hotspot first, so that the hotspot closes before the
    // new item.
    EndHidden();
    if (item.kind != TInline::Text) pending_.reset();
    Paragraph().inlines.push_back(std::move(item));
}

// Text with the same format joins the previous Text inline. A newly started underlined run always
// gets its own inline, so a HotspotBegin can later be inserted in front of exactly that run.
void Reader::VisibleText(std::string_view text) {
    EndHidden();
    const GroupState& state = State();
    TParagraph& paragraph = Paragraph();
    if (state.hotspot > 0) {
        // A run starts only when none is open or the hotspot kind changes. For example,
        // single-underlined text followed by double-underlined text starts a new run at the double
        // underline, and the earlier text drops out of it.
        if (!pending_ || pending_->second != state.hotspot) pending_.emplace(paragraph.inlines.size(), state.hotspot);
    } else {
        pending_.reset();
    }
    if (!paragraph.inlines.empty() && paragraph.inlines.back().kind == TInline::Text &&
        paragraph.inlines.back().format == state.format &&
        (!pending_ || pending_->first < paragraph.inlines.size())) {
        paragraph.inlines.back().text.append(text);
        return;
    }
    TInline item;
    item.kind = TInline::Text;
    item.text = std::string(text);
    item.format = state.format;
    paragraph.inlines.push_back(std::move(item));
}

// Hidden text after underlined text makes that text a hotspot.
void Reader::EndHidden() {
    if (hidden_.empty()) return;
    std::string target = Trim(hidden_);
    hidden_.clear();
    // Hidden text with no underlined run before it, outside a paragraph, or blank after trimming
    // is dropped.
    if (!pending_ || !paragraph_ || target.empty()) return;
    const auto [first, kind] = *pending_;
    pending_.reset();
    std::vector<TInline>& inlines = paragraph_->inlines;
    TInline begin;
    begin.kind = TInline::HotspotBegin;
    begin.hotspot.kind = kind == 2 ? THotspot::Jump : THotspot::Popup;
    if (target[0] == '%' || target[0] == '*') target = Trim(target.substr(1));
    if (!target.empty() && target[0] == '!') {
        begin.hotspot.kind = THotspot::Macro;
        target = Trim(target.substr(1));
    } else {
        target = Trim(target.substr(0, target.find_first_of(">@")));
    }
    begin.hotspot.target = target;
    // The run holds only Text inlines, since anything else resets pending_. Its underline and
    // strike marks are cleared so they do not show as formatting, and its text is gathered for
    // messages.
    for (size_t i = first; i < inlines.size(); ++i) {
        inlines[i].format.underline = false;
        inlines[i].format.doubleUnderline = false;
        inlines[i].format.strike = false;
        if (inlines[i].kind == TInline::Text) begin.hotspot.text += inlines[i].text;
    }
    // The HotspotBegin is inserted before the run's first inline and the HotspotEnd is appended,
    // so the hotspot spans the run to the paragraph's current end.
    inlines.insert(inlines.begin() + static_cast<std::ptrdiff_t>(first), std::move(begin));
    TInline end;
    end.kind = TInline::HotspotEnd;
    inlines.push_back(std::move(end));
}

void Reader::EndParagraph(bool explicitEnd) {
    EndHidden();
    // A picture reference still open at paragraph end is kept as plain text.
    AbortCapture();
    pending_.reset();
    // An explicit \par always yields a paragraph, even an empty one; an implicit end yields one
    // only when there is content.
    if (!paragraph_ && !explicitEnd) return;
    TParagraph& paragraph = Paragraph();
    // The format in effect at \par applies to the whole paragraph, as in RTF.
    paragraph.format = paragraphFormat_;
    topic_.paragraphs.push_back(std::move(paragraph));
    paragraph_.reset();
}

void Reader::EndTopic() {
    EndParagraph(false);
    // A topic with no ID, title, keyword or paragraph is dropped, so two \page in a row add
    // nothing.
    if (!topic_.ids.empty() || !topic_.title.empty() || !topic_.keywords.empty() || !topic_.paragraphs.empty())
        file_.topics.push_back(std::move(topic_));
    topic_ = TTopic();
}

void Reader::StartFootnote() {
    // The footnote word sits inside its own group, so the enclosing group holds the body text's
    // format.
    if (!topicStart_) topicStart_ = stack_[stack_.size() - 2].format;
    footnoteMark_ = 0;
    // The footnote mark is the last character before the footnote group, for example "#" in
    // "#{\footnote intro}". It is taken out of the body text, and the inline or paragraph is
    // dropped if that leaves it empty. When no Text inline precedes the group, the mark stays 0
    // and the footnote is ignored.
    if (paragraph_ && !paragraph_->inlines.empty() && paragraph_->inlines.back().kind == TInline::Text) {
        std::string& text = paragraph_->inlines.back().text;
        footnoteMark_ = text.back();
        text.pop_back();
        if (text.empty()) paragraph_->inlines.pop_back();
        if (paragraph_->inlines.empty()) paragraph_.reset();
    }
    footnoteText_.clear();
    footnoteDepth_ = stack_.size();
    State().destination = Destination::Footnote;
}

void Reader::EndFootnote() {
    const std::string text = Trim(footnoteText_);
    switch (footnoteMark_) {
    case '#':
        // An empty "#" footnote still adds an empty ID, and duplicate IDs are kept.
        topic_.ids.push_back(text);
        break;
    case '$':
        topic_.title = text;
        break;
    case 'K':
        // The pieces are split at ";" and trimmed, and empty pieces are skipped. For example, "a;
        // b;;c" gives a, b and c. The "<=" bound reads the last piece after the final ";".
        for (size_t start = 0; start <= text.size();) {
            const size_t end = std::min(text.find(';', start), text.size());
            const std::string keyword = Trim(text.substr(start, end - start));
            if (!keyword.empty()) topic_.keywords.push_back(keyword);
            start = end + 1;
        }
        break;
    default:
        break;  // browse sequences, build tags, entry macros: not kept
    }
}

void Reader::AbortCapture() {
    // The captured text was not a picture. It goes back as visible text in the current format,
    // with the "{" that started it.
    if (!capture_) return;
    std::string text = "{" + *capture_;
    capture_.reset();
    VisibleText(text);
}

void Reader::Char(char c) {
    GroupState& state = State();
    switch (state.destination) {
    case Destination::Skip:
        return;
    case Destination::FontTable:
        if (c == ';') {
            // Each entry is stored under the last \f number seen, and a repeated number overwrites
            // the earlier entry.
            fonts_[tableFont_] = {Trim(tableName_), tableFamily_};
            tableName_.clear();
        } else {
            tableName_ += c;
        }
        return;
    case Destination::ColorTable:
        if (c == ';') {
            // Packed as 0x00BBGGRR. An entry with no values, such as a bare ";", gives 0.
            colors_.push_back(red_ | (green_ << 8) | (blue_ << 16));
            red_ = green_ = blue_ = 0;
        }
        return;
    case Destination::Footnote:
        footnoteText_ += c;
        return;
    case Destination::Text:
        break;
    }
    // Hidden text is gathered whole for EndHidden and never enters a capture.
    if (state.hidden) {
        hidden_ += c;
        return;
    }
    if (capture_) {
        capture_->push_back(c);
        return;
    }
    VisibleText(std::string_view(&c, 1));
}

void Reader::Symbol(char c) {
    switch (c) {
    case '*':
        // A group marked with \* is skipped, so destinations the reader does not know never show.
        State().destination = Destination::Skip;
        return;
    case '~':
        // A \~ in shown body text becomes a NonBreakingSpace inline; elsewhere, for example in a
        // footnote, it becomes a plain space.
        if (State().destination == Destination::Text && !State().hidden) {
            AbortCapture();
            TInline space;
            space.kind = TInline::NonBreakingSpace;
            Inline(std::move(space));
        } else {
            Char(' ');
        }
        return;
    case '_':
        Char('-');
        return;
    case '{':
        // An escaped "{" in shown text starts a capture, after flushing any earlier capture and
        // any pending hidden text.
        if (State().destination == Destination::Text && !State().hidden) {
            AbortCapture();
            EndHidden();
            capture_.emplace();
            return;
        }
        Char(c);
        return;
    case '}':
        if (capture_) {
            const std::string text = *capture_;
            capture_.reset();
            std::string command = text.substr(0, 3);
            for (char& letter : command) letter = static_cast<char>(std::tolower(static_cast<unsigned char>(letter)));
            // The first three letters are matched without regard to case, then a space or tab,
            // then a non-blank file name. For example, "\{bmc logo.bmp\}" gives a Picture
            // "logo.bmp" aligned 'c', while "\{abc\}" stays as the text "{abc}".
            if (text.size() > 4 && (command == "bmc" || command == "bml" || command == "bmr") &&
                (text[3] == ' ' || text[3] == '\t') && !Trim(text.substr(4)).empty()) {
                TInline picture;
                picture.kind = TInline::Picture;
                picture.text = Trim(text.substr(4));
                picture.pictureAlign = command[2];
                Inline(std::move(picture));
            } else {
                VisibleText("{" + text + "}");
            }
            return;
        }
        Char(c);
        return;
    case '\\':
        Char(c);
        return;
    default:
        return;  // \- (optional hyphen), \: and the like
    }
}

void Reader::Word(const TRtfToken& token) {
    const std::string& w = token.word;
    const int32_t n = token.param;
    GroupState& state = State();
    // In a skipped group every control word is ignored, \fonttbl included.
    if (state.destination == Destination::Skip) return;
    if (SkippedDestinations().count(w)) {
        state.destination = Destination::Skip;
        return;
    }
    if (state.destination == Destination::FontTable) {
        if (w == "f") tableFont_ = n;
        else if (w == "fnil" || w == "fswiss" || w == "ftech" || w == "fbidi") tableFamily_ = TFontFamily::Swiss;
        else if (w == "froman") tableFamily_ = TFontFamily::Roman;
        else if (w == "fmodern") tableFamily_ = TFontFamily::Modern;
        else if (w == "fscript") tableFamily_ = TFontFamily::Script;
        else if (w == "fdecor") tableFamily_ = TFontFamily::Decorative;
        return;
    }
    if (state.destination == Destination::ColorTable) {
        // The colour values are clamped to 0..255, so \red300 counts as 255.
        const uint32_t value = static_cast<uint32_t>(std::clamp(n, 0, 255));
        if (w == "red") red_ = value;
        else if (w == "green") green_ = value;
        else if (w == "blue") blue_ = value;
        return;
    }
    if (w == "fonttbl") {
        // The destination is set on the current group, so subgroups of the table inherit it.
        state.destination = Destination::FontTable;
        tableName_.clear();
        tableFamily_ = TFontFamily::Swiss;
        return;
    }
    if (w == "colortbl") {
        state.destination = Destination::ColorTable;
        red_ = green_ = blue_ = 0;
        return;
    }
    if (w == "footnote") {
        // A footnote starts only from body text; \footnote inside a table or another footnote is
        // ignored.
        if (state.destination == Destination::Text) StartFootnote();
        return;
    }
    // Inside a footnote, formatting and \par are ignored, so footnote text is plain characters.
    if (state.destination == Destination::Footnote) return;
    // Any other control word ends a capture, so a capture holds only plain characters.
    AbortCapture();
    // "\b" and "\b1" turn a style on, and "\b0" turns it off.
    const bool on = !token.hasParam || n != 0;
    TCharFormat& format = state.format;
    if (w == "deff") defaultFont_ = n;
    else if (w == "par") EndParagraph(true);
    else if (w == "page") {
        EndTopic();
        // The character format goes back to topicStart_, so bold left on at the end of one topic
        // does not carry into the next. Only the current group's state is reset.
        if (topicStart_) format = *topicStart_;
        paragraphFormat_ = TParagraphFormat();
        state.hotspot = 0;
        state.hidden = false;
    }
    else if (w == "line") {
        TInline item;
        item.kind = TInline::LineBreak;
        Inline(std::move(item));
    } else if (w == "tab") {
        TInline item;
        item.kind = TInline::Tab;
        Inline(std::move(item));
    } else if (w == "pard") {
        paragraphFormat_ = TParagraphFormat();
    } else if (w == "plain") {
        format = PlainFormat();
        state.hidden = false;
        state.hotspot = 0;
    } else if (w == "f") {
        const auto font = fonts_.find(n);
        if (font != fonts_.end()) {
            format.face = font->second.first;
            format.family = font->second.second;
        }
    } else if (w == "fs") {
        format.halfPoints = std::clamp(n, 1, 255);
    } else if (w == "cf") {
        // \cf0, a negative index or an index past the table gives 0.
        format.color = n > 0 && static_cast<size_t>(n) < colors_.size() ? colors_[n] : 0;
    } else if (w == "b") {
        format.bold = on;
    } else if (w == "i") {
        format.italic = on;
    } else if (w == "scaps") {
        format.smallCaps = on;
    } else if (w == "ul" || w == "uld" || w == "ulw") {
        format.underline = on;
        // Single, dotted and word underlines make popup runs. Double underline and strike-through
        // make jump runs. Turning the style off ends the run's kind.
        state.hotspot = on ? 1 : 0;
    } else if (w == "uldb") {
        format.doubleUnderline = on;
        state.hotspot = on ? 2 : 0;
    } else if (w == "ulnone") {
        format.underline = format.doubleUnderline = false;
        state.hotspot = 0;
    } else if (w == "strike") {
        format.strike = on;
        state.hotspot = on ? 2 : 0;
    } else if (w == "v") {
        // \v0 ends hidden text at once, so the hotspot is made at that point.
        if (!on) EndHidden();
        state.hidden = on;
    } else if (w == "qc") {
        paragraphFormat_.align = 'c';
    } else if (w == "qr") {
        paragraphFormat_.align = 'r';
    } else if (w == "ql" || w == "qj") {
        paragraphFormat_.align = 'l';
    } else if (w == "li") {
        paragraphFormat_.leftIndent = n;
    } else if (w == "ri") {
        paragraphFormat_.rightIndent = n;
    } else if (w == "fi") {
        paragraphFormat_.firstIndent = n;
    } else if (w == "sb") {
        paragraphFormat_.spaceBefore = n;
    } else if (w == "sa") {
        paragraphFormat_.spaceAfter = n;
    } else if (w == "keepn") {
        paragraphFormat_.keepn = true;
    } else if (w == "emdash") {
        // Each of these words inserts the Windows-1252 byte for its character as ordinary text.
        Char('\x97');
    } else if (w == "endash") {
        Char('\x96');
    } else if (w == "bullet") {
        Char('\x95');
    } else if (w == "lquote") {
        Char('\x91');
    } else if (w == "rquote") {
        Char('\x92');
    } else if (w == "ldblquote") {
        Char('\x93');
    } else if (w == "rdblquote") {
        Char('\x94');
    }
}

TTopicFile Reader::Read(std::string_view rtf) {
    TRtfTokenizer tokenizer(rtf);
    bool first = true;
    bool closed = false;
    for (TRtfToken token = tokenizer.Next(); token.kind != TRtfToken::tkEnd; token = tokenizer.Next()) {
        // Once the outermost group has closed, only whitespace may follow. Anything else records a
        // problem and stops reading, keeping the topics read so far.
        if (closed) {
            if (token.kind != TRtfToken::tkText || !std::isspace(static_cast<unsigned char>(token.ch))) {
                file_.problems.push_back("text after the end of the document");
                break;
            }
            continue;
        }
        if (first) {
            first = false;
            if (token.kind != TRtfToken::tkGroupOpen) {
                file_.problems.push_back("not an RTF file");
                return std::move(file_);
            }
        }
        switch (token.kind) {
        case TRtfToken::tkGroupOpen:
            // The stack is cut to the outermost group so that EndTopic has a state to work with.
            // The current topic is kept, and the file is returned as read so far.
            if (stack_.size() >= kMaxDepth) {
                file_.problems.push_back("groups nested more than " + std::to_string(kMaxDepth) + " deep");
                stack_.resize(1);
                EndTopic();
                return std::move(file_);
            }
            // Opening a group ends a capture as text, so a capture never spans groups.
            if (capture_ && State().destination == Destination::Text) AbortCapture();
            stack_.push_back(stack_.empty() ? GroupState{} : State());
            // The outermost group opens before any font table is read, so it gets the plain
            // default format.
            if (stack_.size() == 1) stack_.back().format = PlainFormat();
            break;
        case TRtfToken::tkGroupClose: {
            // Both the depth and the destination must match, so only the close of the footnote's
            // own group files it.
            if (stack_.size() == footnoteDepth_ && State().destination == Destination::Footnote) {
                EndFootnote();
                footnoteDepth_ = 0;
            }
            // Closing a hidden group ends the hidden text when the enclosing group is not hidden.
            const bool wasHidden = State().hidden;
            // A picture reference left open ("\{bmc ..." without "\}") is
            // text of the last paragraph, written while the group's
            // state still exists.
            if (stack_.size() == 1) AbortCapture();
            stack_.pop_back();
            if (stack_.empty()) {
                closed = true;
                // Closing the outermost group ends the last topic.
                EndTopic();
            } else if (wasHidden && !State().hidden) {
                EndHidden();
            }
            break;
        }
        case TRtfToken::tkWord:
            Word(token);
            break;
        case TRtfToken::tkSymbol:
            Symbol(token.ch);
            break;
        case TRtfToken::tkHex:
        case TRtfToken::tkText:
            Char(token.ch);
            break;
        case TRtfToken::tkEnd:
            break;
        }
    }
    if (first) {
        file_.problems.push_back("the file is empty");
    } else if (!closed && file_.problems.empty()) {
        file_.problems.push_back("unbalanced braces: a group is not closed");
        stack_.resize(1);
        EndTopic();
    }
    return std::move(file_);
}

}  // namespace

TTopicFile ReadTopicFile(std::string_view rtf) { return Reader().Read(rtf); }

}  // namespace hlp
