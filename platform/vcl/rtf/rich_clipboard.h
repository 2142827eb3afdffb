#pragma once
// What a rich-edit control copies to the clipboard.
//
// Copying gives the selected text with its formatting, written as rich
// text in the control's shape (vcl/rtf/rtf_writer.h), so that pasting it
// into the control (or into another rich-text editor) keeps fonts, colours
// and markers: a whole marker (a run of protected text) pasted back is
// protected again. A marker cut
// by the selection's edge is not a marker: its copied piece becomes
// ordinary text (no protection, underline or colour), as text typed next to
// a marker does, so a paste never makes half a marker.

#include <cstdint>

#include "vcl/rtf/rich_document.h"

// The copy of positions [start, start + length) of `document`.
TRichDocument CopiedText(const TRichDocument& document, int32_t start, int32_t length);
