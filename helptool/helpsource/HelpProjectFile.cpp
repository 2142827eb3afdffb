/*
 * Writes the help project in three sections: [OPTIONS] names the contents and help files, [FILES]
 * lists the topic file, and [WINDOWS] holds the window definition. Each file is named with ".\"
 * relative to the help project's own folder.
 */
#include "helpsource/HelpProjectFile.h"

#include "model/Globals.h"
#include "vcl/files/files.h"

void WriteHelpProjectFile(TTextFileWriter& file, const TGlobals& globals) {
    const std::string& name = globals.HelpFileName;
    file.WriteLine("[OPTIONS]");
    file.WriteLine("CNT=.\\" + name + ".cnt");
    file.WriteLine("HLP=.\\" + name + ".hlp");
    file.WriteLine();
    file.WriteLine("[FILES]");
    file.WriteLine(".\\" + name + ".qrt");
    file.WriteLine("[WINDOWS]");
    file.WriteLine("Main=\"\",(" + std::to_string(globals.WindowLeft) + "," + std::to_string(globals.WindowTop) + "," +
                   std::to_string(globals.WindowWidth) + "," + std::to_string(globals.WindowHeight) + "),,(r" +
                   std::to_string(globals.PageColor) + "),(r" + std::to_string(globals.HeaderColor) + "),");
}
