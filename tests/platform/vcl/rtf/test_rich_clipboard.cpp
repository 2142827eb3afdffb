// What the rich edit copies: formatted text, whole markers kept, pieces of
// markers made ordinary text; and the copy read back from its rich text.
#include <gtest/gtest.h>

#include "support_rich_text.h"
#include "vcl/rtf/rich_clipboard.h"
#include "vcl/rtf/rtf_reader.h"
#include "vcl/rtf/rtf_writer.h"

using namespace richtest;

namespace {

TRichAttributes Ordinary() { return Plain(); }

}  // namespace

TEST(RichClipboard, WholeMarkersStayMarkersAndCutOnesBecomeText) {
    // "a ##L1## b" | "#p.bmp#"
    const TRichDocument document = Build({{{"a "}, {"##L1##", Marker()}, {" b", Bold()}}, {{"#p.bmp#", Marker()}}});
    struct Case {
        int32_t start, length;
        TRichDocument copied;
    };
    const Case cases[] = {
        {0, 10, Build({{{"a "}, {"##L1##", Marker()}, {" b", Bold()}}})},
        {2, 6, Build({{{"##L1##", Marker()}}})},
        {4, 6, Build({{{"L1##", Ordinary()}, {" b", Bold()}}})},     // cut at its start
        {0, 5, Build({{{"a ##L", Ordinary()}}})},                     // cut at its end
        {3, 3, Build({{{"#L1", Ordinary()}}})},                       // inside one marker
        {9, 9, Build({{{"b", Bold()}}, {{"#p.bmp#", Marker()}}})},    // up to the text's end
        {8, 3, Build({{{" b", Bold()}}, {}})},                        // a line break is no marker
        {10, 4, Build({{}, {{"#p.", Ordinary()}}})},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(CopiedText(document, c.start, c.length), c.copied) << c.start << "," << c.length;
    }
}

TEST(RichClipboard, TheCopyReadsBackFromItsRichText) {
    const TRichDocument document =
        Build({{{"x "}, {"##L1##", Marker()}, {" y", InFont("Times New Roman", 24)}}, {{"#p.bmp#", Marker()}}, {}});
    for (int32_t start : {0, 2, 9}) {
        const TRichDocument copied = CopiedText(document, start, document.Length());
        EXPECT_EQ(ReadRtf(WriteRtf(copied)), copied) << "from " << start;
    }
}
