/*
 * Exercises TFileStream against a FreshMachine made anew in each test. The tests cover creating,
 * writing, truncating, reopening and reading a file; the exception classes and messages raised
 * when opening or creating fails; how the sharing flags of a first open decide whether a second
 * open of the same file succeeds; and a write that runs out of room on drive A. Paths are matched
 * without regard to case, as the reopen of notes.txt shows.
 */
#include <gtest/gtest.h>

#include "test_support/fresh_machine.h"
#include "vcl/classes/filestream.h"
#include "vcl/system/exception.h"
#include "win32/attributes.h"
#include "win32/floppy.h"

using testsupport::FreshMachine;

TEST(FileStream, CreateWriteReopenAndRead) {
    FreshMachine machine;
    {
        // The inner block closes the stream before the file is opened again, so the read sees the
        // 8 bytes left by SetSize.
        TFileStream out("C:\\WINDOWS\\notes.txt", fmCreate);
        out.WriteBuffer("line one\r\nline two", 18);
        EXPECT_EQ(out.Size(), 18);
        // Truncating to 8 from position 18 pulls the position back to the new end, 8.
        out.SetSize(8);
        EXPECT_EQ(out.Position(), 8);
    }
    TFileStream in("c:\\windows\\NOTES.TXT", fmOpenRead | fmShareDenyWrite);
    char buffer[32] = {};
    // Asking for 32 returns only the 8 bytes in the file; the zero-filled buffer keeps the string
    // terminated.
    EXPECT_EQ(in.Read(buffer, 32), 8);
    EXPECT_EQ(std::string(buffer), "line one");
    // Seeking −3 from the end lands at 8 − 3 = 5, the start of "one".
    EXPECT_EQ(in.Seek(-3, soEnd), 5);
    EXPECT_EQ(in.Read(buffer, 3), 3);
    EXPECT_EQ(std::string(buffer, 3), "one");
    EXPECT_EQ(in.Write("x", 1), 0);  // opened for reading only
}

TEST(FileStream, FailuresRaiseWithTheSystemText) {
    FreshMachine machine;
    try {
        TFileStream missing("C:\\nowhere.txt", fmOpenRead);
        ADD_FAILURE();
    } catch (const EFOpenError& e) {
        // The message joins the stream's own text with the system's text for the failure.
        EXPECT_EQ(e.Message(), "Cannot open file C:\\nowhere.txt. The system cannot find the file specified.");
    }
    try {
        TFileStream bad("C:\\No Folder\\x.txt", fmCreate);
        ADD_FAILURE();
    } catch (const EFCreateError& e) {
        EXPECT_EQ(e.Message(), "Cannot create file C:\\No Folder\\x.txt. The system cannot find the path specified.");
    }
    { TFileStream made("C:\\ro.txt", fmCreate); }
    // Once the file is read-only, both recreating it and opening it for writing fail, each with
    // its own exception class.
    win32::SetFileAttributes("C:\\ro.txt", win32::FILE_ATTRIBUTE_READONLY);
    EXPECT_THROW(TFileStream("C:\\ro.txt", fmCreate), EFCreateError);
    EXPECT_THROW(TFileStream("C:\\ro.txt", fmOpenReadWrite), EFOpenError);
}

TEST(FileStream, ShareModes) {
    FreshMachine machine;
    { TFileStream made("C:\\shared.dat", fmCreate); }
    struct Case {
        uint16_t first, second;
        bool secondOpens;
    };
    // Each row gives the first open's mode, the second's, and whether the second must succeed
    // while the first is still open. The second fails when the first's sharing flags deny its
    // access, or when its own flags deny access the first already holds, as in the last row.
    const Case cases[] = {
        {fmOpenRead | fmShareDenyNone, fmOpenReadWrite | fmShareDenyNone, true},
        {fmOpenRead | fmShareDenyWrite, fmOpenRead | fmShareDenyWrite, true},
        {fmOpenRead | fmShareDenyWrite, fmOpenWrite | fmShareDenyNone, false},
        {fmOpenRead | fmShareExclusive, fmOpenRead | fmShareDenyNone, false},
        {fmOpenRead | fmShareCompat, fmOpenRead | fmShareDenyNone, false},
        {fmOpenWrite | fmShareDenyRead, fmOpenRead | fmShareDenyNone, false},
        {fmOpenWrite | fmShareDenyNone, fmOpenRead | fmShareDenyWrite, false},
    };
    for (const Case& c : cases) {
        // first lives until the end of the iteration, so it is still open while second is tried,
        // and the file is free again for the next case.
        TFileStream first("C:\\shared.dat", c.first);
        bool opened = true;
        try {
            TFileStream second("C:\\shared.dat", c.second);
        } catch (const EFOpenError& e) {
            opened = false;
            EXPECT_NE(e.Message().find("being used by another process"), std::string::npos);
        }
        // On a mismatch the two modes are printed in hex to identify the row.
        EXPECT_EQ(opened, c.secondOpens) << std::hex << c.first << " then " << c.second;
    }
}

TEST(FileStream, ShortWriteOnAFullFloppy) {
    FreshMachine machine;
    TFileStream out("A:\\setup.1", fmCreate);
    const std::string block(1000000, 'z');
    EXPECT_EQ(out.Write(block.data(), 1000000), 1000000);
    // The second write is short and raises nothing: it returns only what is left of
    // win32::kFloppyCapacity after the first million bytes.
    EXPECT_EQ(out.Write(block.data(), 1000000), win32::kFloppyCapacity - 1000000);
    // Unlike Write, WriteBuffer raises when it cannot write all of its bytes, here on the full
    // disk.
    EXPECT_THROW(out.WriteBuffer(block.data(), 10), EWriteError);
}
