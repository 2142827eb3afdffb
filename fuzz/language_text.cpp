// A language's table of texts (the lines of qrvi<Language>.txt), parsed as
// the translator parses it, then looked up.

#include "fuzz_input.h"
#include "translation/cmp_TTranslator.h"
#include "vcl/classes/stream.h"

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
    for (const TLanguageString* entry : language.StringEntries()) {
        (void)language.FindString(entry->GLID);
        (void)language.FindStringByText(entry->Text());
    }
    for (const TLanguageMemo* memo : language.MemoEntries()) (void)language.FindMemo(memo->GLID);
    return 0;
}
