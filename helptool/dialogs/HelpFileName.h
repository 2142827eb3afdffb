#pragma once
// The help file's name, asked of the user.

class THelpProject;

// "&Help File Name": an input box with the current HelpFileName; a
// non-empty answer becomes the name, an empty or cancelled one keeps it.
// A name that is a path (HelpFileNameFault) is refused with that text in an
// error box and asked for again, the refused name offered for correction.
// Sets Modified.
void AskHelpFileName(THelpProject& project);
