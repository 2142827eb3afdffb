/*
 * Crosses between ANSI byte strings and Qt's Unicode text. The plain overloads use the machine's
 * ANSI code page. The charset overloads first map a font character set to its code page, then
 * convert with the machine's tables when they hold that page. Otherwise they convert with a Qt
 * codec named for the page, and if Qt lacks one too they fall back to the plain overloads.
 */
#include "vcl/forms/qt_text.h"

#include <QByteArray>
#include <QStringDecoder>
#include <QStringEncoder>

#include "win32/codepage.h"

QString ToQString(const std::string& ansi) { return QString::fromStdString(win32::AnsiToUtf8(ansi)); }

std::string FromQString(const QString& text) { return win32::Utf8ToAnsi(text.toStdString()); }

uint32_t CharsetCodePage(int32_t charset) {
    switch (charset) {
        case 0: return 1252;    // ANSI_CHARSET
        case 128: return 932;   // SHIFTJIS_CHARSET
        case 129: return 949;   // HANGEUL_CHARSET
        case 134: return 936;   // GB2312_CHARSET
        case 136: return 950;   // CHINESEBIG5_CHARSET
        case 161: return 1253;  // GREEK_CHARSET
        case 162: return 1254;  // TURKISH_CHARSET
        case 163: return 1258;  // VIETNAMESE_CHARSET
        case 177: return 1255;  // HEBREW_CHARSET
        case 178: return 1256;  // ARABIC_CHARSET
        case 186: return 1257;  // BALTIC_CHARSET
        case 204: return 1251;  // RUSSIAN_CHARSET
        case 222: return 874;   // THAI_CHARSET
        case 238: return 1250;  // EASTEUROPE_CHARSET
        case 255: return 437;   // OEM_CHARSET
        // DEFAULT, SYMBOL and any unlisted set fall back to the machine's ANSI code page.
        default: return win32::GetACP();
    }
}

namespace {
// Qt's name of a code page the machine's tables do not hold (the double-byte
// pages and a few single-byte ones).
QByteArray QtCodecName(uint32_t codePage) { return "windows-" + QByteArray::number(codePage); }
}  // namespace

QString ToQString(const std::string& ansi, int32_t charset) {
    const uint32_t page = CharsetCodePage(charset);
    // The machine's tables are tried first; Qt's codec only covers pages they lack.
    if (win32::IsValidCodePage(page)) return QString::fromStdString(win32::AnsiToUtf8(ansi, page));
    QStringDecoder decoder(QtCodecName(page).constData());
    // An unknown codec name makes the decoder invalid, and the bytes are then read in the
    // machine's ANSI page.
    if (!decoder.isValid()) return ToQString(ansi);
    return decoder.decode(QByteArray::fromStdString(ansi));
}

std::string FromQString(const QString& text, int32_t charset) {
    const uint32_t page = CharsetCodePage(charset);
    if (win32::IsValidCodePage(page)) return win32::Utf8ToAnsi(text.toStdString(), page);
    // The default flags let Qt write its replacement character for text the page cannot hold.
    QStringEncoder encoder(QtCodecName(page).constData(), QStringConverter::Flag::Default);
    if (!encoder.isValid()) return FromQString(text);
    const QByteArray bytes = encoder.encode(text);
    return bytes.toStdString();
}
