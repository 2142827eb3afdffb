// A language's table of texts (the lines of qrvi<Language>.txt), parsed as
// the translator parses it, then looked up.

#include "fuzz_input.h"
#include "translation/cmp_TTranslator.h"
#include "vcl/classes/stream.h"

namespace {

constexpr size_t kLookups = 8;

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzzing::UseFreshMachine();
    static TTranslator translator(nullptr);
    TLanguage& language = *translator.Language(qlEnglish);
    TMemoryStream stream;
    stream.Write(data, static_cast<int32_t>(size));
    stream.SetPosition(0);
    try {
        language.Strings()->LoadFromStream(stream);
    } catch (const ELanguageFormat&) {
        // a bad line; the language has no entries
        return 0;
    }
    // A few lookups: each walks the entries, so looking up every entry
    // would cost the square of a large table on every run.
    const auto& strings = language.StringEntries();
    for (size_t i = 0; i < strings.size() && i < kLookups; ++i) {
        (void)language.FindString(strings[i]->GLID);
        (void)language.FindStringByText(strings[i]->Text());
    }
    const auto& memos = language.MemoEntries();
    for (size_t i = 0; i < memos.size() && i < kLookups; ++i) (void)language.FindMemo(memos[i]->GLID);
    return 0;
}
