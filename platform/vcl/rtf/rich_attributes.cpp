/*
 * Builds font entries for the rich-edit control from the known-font table, applies partial
 * attribute changes, and reports which attributes two characters share.
 */
#include "vcl/rtf/rich_attributes.h"

#include "vcl/rtf/windows_fonts.h"

TRichFont FontForName(const std::string& name) {
    // Starts from ffNil and charset 0, not TRichFont's Arial/ffSwiss defaults, so unknown names
    // get the plain entry.
    TRichFont font{name, TRichFontFamily::ffNil, 0, 0};
    if (const TWindowsFont* known = FindWindowsFont(name)) {
        font.Family = known->Family;
        font.Charset = known->Charset;
    }
    return font;
}

// Works on a copy: a change holding only Bold = true turns an italic run into bold italic and
// leaves every other field as it was.
TRichAttributes TRichAttributeChange::AppliedTo(TRichAttributes attributes) const {
    if (Font) attributes.Font = *Font;
    if (HalfPoints) attributes.HalfPoints = *HalfPoints;
    if (Bold) attributes.Bold = *Bold;
    if (Italic) attributes.Italic = *Italic;
    if (Underline) attributes.Underline = *Underline;
    if (StrikeOut) attributes.StrikeOut = *StrikeOut;
    if (Color) attributes.Color = *Color;
    if (Protected) attributes.Protected = *Protected;
    return attributes;
}

uint32_t AgreeingAttributes(const TRichAttributes& a, const TRichAttributes& b) {
    uint32_t bits = 0;
    // The defaulted == compares name, family, charset and pitch together, so any one of them
    // differing clears caFace.
    if (a.Font == b.Font) bits |= caFace;
    if (a.HalfPoints == b.HalfPoints) bits |= caSize;
    if (a.Bold == b.Bold) bits |= caBold;
    if (a.Italic == b.Italic) bits |= caItalic;
    if (a.Underline == b.Underline) bits |= caUnderline;
    if (a.StrikeOut == b.StrikeOut) bits |= caStrikeOut;
    if (a.Color == b.Color) bits |= caColor;
    if (a.Protected == b.Protected) bits |= caProtected;
    // Two runs that differ only in colour give caAll without caColor.
    return bits;
}
