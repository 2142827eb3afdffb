#pragma once
// How this machine shows the Windows font families (vcl/rtf/windows_fonts.h)
// that pages and forms name. Text keeps the Windows name everywhere (in the
// rich text, in TFont.Name); only the display takes another face:
// - metric-compatible faces from Debian's fonts-liberation2 for Arial,
//   Times New Roman and Courier New (and their kin), so lines break where
//   they break on Windows;
// - the faces of Debian's fonts-wine, made for Wine to stand in for
//   Windows' own: MS Sans Serif, Tahoma, Symbol, Wingdings, Webdings,
//   Courier;
// - close relatives for the rest (DejaVu Sans for Verdana).
// A face that is not installed leaves the family to the font matcher.

#include <string>

// Makes the faces known to Qt: loads the fonts-wine faces, which are not
// installed for the whole system, and names a face for each family that
// has no face of its own here. Done once, when the application starts.
void InstallWindowsFontFaces();

// The installed face that shows `windowsName`: its own, its stand-in, or
// what the font matcher falls back to.
std::string HostFaceOf(const std::string& windowsName);
