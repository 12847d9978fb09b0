#pragma once
// A year's holiday file opened for reading. The content is taken in at open,
// so the file itself is never held open: a save can put a new file in place
// at any time, and a reader sees either the old list or the new one.
#include <memory>
#include <string>
#include <vector>

#include "platform/ansi_string.h"

class HolidayReader {
public:
    // Null when the file cannot be opened.
    static std::unique_ptr<HolidayReader> Open(const char* path);

    // Copies the next piece of the current line into `buffer`: at most seven
    // characters, the line end (as "\n") included when it fits. The rest of a
    // longer line is skipped, so that no part of it reads as a line of its
    // own. False at the end of the file.
    bool NextPiece(char (&buffer)[8]);
    // Reads on piece by piece, as NextPiece does, until a piece parses
    // ("%d_%d") to this month and day; true then, false at the end of the
    // file. The pieces are parsed once when the file is taken in, so a
    // lookup costs no parsing.
    bool SkipToDate(int month, int day);
    // Back to the first line; a newer file saved meanwhile is taken in now.
    void Rewind();
    // The file on disk changed: taken in at once when the reader stands at the
    // first line, otherwise at its next rewind, so a pass in progress ends on
    // the content it began with.
    void FileChanged();

private:
    struct ParsedPiece {
        size_t start;  // where the piece's line begins
        size_t next;   // where the next line begins
        bool isDate;
        int month, day;
    };

    explicit HolidayReader(const char* path) : path_(path) {}
    bool Load();
    void ParsePieces();

    AnsiString path_;
    std::string text_;  // as text mode reads it: CR LF as "\n", ending at Ctrl-Z
    size_t position_ = 0;
    bool reloadPending_ = false;
    std::vector<ParsedPiece> pieces_;  // in file order
};
