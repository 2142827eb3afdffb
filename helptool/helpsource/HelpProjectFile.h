#pragma once
// The help project (.qhp): the contents and help file names, the topic
// file, and the window definition "Main" with the help window's position,
// size and the backgrounds of its scrolling and non-scrolling regions.

class TTextFileWriter;
class TGlobals;

void WriteHelpProjectFile(TTextFileWriter& file, const TGlobals& globals);
