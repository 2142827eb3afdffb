#pragma once
// The help file's name, asked of the user.

class THelpProject;

// "&Help File Name": an input box with the current HelpFileName; a
// non-empty answer becomes the name, an empty one keeps it. Sets Modified.
void AskHelpFileName(THelpProject& project);
