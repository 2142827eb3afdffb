// Reading topic files: footnotes, formats, hotspots, pictures and the
// non-scrolling region, from RTF in the shape the help build writes.

#include <gtest/gtest.h>

#include "topic_source.h"

namespace {

const char* const kTopicFile =
    "{\\rtf1\\ansi\\deff0\r\n"
    "{\\fonttbl\r\n{\\f0\\fswiss Arial;}\r\n{\\f1\\froman Times New Roman;}\r\n}\r\n"
    "{\\colortbl;\r\n\\red0\\green0\\blue0;\r\n\\red0\\green0\\blue128;\r\n}\r\n"
    "\\plain\\fs20\\cf1\r\n"
    "#{\\footnote IDH_ONE}\r\n${\\footnote First topic}\r\nK{\\footnote alpha; beta ;}\r\n"
    "\\keepn\r\n\\b\r\nHead\\par\r\n\\pard\r\n\\b0\r\n"
    "\\qc\\li720\r\n\\cf2\r\n\\f1\r\n\\i\r\nBlue \\i0\r\n\\f0\r\n\\cf1\r\n{\\uldb Next}{\\v IDH_TWO}, {\\ul tip}{\\v IDH_ONE}, "
    "{\\ul plain underline} and \\{bmc art\\\\pic.bmp\\}\\tab \\{not a picture\\}\\line \\cf2\\b end\\par\r\n"
    "\r\n\\page\r\n\r\n"
    "#{\\footnote IDH_TWO}\r\n{\\uldb About}{\\v !About()}\\par\r\n"
    "\r\n\\page\r\n\r\n}";

// Two topics, each ended by \page. The prologue (font table, color table, then \plain\fs20\cf1)
// comes before the first footnote. In the color table, index 1 is black (0,0,0) and index 2 is
// navy (0,0,128), so \cf2 before "Blue" and \cf1 after it make only that run navy.
TEST(TopicSource, TopicsFootnotesFormatsHotspotsAndPictures) {
    const hlp::TTopicFile file = hlp::ReadTopicFile(kTopicFile);
    EXPECT_TRUE(file.problems.empty());
    ASSERT_EQ(file.topics.size(), 2u);
    const hlp::TTopic& one = file.topics[0];
    EXPECT_EQ(one.ids, std::vector<std::string>{"IDH_ONE"});
    EXPECT_EQ(one.title, "First topic");
    EXPECT_EQ(one.keywords, (std::vector<std::string>{"alpha", "beta"}));
    // "Head" is closed by \par while \keepn is set, and \pard then clears it for the body. The
    // blank lines and \page after the body's \par add no third paragraph.
    ASSERT_EQ(one.paragraphs.size(), 2u);
    const hlp::TParagraph& head = one.paragraphs[0];
    EXPECT_TRUE(head.format.keepn);
    ASSERT_EQ(head.inlines.size(), 1u);
    EXPECT_EQ(head.inlines[0].text, "Head") << "the footnote marks are not text";
    EXPECT_TRUE(head.inlines[0].format.bold);
    // \fs20 from the prologue is 20 half-points, which is 10 points.
    EXPECT_EQ(head.inlines[0].format.halfPoints, 20);

    const hlp::TParagraph& body = one.paragraphs[1];
    EXPECT_FALSE(body.format.keepn);
    EXPECT_EQ(body.format.align, 'c');
    EXPECT_EQ(body.format.leftIndent, 720);
    std::string shape;  // the inlines in short: text, [jump id], [popup id], /, picture, tab, line
    for (const hlp::TInline& item : body.inlines) {
        switch (item.kind) {
        case hlp::TInline::Text: shape += item.text; break;
        case hlp::TInline::HotspotBegin:
            shape += std::string("[") + (item.hotspot.kind == hlp::THotspot::Jump ? "jump " : "popup ") +
                     item.hotspot.target + ":" + item.hotspot.text + "]";
            break;
        case hlp::TInline::HotspotEnd: shape += "/"; break;
        case hlp::TInline::Picture: shape += "<" + std::string(1, item.pictureAlign) + " " + item.text + ">"; break;
        case hlp::TInline::Tab: shape += "\\t"; break;
        case hlp::TInline::LineBreak: shape += "\\n"; break;
        case hlp::TInline::NonBreakingSpace: shape += "~"; break;
        }
    }
    EXPECT_EQ(shape,
              "Blue [jump IDH_TWO:Next]Next/, [popup IDH_ONE:tip]tip/, plain underline and <c art\\pic.bmp>\\t"
              "{not a picture}\\nend");
    const hlp::TCharFormat& blue = body.inlines[0].format;
    EXPECT_EQ(blue.face, "Times New Roman");
    EXPECT_EQ(blue.family, hlp::TFontFamily::Roman);
    EXPECT_TRUE(blue.italic);
    // Blue 128 (0x80) goes into the third byte and red and green stay zero, so the color reads as
    // 0x00BBGGRR: 0x800000.
    EXPECT_EQ(blue.color, 0x800000u);
    // inlines[0] is "Blue ", [1] the jump's begin and [2] its visible "Next". \f0 was set again
    // before the jump, so the face is back to Arial.
    EXPECT_FALSE(body.inlines[2].format.doubleUnderline) << "a hotspot is not underlined text";
    EXPECT_EQ(body.inlines[2].format.face, "Arial");
    const auto underlined = std::find_if(body.inlines.begin(), body.inlines.end(),
                                         [](const hlp::TInline& item) { return item.text == "plain underline"; });
    ASSERT_NE(underlined, body.inlines.end());
    EXPECT_TRUE(underlined->format.underline) << "underlined text without hidden text stays underlined";

    const hlp::TTopic& two = file.topics[1];
    ASSERT_EQ(two.paragraphs.size(), 1u);
    ASSERT_FALSE(two.paragraphs[0].inlines.empty());
    // The hidden text "!About()" starts with '!', which makes the hotspot a macro. The '!' is not
    // kept in the target.
    EXPECT_EQ(two.paragraphs[0].inlines[0].hotspot.kind, hlp::THotspot::Macro);
    EXPECT_EQ(two.paragraphs[0].inlines[0].hotspot.target, "About()");
    const hlp::TCharFormat& about = two.paragraphs[0].inlines[1].format;
    // Topic one ended with \cf2\b still active, yet topic two's "About" text has neither. Color 0
    // is black, from \cf1 in the prologue.
    EXPECT_FALSE(about.bold) << "a topic starts in the format after the prologue";
    EXPECT_EQ(about.color, 0u);
    EXPECT_EQ(about.halfPoints, 20);
}

TEST(TopicSource, ProblemsOfTheRtfItself) {
    const struct {
        std::string rtf;
        const char* problem;
    } cases[] = {
        {"", "the file is empty"},
        {"plain text", "not an RTF file"},
        {"{\\rtf1 #{\\footnote A}text\\page", "unbalanced braces: a group is not closed"},
        {"{\\rtf1 text}}", "text after the end of the document"},
        {"{\\rtf1 #{\\footnote A}text\\par" + std::string(100000, '{'), "groups nested more than 1000 deep"},
    };
    for (const auto& c : cases) {
        const hlp::TTopicFile file = hlp::ReadTopicFile(c.rtf);
        // Each broken input gives exactly one problem. An empty string is reported differently
        // from text that does not start like RTF.
        EXPECT_EQ(file.problems, std::vector<std::string>{c.problem}) << c.rtf;
    }
    // The braces stay unbalanced, but the topic ended by \page is still returned alongside the
    // problem.
    EXPECT_EQ(hlp::ReadTopicFile("{\\rtf1 #{\\footnote A}text\\page").topics.size(), 1u) << "what was read is kept";
}

}  // namespace

TEST(TopicSource, APictureReferenceLeftOpenAtTheEndIsText) {
    // Found by the fuzz target: the file's last group closed on a picture
    // reference that "\}" never ended.
    const hlp::TTopicFile file = hlp::ReadTopicFile("{\\rtf1 #{\\footnote A}see \\{bmc art.bmp}");
    EXPECT_TRUE(file.problems.empty());
    ASSERT_EQ(file.topics.size(), 1u);
    ASSERT_EQ(file.topics[0].paragraphs.size(), 1u);
    std::string text;
    for (const hlp::TInline& item : file.topics[0].paragraphs[0].inlines) text += item.text;
    // An open "\{" that no "\}" ends falls back to plain text. The final "}" closes the RTF group
    // and is not text, so the result lacks a closing brace.
    EXPECT_EQ(text, "see {bmc art.bmp");
}
