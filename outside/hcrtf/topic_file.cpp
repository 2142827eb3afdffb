#include "topic_file.h"

#include <algorithm>

#include "byte_writer.h"
#include "context_hash.h"

namespace hlp {

namespace {

constexpr uint32_t kNone = 0xFFFFFFFF;
constexpr size_t kLinkHead = 21;
constexpr size_t kTopicHeaderSize = 28;
constexpr size_t kTextPiece = 1024;    // longest string between two commands
constexpr size_t kRecordText = 2048;   // a paragraph's text goes on in a new record beyond this
constexpr uint8_t kTopicHeader = 0x02;
constexpr uint8_t kDisplay = 0x20;

struct Record {
    uint8_t type = kDisplay;
    std::string data1;  // the first part, after the head
    std::string data2;  // the second part
    uint32_t textLength = 0;
    bool nonScrolling = false;
};

int HalfPoints(int twips) { return std::clamp(twips / 10, -0x4000, 0x3FFF); }

// One paragraph as one or more paragraph records.
class ParagraphWriter {
public:
    ParagraphWriter(TFontTable& fonts, const std::function<int(const std::string&)>& pictureNumber, uint16_t& font)
        : fonts_(fonts), pictureNumber_(pictureNumber), font_(font) {}

    std::vector<Record> Write(const TParagraph& paragraph) {
        format_ = paragraph.format;
        Start(FirstFont(paragraph.inlines, 0));
        for (size_t i = 0; i < paragraph.inlines.size(); ++i) {
            Put(paragraph.inlines[i]);
            if (strings_.size() + current_.size() > kRecordText && i + 1 < paragraph.inlines.size()) {
                Finish(false);
                Start(FirstFont(paragraph.inlines, i + 1));
            }
        }
        Finish(true);
        return std::move(records_);
    }

private:
    uint16_t FirstFont(const std::vector<TInline>& inlines, size_t from) {
        for (size_t i = from; i < inlines.size(); ++i)
            if (inlines[i].kind == TInline::Text) return fonts_.Descriptor(inlines[i].format);
        return font_;
    }
    void Close() {
        strings_ += current_;
        strings_ += '\0';
        current_.clear();
    }
    void Font(uint16_t font) {
        Close();
        commands_.U8(0x80);
        commands_.U16(font);
        font_ = font;
    }
    void Start(uint16_t font) {
        commands_ = TBytes();
        strings_.clear();
        current_.clear();
        Font(font);
    }
    void Put(const TInline& item) {
        switch (item.kind) {
        case TInline::Text: {
            const uint16_t font = fonts_.Descriptor(item.format);
            if (font != font_) Font(font);
            for (size_t at = 0; at < item.text.size(); at += kTextPiece) {
                if (at > 0 || current_.size() >= kTextPiece) Font(font);
                current_.append(item.text, at, kTextPiece);
            }
            break;
        }
        case TInline::LineBreak:
            Close();
            commands_.U8(0x81);
            break;
        case TInline::Tab:
            Close();
            commands_.U8(0x83);
            break;
        case TInline::NonBreakingSpace:
            Close();
            commands_.U8(0x8B);
            break;
        case TInline::HotspotBegin:
            Close();
            if (item.hotspot.kind == THotspot::Macro) {
                commands_.U8(0xC8);
                commands_.U16(static_cast<uint32_t>(item.hotspot.target.size() + 1));
                commands_.StringZ(item.hotspot.target);
            } else {
                commands_.U8(item.hotspot.kind == THotspot::Popup ? 0xE2 : 0xE3);
                commands_.U32(static_cast<uint32_t>(ContextHash(item.hotspot.target)));
            }
            break;
        case TInline::HotspotEnd:
            Close();
            commands_.U8(0x89);
            break;
        case TInline::Picture: {
            const int number = pictureNumber_(item.text);
            if (number < 0) break;
            Close();
            commands_.U8(item.pictureAlign == 'l' ? 0x87 : item.pictureAlign == 'r' ? 0x88 : 0x86);
            commands_.U8(0x03);          // a picture
            commands_.PackedS32(4);      // the size of what follows
            commands_.U16(0);            // kept in its own internal file
            commands_.U16(static_cast<uint32_t>(number));
            break;
        }
        }
    }
    void Finish(bool paragraphEnd) {
        if (paragraphEnd) {
            Close();
            commands_.U8(0x82);
        }
        Close();
        commands_.U8(0xFF);
        Record record;
        record.type = kDisplay;
        record.textLength = static_cast<uint32_t>(strings_.size());
        record.nonScrolling = format_.keepn;
        TBytes data1;
        data1.PackedU32(record.textLength);
        data1.PackedU16(record.textLength);
        data1.U8(0);
        data1.U8(0x80);
        data1.U16(0);
        uint32_t bits = 0;
        if (format_.spaceBefore) bits |= 0x0002;
        if (format_.spaceAfter) bits |= 0x0004;
        if (format_.leftIndent) bits |= 0x0010;
        if (format_.rightIndent) bits |= 0x0020;
        if (format_.firstIndent) bits |= 0x0040;
        if (format_.align == 'r') bits |= 0x0400;
        if (format_.align == 'c') bits |= 0x0800;
        data1.U16(bits);
        if (format_.spaceBefore) data1.PackedS16(HalfPoints(format_.spaceBefore));
        if (format_.spaceAfter) data1.PackedS16(HalfPoints(format_.spaceAfter));
        if (format_.leftIndent) data1.PackedS16(HalfPoints(format_.leftIndent));
        if (format_.rightIndent) data1.PackedS16(HalfPoints(format_.rightIndent));
        if (format_.firstIndent) data1.PackedS16(HalfPoints(format_.firstIndent));
        data1.Raw(commands_.Str());
        record.data1 = data1.Take();
        record.data2 = std::move(strings_);
        strings_.clear();
        records_.push_back(std::move(record));
    }

    TFontTable& fonts_;
    const std::function<int(const std::string&)>& pictureNumber_;
    uint16_t& font_;
    TParagraphFormat format_;
    TBytes commands_;
    std::string strings_;
    std::string current_;
    std::vector<Record> records_;
};

}  // namespace

uint32_t TopicPosition(uint32_t offset) {
    return (offset / kTopicBlockData) * 0x4000 + 12 + offset % kTopicBlockData;
}

TTopicLayout WriteTopicFile(const std::vector<TTopic>& topics, TFontTable& fonts,
                            const std::function<int(const std::string&)>& pictureNumber) {
    std::vector<Record> records;
    std::vector<size_t> headers;  // the header record of each topic
    uint16_t font = 0;
    for (const TTopic& topic : topics) {
        headers.push_back(records.size());
        Record header;
        header.type = kTopicHeader;
        header.data1.assign(kTopicHeaderSize, '\0');
        header.data2 = topic.title;
        records.push_back(std::move(header));
        std::vector<TParagraph> paragraphs = topic.paragraphs;
        // Every topic has some text, so that no two topics share an offset.
        if (paragraphs.empty()) paragraphs.emplace_back();
        bool scrolling = false;
        for (TParagraph& paragraph : paragraphs) {
            // Only the paragraphs at a topic's start can stay on top.
            scrolling = scrolling || !paragraph.format.keepn;
            paragraph.format.keepn = !scrolling;
            ParagraphWriter writer(fonts, pictureNumber, font);
            for (Record& record : writer.Write(paragraph)) records.push_back(std::move(record));
        }
    }
    // Where each record lies in the chain.
    std::vector<uint32_t> offsets;
    uint32_t size = 0;
    for (const Record& record : records) {
        offsets.push_back(size);
        size += static_cast<uint32_t>(kLinkHead + record.data1.size() + record.data2.size());
    }
    auto position = [&](size_t record) { return record < records.size() ? TopicPosition(offsets[record]) : kNone; };
    // Topic offsets: the text length of the records begun earlier in the block.
    TTopicLayout layout;
    {
        uint32_t block = kNone, count = 0;
        for (size_t r = 0; r < records.size(); ++r) {
            const uint32_t recordBlock = offsets[r] / kTopicBlockData;
            if (recordBlock != block) {
                block = recordBlock;
                count = 0;
            }
            if (records[r].type == kTopicHeader) layout.topicOffsets.push_back(block * 0x8000 + count);
            count += records[r].textLength;
        }
    }
    // Topic headers.
    for (size_t t = 0; t < headers.size(); ++t) {
        const size_t first = headers[t];
        const size_t end = t + 1 < headers.size() ? headers[t + 1] : records.size();
        uint32_t nonScroll = kNone, scroll = kNone;
        for (size_t r = first + 1; r < end; ++r) {
            if (records[r].nonScrolling && nonScroll == kNone) nonScroll = position(r);
            if (!records[r].nonScrolling && scroll == kNone) scroll = position(r);
        }
        const uint32_t topicSize = (end < records.size() ? offsets[end] : size) - offsets[first];
        TBytes header;
        header.U32(topicSize);
        header.U32(kNone);  // no browse sequence
        header.U32(kNone);
        header.U32(static_cast<uint32_t>(t));
        header.U32(nonScroll);
        header.U32(scroll);
        header.U32(t + 1 < headers.size() ? position(headers[t + 1]) : kNone);
        records[first].data1 = header.Take();
    }
    // The chain.
    TBytes chain;
    for (size_t r = 0; r < records.size(); ++r) {
        const Record& record = records[r];
        chain.U32(static_cast<uint32_t>(kLinkHead + record.data1.size() + record.data2.size()));
        chain.U32(static_cast<uint32_t>(record.data2.size()));
        chain.U32(r == 0 ? kNone : position(r - 1));
        chain.U32(position(r + 1));
        chain.U32(static_cast<uint32_t>(kLinkHead + record.data1.size()));
        chain.U8(record.type);
        chain.Raw(record.data1);
        chain.Raw(record.data2);
    }
    // Blocks.
    const std::string& data = chain.Str();
    const size_t blocks = std::max<size_t>(1, (data.size() + kTopicBlockData - 1) / kTopicBlockData);
    TBytes file;
    size_t nextRecord = 0;
    uint32_t lastRecord = kNone, lastHeader = kNone;
    for (size_t b = 0; b < blocks; ++b) {
        const uint32_t start = static_cast<uint32_t>(b * kTopicBlockData);
        uint32_t firstRecord = kNone;
        const uint32_t previousRecord = lastRecord, previousHeader = lastHeader;
        while (nextRecord < records.size() && offsets[nextRecord] < start + kTopicBlockData) {
            if (firstRecord == kNone) firstRecord = position(nextRecord);
            lastRecord = position(nextRecord);
            if (records[nextRecord].type == kTopicHeader) lastHeader = position(nextRecord);
            ++nextRecord;
        }
        file.U32(previousRecord);
        file.U32(firstRecord);
        file.U32(previousHeader);
        const std::string part = data.substr(std::min<size_t>(start, data.size()), kTopicBlockData);
        file.Raw(part);
        file.Zeros(kTopicBlockData - part.size());
    }
    layout.bytes = file.Take();
    return layout;
}

}  // namespace hlp
