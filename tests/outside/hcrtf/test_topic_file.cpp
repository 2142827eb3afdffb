// |TOPIC: the records of a topic with every kind of paragraph content,
// byte for byte as the format describes them, and a reader's walk through
// a chain that runs over many blocks.

#include <gtest/gtest.h>

#include "hlp_bytes.h"
#include "topic_file.h"

using hlptest::Bytes;
using hlptest::Expand;
using hlptest::U16;
using hlptest::U32;

namespace {

// head holds the first 21 bytes of a record. data1 runs from byte 21 up to length1, which counts
// the head, and data2 fills the rest of size.
struct ReadRecord {
    uint32_t position;
    uint32_t block;  // where it begins
    std::string head, data1, data2;
    uint8_t type;
};


// The record chain as a reader walks it: each position split into block
// (bits above 14) and offset in that block's data. Stored blocks' data is
// read as one run (records go on into the next block); compressed blocks
// are expanded one by one and hold whole records.
std::vector<ReadRecord> Walk(const std::string& topic, bool compressed = false) {
    std::vector<std::string> blocks;
    // Each block is a 12-byte header followed by kTopicBlockData bytes of record data: 4084, as
    // the positions test shows.
    for (size_t at = 0; at < topic.size(); at += hlp::kTopicBlockSize) {
        const std::string data = topic.substr(at + 12, hlp::kTopicBlockData);
        blocks.push_back(compressed ? Expand(data) : data);
    }
    std::string run;
    for (const std::string& block : blocks) run += block;
    std::vector<ReadRecord> records;
    // The chain starts at 12, the first record right after block 0's header. It ends at
    // 0xFFFFFFFF.
    for (uint32_t position = 12; position != 0xFFFFFFFF;) {
        // Position 0x400C gives block (0x400C - 12) >> 14 = 1 and offset 0.
        const uint32_t block = (position - 12) >> 14, offset = (position - 12) & 0x3FFF;
        if (block >= blocks.size()) {
            ADD_FAILURE() << "position " << position << " beyond the blocks";
            break;
        }
        if (!compressed) {
            EXPECT_LT(offset, hlp::kTopicBlockData);
        }
        const std::string& data = compressed ? blocks[block] : run;
        // Stored blocks are joined into one run, so a record can cross into the next block: block
        // b's data starts at b × 4084 in the run.
        const size_t at = compressed ? offset : block * hlp::kTopicBlockData + offset;
        ReadRecord record;
        record.position = position;
        record.block = block;
        record.head = data.substr(at, 21);
        // The head's fields used here: size at 0, length2 at 4, the next position at 12, length1
        // at 16 and the type byte at 20.
        const uint32_t size = U32(data, at), length2 = U32(data, at + 4), length1 = U32(data, at + 16);
        EXPECT_LE(at + size, data.size()) << "a record lies in its block's data";
        record.type = static_cast<uint8_t>(data.at(at + 20));
        record.data1 = data.substr(at + 21, length1 - 21);
        record.data2 = data.substr(at + length1, size - length1);
        EXPECT_EQ(record.data2.size(), length2);
        records.push_back(record);
        position = U32(data, at + 12);
        // The cap stops a chain that loops back on itself.
        if (records.size() > 100000) break;
    }
    return records;
}

hlp::TInline Text(const std::string& text, bool bold = false) {
    hlp::TInline item;
    item.kind = hlp::TInline::Text;
    item.text = text;
    item.format.bold = bold;
    return item;
}

hlp::TInline Item(hlp::TInline::Kind kind) {
    hlp::TInline item;
    item.kind = kind;
    return item;
}

hlp::TInline Hotspot(hlp::THotspot::Kind kind, const std::string& target) {
    hlp::TInline item = Item(hlp::TInline::HotspotBegin);
    item.hotspot.kind = kind;
    item.hotspot.target = target;
    return item;
}

TEST(TopicFile, ATopicWithEveryKindOfParagraphContent) {
    hlp::TTopic topic;
    topic.ids = {"T1"};
    topic.title = "Tt";
    hlp::TParagraph header;
    header.format.keepn = true;
    header.inlines = {Text("Head")};
    hlp::TParagraph body;
    body.format.align = 'c';
    body.format.leftIndent = 200;  // twips: 20 half points
    body.format.spaceBefore = 100;
    hlp::TInline picture = Item(hlp::TInline::Picture);
    picture.text = "x.bmp";
    body.inlines = {Text("a"),
                    Text("b", true),
                    Item(hlp::TInline::LineBreak),
                    Item(hlp::TInline::Tab),
                    Item(hlp::TInline::NonBreakingSpace),
                    Hotspot(hlp::THotspot::Jump, "T1"),
                    Text("j"),
                    Item(hlp::TInline::HotspotEnd),
                    Hotspot(hlp::THotspot::Popup, "T1"),
                    Text("p"),
                    Item(hlp::TInline::HotspotEnd),
                    Hotspot(hlp::THotspot::Macro, "About()"),
                    Text("m"),
                    Item(hlp::TInline::HotspotEnd),
                    picture};
    topic.paragraphs = {header, body};
    hlp::TFontTable fonts;
    std::vector<std::string> pictures;
    const hlp::TTopicLayout layout = hlp::WriteTopicFile(
        {topic}, fonts,
        [&](const std::string& name) {
            pictures.push_back(name);
            // Every picture name is recorded, and each picture is given the number 3.
            return 3;
        },
        hlp::TTopicCompression::None);
    EXPECT_FALSE(layout.compressed);
    EXPECT_EQ(pictures, std::vector<std::string>{"x.bmp"});
    // Two fonts: the plain one and the bold one for "b".
    EXPECT_EQ(fonts.Count(), 2u);
    ASSERT_EQ(layout.bytes.size(), hlp::kTopicBlockSize);
    EXPECT_EQ(layout.topicOffsets, std::vector<uint32_t>{0});
    // The block header's U32 at 4 is the first record's position, 12. The other two are
    // 0xFFFFFFFF.
    EXPECT_EQ(layout.bytes.substr(0, 12), Bytes({0xFF, 0xFF, 0xFF, 0xFF, 12, 0, 0, 0, 0xFF, 0xFF, 0xFF, 0xFF}));

    const std::vector<ReadRecord> records = Walk(layout.bytes);
    ASSERT_EQ(records.size(), 3u);
    // Sizes: header 21 + 28 + 2; "Head" paragraph 21 + 14 + 7; the body 21 + 51 + 20.
    const std::string headerData2 = "Tt";
    const std::string headData1 = Bytes({0x0E, 0x00, 0x0E, 0x00, 0x80, 0x00, 0x00, 0x00, 0x00, 0x80, 0x00, 0x00, 0x82, 0xFF});
    const std::string headData2("\0Head\0\0", 7);
    const std::string bodyData2("\0a\0b\0\0\0\0\0j\0\0p\0\0m\0\0\0\0", 20);
    const std::string bodyData1 =
        Bytes({0x28, 0x00, 0x28,                  // text length 20, packed twice
               0x00, 0x80, 0x00, 0x00,            // the paragraph record's fixed bytes
               0x12, 0x08, 0x94, 0xA8,            // space above and left indent follow, centred; 10 and 20 half points
               0x80, 0x00, 0x00,                  // font 0
               0x80, 0x01, 0x00,                  // font 1 (bold)
               0x81, 0x83, 0x8B,                  // line break, tab, non-breaking space
               0xE3, 0x0D, 0x06, 0x00, 0x00,      // jump to the hash of T1
               0x80, 0x00, 0x00, 0x89,            // font 0, hotspot end
               0xE2, 0x0D, 0x06, 0x00, 0x00, 0x89,
               0xC8, 0x08, 0x00}) +
        std::string("About()\0", 8) + Bytes({0x89, 0x86, 0x03, 0x08, 0x80, 0x00, 0x00, 0x03, 0x00, 0x82, 0xFF});
    // The records lie back to back: p1 = 12 + 51 = 63 and p2 = 63 + 42 = 105.
    const uint32_t p0 = 12, p1 = p0 + 51, p2 = p1 + 42;
    EXPECT_EQ(records[0].type, 0x02);
    // The topic header has size 51, data2 of 2 bytes ("Tt"), no previous record, next p1 and
    // length1 49 = 21 + 28.
    EXPECT_EQ(records[0].head.substr(0, 20), Bytes({51, 0, 0, 0, 2, 0, 0, 0, 0xFF, 0xFF, 0xFF, 0xFF,
                                                    static_cast<int>(p1), 0, 0, 0, 49, 0, 0, 0}));
    // The first U32 of the header's data1 is the size of the whole topic: 51 + 42 + (21 + 51 + 20)
    // = 185.
    const uint32_t topicSize = 51 + 42 + 21 + static_cast<uint32_t>(bodyData1.size() + bodyData2.size());
    EXPECT_EQ(U32(records[0].data1, 0), topicSize);
    EXPECT_EQ(records[0].data1.substr(4),
              Bytes({0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0, 0, 0, 0, static_cast<int>(p1), 0, 0, 0,
                     static_cast<int>(p2), 0, 0, 0, 0xFF, 0xFF, 0xFF, 0xFF}))
        << "no browse sequence, topic 0, the non-scrolling region, the scrolling region, no next topic";
    EXPECT_EQ(records[0].data2, headerData2);
    EXPECT_EQ(records[1].type, 0x20);
    // The "Head" record has size 42, data2 of 7 bytes, previous p0, next p2 and length1 35 = 21 +
    // 14.
    EXPECT_EQ(records[1].head.substr(0, 20),
              Bytes({42, 0, 0, 0, 7, 0, 0, 0, static_cast<int>(p0), 0, 0, 0, static_cast<int>(p2), 0, 0, 0, 35, 0, 0, 0}));
    EXPECT_EQ(records[1].data1, headData1);
    EXPECT_EQ(records[1].data2, headData2);
    EXPECT_EQ(records[2].type, 0x20);
    // The body is the last record: previous p1, no next.
    EXPECT_EQ(U32(records[2].head, 8), p1);
    EXPECT_EQ(U32(records[2].head, 12), 0xFFFFFFFFu);
    EXPECT_EQ(records[2].data1, bodyData1);
    EXPECT_EQ(records[2].data2, bodyData2);
}

std::vector<hlp::TTopic> ManyTopics() {
    // The texts run 90 to 96 bytes. Topics 0, 50, …, 250, six in all, get 9000 bytes instead, too
    // long for one record.
    std::vector<hlp::TTopic> topics(300);
    for (size_t t = 0; t < topics.size(); ++t) {
        topics[t].ids = {"T" + std::to_string(t)};
        topics[t].title = "Topic " + std::to_string(t);
        hlp::TParagraph paragraph;
        paragraph.inlines = {Text(std::string(90 + t % 7, 'x'))};
        // A few long paragraphs go on in further records and across blocks.
        if (t % 50 == 0) paragraph.inlines = {Text(std::string(9000, 'y'))};
        topics[t].paragraphs = {paragraph};
    }
    topics[5].paragraphs.clear();  // a topic without text still gets an offset of its own
    return topics;
}

// The topic offsets a reader counts along the chain: the text lengths of
// the records begun earlier in the same block.
std::vector<uint32_t> CountedOffsets(const std::vector<ReadRecord>& records) {
    // A header record (type 2) gets block × 0x8000 plus the text counted so far in its block. Any
    // other record adds its text length, taken from data1: when byte 2 is odd, the U16 at 2
    // halved; otherwise byte 2 halved. For headData1, byte 2 is 0x0E, so it adds 7.
    std::vector<uint32_t> offsets;
    uint32_t block = 0xFFFFFFFF, count = 0;
    for (const ReadRecord& record : records) {
        if (record.block != block) {
            block = record.block;
            count = 0;
        }
        if (record.type == 2) offsets.push_back(block * 0x8000 + count);
        else count += static_cast<unsigned char>(record.data1[2]) & 1 ? U16(record.data1, 2) / 2
                                                                      : static_cast<unsigned char>(record.data1[2]) / 2;
    }
    return offsets;
}

TEST(TopicFile, AChainOverManyBlocksIsWalkedAndEveryTopicOffsetCountsItsBlocksText) {
    const std::vector<hlp::TTopic> topics = ManyTopics();
    size_t storedSize = 0;
    for (const auto compression : {hlp::TTopicCompression::None, hlp::TTopicCompression::Lz77}) {
        const bool compressed = compression == hlp::TTopicCompression::Lz77;
        hlp::TFontTable fonts;
        const hlp::TTopicLayout layout =
            hlp::WriteTopicFile(topics, fonts, [](const std::string&) { return -1; }, compression);
        EXPECT_EQ(layout.compressed, compressed);
        ASSERT_EQ(layout.bytes.size() % hlp::kTopicBlockSize, 0u);
        const std::vector<ReadRecord> records = Walk(layout.bytes, compressed);
        // 300 headers and 300 paragraph records. Topic 5, which has no paragraph, is counted among
        // them too. The six long paragraphs add four further records each.
        ASSERT_EQ(records.size(), 300u + 300u + 6u * 4u) << "a header and a paragraph each, long ones in five records";
        const std::vector<uint32_t> offsets = CountedOffsets(records);
        EXPECT_EQ(offsets, layout.topicOffsets);
        ASSERT_EQ(offsets.size(), topics.size());
        // Each offset must exceed the one before, including the offset that follows topic 5's
        // empty body.
        for (size_t t = 1; t < offsets.size(); ++t) EXPECT_LT(offsets[t - 1], offsets[t]) << t;
        std::vector<uint32_t> firstInBlock(layout.bytes.size() / hlp::kTopicBlockSize, 0xFFFFFFFF);
        // Walking backwards leaves the earliest record that begins in each block. Each block
        // header's U32 at 4 must equal it, or 0xFFFFFFFF when no record begins in that block.
        for (auto record = records.rbegin(); record != records.rend(); ++record) firstInBlock[record->block] = record->position;
        for (size_t b = 0; b < firstInBlock.size(); ++b)
            EXPECT_EQ(U32(layout.bytes, b * hlp::kTopicBlockSize + 4), firstInBlock[b]) << "block " << b;
        if (!compressed) {
            storedSize = layout.bytes.size();
        } else {
            // The Lz77 layout must take less than half the bytes of the stored one.
            EXPECT_LT(layout.bytes.size() * 2, storedSize) << "repeated text packs well";
        }
    }
}

TEST(TopicFile, PositionsCountBlocksOf0x4000) {
    // 4084 data bytes per block: a data offset d lands at (d / 4084) × 0x4000 + 12 + d % 4084. So
    // 3 × 4084 + 5 gives 3 × 0x4000 + 17.
    EXPECT_EQ(hlp::TopicPosition(0), 12u);
    EXPECT_EQ(hlp::TopicPosition(4083), 12u + 4083);
    EXPECT_EQ(hlp::TopicPosition(4084), 0x4000u + 12);
    EXPECT_EQ(hlp::TopicPosition(3 * 4084 + 5), 3 * 0x4000u + 17);
}

}  // namespace
