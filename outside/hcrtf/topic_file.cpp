#include "topic_file.h"

#include <algorithm>

#include "byte_writer.h"
#include "context_hash.h"
#include "lz77.h"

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
                if (strings_.size() + current_.size() > kRecordText) {
                    Finish(false);
                    Start(font);
                } else if (at > 0 || current_.size() >= kTextPiece) {
                    Font(font);
                }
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


// Where a record lies: its block and its offset in the block's data.
struct Place {
    uint32_t block;
    uint32_t offset;
    uint32_t Position() const { return block * 0x4000 + 12 + offset; }
};

// The topic offset of each topic: its block * 0x8000 and the text length
// of the records begun earlier in that block.
std::vector<uint32_t> TopicOffsets(const std::vector<Record>& records, const std::vector<Place>& places) {
    std::vector<uint32_t> offsets;
    uint32_t block = kNone, count = 0;
    for (size_t r = 0; r < records.size(); ++r) {
        if (places[r].block != block) {
            block = places[r].block;
            count = 0;
        }
        if (records[r].type == kTopicHeader) offsets.push_back(block * 0x8000 + count);
        count += records[r].textLength;
    }
    return offsets;
}

uint32_t RecordSize(const Record& record) {
    return static_cast<uint32_t>(kLinkHead + record.data1.size() + record.data2.size());
}

// Fills in the topic header of topic `t` from the positions of `places`.
void FillHeader(std::vector<Record>& records, const std::vector<size_t>& headers, const std::vector<Place>& places,
                size_t t) {
    auto position = [&](size_t record) { return record < records.size() ? places[record].Position() : kNone; };
    const size_t first = headers[t];
    const size_t end = t + 1 < headers.size() ? headers[t + 1] : records.size();
    uint32_t nonScroll = kNone, scroll = kNone, topicSize = 0;
    for (size_t r = first; r < end; ++r) {
        topicSize += RecordSize(records[r]);
        if (r == first) continue;
        if (records[r].nonScrolling && nonScroll == kNone) nonScroll = position(r);
        if (!records[r].nonScrolling && scroll == kNone) scroll = position(r);
    }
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

// The bytes of record `r`, its links to the records before and after it
// taken from `places`.
std::string RecordBytes(const std::vector<Record>& records, const std::vector<Place>& places, size_t r) {
    const Record& record = records[r];
    TBytes bytes;
    bytes.U32(RecordSize(record));
    bytes.U32(static_cast<uint32_t>(record.data2.size()));
    bytes.U32(r == 0 ? kNone : places[r - 1].Position());
    bytes.U32(r + 1 < records.size() ? places[r + 1].Position() : kNone);
    bytes.U32(static_cast<uint32_t>(kLinkHead + record.data1.size()));
    bytes.U8(record.type);
    bytes.Raw(record.data1);
    bytes.Raw(record.data2);
    return bytes.Take();
}

// The 12-byte head of each block: the last record begun in an earlier
// block, the first begun in this one, the last topic header begun in an
// earlier block.
std::vector<std::string> BlockHeads(const std::vector<Record>& records, const std::vector<Place>& places, size_t blocks) {
    std::vector<std::string> heads;
    size_t next = 0;
    uint32_t lastRecord = kNone, lastHeader = kNone;
    for (uint32_t b = 0; b < blocks; ++b) {
        uint32_t firstRecord = kNone;
        const uint32_t previousRecord = lastRecord, previousHeader = lastHeader;
        while (next < records.size() && places[next].block == b) {
            if (firstRecord == kNone) firstRecord = places[next].Position();
            lastRecord = places[next].Position();
            if (records[next].type == kTopicHeader) lastHeader = places[next].Position();
            ++next;
        }
        TBytes head;
        head.U32(previousRecord);
        head.U32(firstRecord);
        head.U32(previousHeader);
        heads.push_back(head.Take());
    }
    return heads;
}

// Stored blocks: the chain runs through the blocks' 4084 bytes of data,
// records going on into the next block.
void LayOutStored(std::vector<Record>& records, const std::vector<size_t>& headers, TTopicLayout& layout) {
    std::vector<Place> places;
    uint32_t size = 0;
    for (const Record& record : records) {
        places.push_back({size / kTopicBlockData, size % kTopicBlockData});
        size += RecordSize(record);
    }
    for (size_t t = 0; t < headers.size(); ++t) FillHeader(records, headers, places, t);
    std::string data;
    for (size_t r = 0; r < records.size(); ++r) data += RecordBytes(records, places, r);
    layout.topicOffsets = TopicOffsets(records, places);
    const size_t blocks = std::max<size_t>(1, (data.size() + kTopicBlockData - 1) / kTopicBlockData);
    const std::vector<std::string> heads = BlockHeads(records, places, blocks);
    TBytes file;
    for (size_t b = 0; b < blocks; ++b) {
        file.Raw(heads[b]);
        const std::string part = data.substr(std::min(b * kTopicBlockData, data.size()), kTopicBlockData);
        file.Raw(part);
        file.Zeros(kTopicBlockData - part.size());
    }
    layout.bytes = file.Take();
    layout.compressed = false;
}

// LZ77-compressed blocks: each block holds whole records, at most 0x4000
// bytes of them, compressed into its 4084 bytes of data (zeros after).
// Blocks are filled one after the other with as many records as compress
// into them. A topic header names positions of records further on, not yet
// placed: they are taken from the round before (the first round guesses
// them), and a round ends by checking every block with the positions it
// settled; a block that no longer fits starts another round. False when
// some record cannot go into a block of its own, or the rounds do not
// settle.
bool LayOutCompressed(std::vector<Record>& records, const std::vector<size_t>& headers, TTopicLayout& layout) {
    constexpr uint32_t kBlockText = 0x4000;
    std::vector<size_t> topicOf(records.size());
    for (size_t t = 0; t < headers.size(); ++t)
        for (size_t r = headers[t]; r < (t + 1 < headers.size() ? headers[t + 1] : records.size()); ++r) topicOf[r] = t;
    std::vector<Place> places;
    uint32_t guess = 0;
    for (const Record& record : records) {
        places.push_back({guess / kTopicBlockData, guess % kTopicBlockData});
        guess += RecordSize(record) / 3;
    }
    auto blockData = [&](size_t first, size_t end, std::vector<size_t>* ends) {
        std::string data;
        for (size_t r = first; r < end; ++r) {
            if (records[r].type == kTopicHeader) FillHeader(records, headers, places, topicOf[r]);
            data += RecordBytes(records, places, r);
            if (ends) ends->push_back(data.size());
        }
        return data;
    };
    for (int round = 0; round < 20; ++round) {
        std::vector<std::pair<size_t, size_t>> blocks;  // first record, end
        for (size_t r = 0; r < records.size();) {
            const uint32_t block = static_cast<uint32_t>(blocks.size());
            size_t end = r;
            for (uint32_t used = 0; end < records.size() && used + RecordSize(records[end]) <= kBlockText; ++end) {
                places[end] = {block, used};
                used += RecordSize(records[end]);
            }
            if (end == r) return false;
            std::vector<size_t> ends;
            const std::string data = blockData(r, end, &ends);
            size_t consumed = 0;
            Lz77Compress(data, kTopicBlockData, consumed);
            const size_t keep = static_cast<size_t>(std::upper_bound(ends.begin(), ends.end(), consumed) - ends.begin());
            if (keep == 0) return false;
            blocks.emplace_back(r, r + keep);
            r += keep;
        }
        std::vector<std::string> packed;
        bool fits = true;
        for (const auto& [first, end] : blocks) {
            const std::string data = blockData(first, end, nullptr);
            size_t consumed = 0;
            packed.push_back(Lz77Compress(data, kTopicBlockData, consumed));
            fits = fits && consumed == data.size();
        }
        if (!fits) continue;
        layout.topicOffsets = TopicOffsets(records, places);
        const std::vector<std::string> heads = BlockHeads(records, places, blocks.size());
        TBytes file;
        for (size_t b = 0; b < blocks.size(); ++b) {
            file.Raw(heads[b]);
            file.Raw(packed[b]);
            file.Zeros(kTopicBlockData - packed[b].size());
        }
        layout.bytes = file.Take();
        layout.compressed = true;
        return true;
    }
    return false;
}

}  // namespace

uint32_t TopicPosition(uint32_t offset) {
    return (offset / kTopicBlockData) * 0x4000 + 12 + offset % kTopicBlockData;
}

TTopicLayout WriteTopicFile(const std::vector<TTopic>& topics, TFontTable& fonts,
                            const std::function<int(const std::string&)>& pictureNumber, TTopicCompression compression) {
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
    TTopicLayout layout;
    if (compression == TTopicCompression::Lz77 && LayOutCompressed(records, headers, layout)) return layout;
    LayOutStored(records, headers, layout);
    return layout;
}

}  // namespace hlp
