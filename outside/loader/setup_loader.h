#pragma once
// What the loader program does: it finds the setup program's archive
// setup.1 (appended to the file it runs from, or beside it), unpacks it
// into a new temporary folder of the machine and runs the setup program,
// its first member, with the switches the setup program expects:
//
//   "-s<folder of setup.exe>"  the install source
//   "-e<setup.exe>"            when setup.1 was appended to the loader
//   "-c"                       the setup program runs from a temporary copy
//   "-f" instead of "-c"       when the user's arguments hold "*TODISK": the
//                              setup program copies the installation onto
//                              floppies, and the loader removes the
//                              temporary copy when it has ended
//
// followed by the user's own arguments. A file whose trailer positions do
// not describe it (a damaged or cut setup.exe) is refused before anything
// is unpacked.

#include <cstdint>
#include <string>
#include <vector>

// The loader's own failures: their message says what is wrong.
struct TLoaderError {
    std::string Message;
};

// Where the setup program's archive lies.
struct TSetupArchive {
    std::string File;        // the file that holds it
    int32_t Offset = 0;      // where it starts in that file
    int32_t Length = 0;      // its length
    bool SelfExtracting = false;
};

// Reads the trailer of `self` (a Windows path) and checks that setup.1 is
// where it says, with a header table whose members lie inside it.
// TLoaderError otherwise.
TSetupArchive FindSetupArchive(const std::string& self);

// Unpacks every member of the archive into a new temporary folder of the
// machine; returns the folder. TLoaderError when it cannot be made or a
// member cannot be unpacked (the folder is removed again).
std::string UnpackSetupArchive(const TSetupArchive& archive);

// Whether the user asked for the transfer to floppies ("setup.exe
// *TODISK", in any case).
bool AsksForFloppies(const std::vector<std::string>& arguments);

// The command line of the setup program in `folder` for a loader at
// `self`, the user's `arguments` (ANSI) appended.
std::string SetupCommandLine(const std::string& program, const std::string& self, bool selfExtracting,
                             const std::vector<std::string>& arguments);

// Everything: finds, unpacks, starts the setup program and waits for it.
// Returns its exit code. TLoaderError for the loader's own failures.
uint32_t RunSetup(const std::string& self, const std::vector<std::string>& arguments);

// Removes `folder` with everything in it; failures are ignored.
void RemoveFolderTree(const std::string& folder);
