#include "helpsource/TopicWriter.h"

#include <algorithm>
#include <future>
#include <span>
#include <vector>

#include "helpsource/BuildMessages.h"
#include "helpsource/BuildPages.h"
#include "helpsource/MergedTables.h"
#include "helpsource/RichTextConverter.h"
#include "helpsource/RtfText.h"
#include "model/PageObject.h"
#include "vcl/files/files.h"

namespace {

void WriteFootnote(char mark, const std::string& value, std::string& out) {
    if (value.empty()) return;
    out += mark;
    out += "{\\footnote ";
    AppendRtfEscaped(value, out);
    out += "}\r\n";
}

// Messages kept to be shown later, in the order they came.
class TKeptMessages : public IBuildMessages {
public:
    void Show(const std::string& message) override { messages.push_back(message); }
    std::vector<std::string> messages;
};

// The topics of a run of pages, converted apart from the rest.
struct TTopicBatch {
    std::string text;
    std::vector<std::string> messages;
    bool linkErrors = false;
};

// Batches are large enough to keep both threads busy, small enough to
// keep little of the file in memory; a batch of fewer pages than
// kPagesToShare is not worth a thread.
constexpr int kPagesPerBatch = 256;
constexpr size_t kPagesToShare = 32;

// The topics of `pages`, the first of which is page `first` of the list.
TTopicBatch ConvertTopics(std::span<const TBuildPage> pages, int first, const TTopicContext& context) {
    TTopicBatch batch;
    TKeptMessages messages;
    const TTopicContext batchContext{context.Tables, context.Pages, messages};
    for (size_t i = 0; i < pages.size(); ++i) {
        const TPageNumbering numbering = context.Tables.PageNumbering(static_cast<size_t>(first) + i);
        if (WriteTopic(*pages[i].Page, *pages[i].Name, numbering, batchContext, batch.text)) batch.linkErrors = true;
        batch.text += "\r\n\\page\r\n\r\n";
    }
    batch.messages = std::move(messages.messages);
    return batch;
}

void EmitTopics(const TTopicBatch& batch, TTextFileWriter& file, IBuildMessages& messages, TTopicFileResult& result) {
    for (const std::string& message : batch.messages) messages.Show(message);
    file.Write(batch.text);
    if (batch.linkErrors) result.LinkErrors = true;
}

}  // namespace

bool WriteTopic(const TPageObject& page, const std::string& pageName, const TPageNumbering& numbering,
                const TTopicContext& context, std::string& out) {
    WriteFootnote('#', page.TopicID, out);
    WriteFootnote('$', page.TopicTitle, out);
    WriteFootnote('K', page.IndexKeywords, out);
    bool linkError = false;
    if (page.Header.Count() > 0) {
        out += "\\keepn\r\n";
        // A failed header has shown its message; it is not a page error.
        linkError =
            ConvertRichText(page.Header, numbering.Header, nullptr, context, out) == TConversionResult::BadLink;
        out += "\\pard\r\n\\b0\r\n";
    }
    const TConversionResult result = ConvertRichText(page.Content, numbering.Content, &page.Links, context, out);
    if (result != TConversionResult::Done) context.Messages.Show("Error on page - " + pageName);
    return linkError || result == TConversionResult::BadLink;
}

TTopicFileResult WriteTopicFile(TTextFileWriter& file, TBuildPages& pages, const TTopicContext& context) {
    TTopicFileResult result;
    file.WriteLine("{\\rtf1\\ansi\\deff0");
    file.WriteLine();
    // The tables go to the file in one piece: they may hold thousands of
    // entries.
    std::string table = "{\\fonttbl\r\n";
    for (size_t n = 0; n < context.Tables.Fonts.size(); ++n) {
        table += "{\\f";
        table += std::to_string(n);
        table += context.Tables.Fonts[n];
        table += "\r\n";
    }
    table += "}\r\n\r\n{\\colortbl;\r\n";
    for (const std::string& color : context.Tables.Colors) {
        table += color;
        table += "\r\n";
    }
    table += "}\r\n";
    file.Write(table);
    file.WriteLine();
    file.WriteLine("\\plain\\fs20\\cf1");
    file.WriteLine();
    // Topics are converted a batch of pages at a time, the second half of
    // each batch on a thread of its own; the batches are written, and
    // their messages shown, in page order, so that the file and the
    // messages are those of a conversion page after page.
    for (int first = 0; first < pages.Count(); first += kPagesPerBatch) {
        const std::span<const TBuildPage> batch = pages.Read(first, std::min(kPagesPerBatch, pages.Count() - first));
        const size_t half = batch.size() >= kPagesToShare ? batch.size() / 2 : batch.size();
        std::future<TTopicBatch> secondHalf;
        if (half < batch.size())
            secondHalf = std::async(std::launch::async, [&] {
                return ConvertTopics(batch.subspan(half), first + static_cast<int>(half), context);
            });
        const TTopicBatch firstHalf = ConvertTopics(batch.first(half), first, context);
        EmitTopics(firstHalf, file, context.Messages, result);
        if (secondHalf.valid()) EmitTopics(secondHalf.get(), file, context.Messages, result);
    }
    file.WriteLine("}");
    return result;
}
