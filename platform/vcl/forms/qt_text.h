#pragma once
// The edge between the class library's ANSI strings and Qt's Unicode ones.
//
// Text bytes are read in the machine's ANSI code page, or in the code page
// of a font's character set, as Windows draws text in a font of that
// character set: 204 (Russian) shows code page 1251 as Cyrillic, 238
// (Eastern Europe) code page 1250, 128 (Shift-JIS) 932, 129 (Hangeul) 949,
// 134 (GB2312) 936, 136 (Big5) 950, and so on.

#include <QString>
#include <cstdint>
#include <string>

QString ToQString(const std::string& ansi);
std::string FromQString(const QString& text);

// The code page of a Windows font character set: 0 (ANSI) 1252; 1
// (DEFAULT), 2 (SYMBOL) and unknown sets the machine's ANSI code page.
uint32_t CharsetCodePage(int32_t charset);
// Bytes of `charset`'s code page as Qt text, and Qt text as those bytes
// (characters the page lacks become "?").
QString ToQString(const std::string& ansi, int32_t charset);
std::string FromQString(const QString& text, int32_t charset);
