/*
 * Presents a rich edit's document as a list of strings, one per paragraph, by turning each list
 * operation into a character range passed to the owner's ReplaceRange. Positions count one
 * character for each paragraph break, so StartOf sums paragraph lengths plus one. Streams are read
 * or written whole, as plain text or as RTF depending on the owner's PlainText.
 */
#include "vcl/forms/rich_edit_lines.h"

#include "vcl/classes/stream.h"
#include "vcl/forms/rich_edit.h"
#include "vcl/rtf/rtf_writer.h"
#include "vcl/system/exception.h"

void TRichEditLines::CheckIndex(int index, int count) const {
    if (index < 0 || index >= count) throw EListError("List index out of bounds (" + std::to_string(index) + ")");
}

int TRichEditLines::Count() const {
    const TRichDocument& document = owner_.Document();
    // A document of zero length is reported as having no lines, whatever its paragraph list holds.
    return document.Length() == 0 ? 0 : static_cast<int>(document.Paragraphs().size());
}

int32_t TRichEditLines::StartOf(int index) const {
    int32_t pos = 0;
    const auto& paragraphs = owner_.Document().Paragraphs();
    // Each earlier paragraph adds its length plus one for its break; with paragraphs of lengths 3
    // and 5, index 2 starts at 4 + 6 = 10.
    for (int i = 0; i < index; ++i) pos += paragraphs[static_cast<size_t>(i)].Length() + 1;
    return pos;
}

std::string TRichEditLines::Strings(int index) const {
    CheckIndex(index, Count());
    return owner_.Document().Paragraphs()[static_cast<size_t>(index)].Text();
}

void TRichEditLines::SetStrings(int index, const std::string& s) {
    CheckIndex(index, Count());
    owner_.ReplaceRange(StartOf(index), owner_.Document().Paragraphs()[static_cast<size_t>(index)].Length(), s);
}

TObject* TRichEditLines::Objects(int index) const {
    CheckIndex(index, Count());
    return nullptr;
}

void TRichEditLines::SetObjects(int index, TObject* object) {
    CheckIndex(index, Count());
    (void)object;
}

void TRichEditLines::Insert(int index, const std::string& s) {
    const int count = Count();
    // Unlike CheckIndex, index == count is allowed here and means appending after the last line.
    if (index < 0 || index > count) throw EListError("List index out of bounds (" + std::to_string(index) + ")");
    // An empty document is replaced by s; an append adds a break and then s at the very end;
    // otherwise s and a break go in front of paragraph index, which moves down one line.
    if (count == 0)
        owner_.ReplaceRange(0, owner_.Document().Length(), s);
    else if (index == count)
        owner_.ReplaceRange(owner_.Document().Length(), 0, "\r" + s);
    else
        owner_.ReplaceRange(StartOf(index), 0, s + "\r");
}

void TRichEditLines::Delete(int index) {
    const int count = Count();
    CheckIndex(index, count);
    const int32_t start = StartOf(index);
    const int32_t length = owner_.Document().Paragraphs()[static_cast<size_t>(index)].Length();
    // The only line is removed by clearing the whole text; the last of several lines also takes
    // the break before it (start - 1); any other line takes its own trailing break (length + 1).
    if (count == 1)
        owner_.ReplaceRange(0, owner_.Document().Length(), "");
    else if (index == count - 1)
        owner_.ReplaceRange(start - 1, length + 1, "");  // with the paragraph end before it
    else
        owner_.ReplaceRange(start, length + 1, "");
}

void TRichEditLines::Clear() { owner_.Clear(); }

void TRichEditLines::SetText(const std::string& text) {
    std::string body = text;
    // One trailing break, "\r\n" or a single "\r" or "\n", is dropped, so "a\r\nb\r\n" becomes
    // "a\r\nb".
    if (body.size() >= 2 && body.compare(body.size() - 2, 2, "\r\n") == 0) body.resize(body.size() - 2);
    else if (!body.empty() && (body.back() == '\n' || body.back() == '\r')) body.pop_back();
    // The undo history is cleared only when ReplaceRange returns true.
    if (owner_.ReplaceRange(0, owner_.Document().Length(), body)) owner_.ClearUndo();
}

void TRichEditLines::LoadFromStream(TStream& stream) {
    // Reads everything from the current position to the end of the stream.
    std::string bytes(static_cast<size_t>(stream.Size() - stream.Position()), '\0');
    if (!bytes.empty()) stream.ReadBuffer(bytes.data(), static_cast<int32_t>(bytes.size()));
    if (owner_.PlainText())
        SetText(bytes);
    else
        owner_.LoadRichText(bytes);
}

void TRichEditLines::SaveToStream(TStream& stream) const {
    const std::string bytes = owner_.PlainText() ? Text() : WriteRtf(owner_.Document());
    if (!bytes.empty()) stream.WriteBuffer(bytes.data(), static_cast<int32_t>(bytes.size()));
}
