/*
 * Takes a year's holiday file into memory whole, as text mode would read it, and parses it once
 * into pieces of up to seven characters per line. Lookups search those parsed pieces. Reads walk
 * the text from a position that all holders share. A change on disk waits for the next rewind
 * unless the reader already stands at the first line.
 */
#include "calendar/holiday_reader.h"

#include <windows.h>

#include <algorithm>
#include <cstdio>

namespace {

// Text mode turns CR LF into LF and treats Ctrl-Z as the end of the file.
std::string AsTextMode(const std::string& bytes) {
    std::string text;
    text.reserve(bytes.size());
    for (size_t i = 0; i < bytes.size(); ++i) {
        char c = bytes[i];
        if (c == '\x1A') break;
        // Only a CR just before an LF is dropped and a lone CR is kept, so "1_1\r\n" becomes
        // "1_1\n".
        if (c == '\r' && i + 1 < bytes.size() && bytes[i + 1] == '\n') continue;
        text += c;
    }
    return text;
}

bool ReadWholeFile(const char* path, std::string* bytes) {
    HANDLE file = CreateFileA(path, GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                              OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) return false;
    bytes->clear();
    char chunk[4096];
    DWORD got = 0;
    bool ok = true;
    while ((ok = ReadFile(file, chunk, sizeof chunk, &got, nullptr)) && got > 0) bytes->append(chunk, got);
    CloseHandle(file);
    return ok;
}

}  // namespace

std::unique_ptr<HolidayReader> HolidayReader::Open(const char* path) {
    std::unique_ptr<HolidayReader> reader(new HolidayReader(path));
    if (!reader->Load()) return nullptr;
    return reader;
}

bool HolidayReader::Load() {
    std::string bytes;
    if (!ReadWholeFile(path_, &bytes)) return false;
    text_ = AsTextMode(bytes);
    position_ = 0;
    reloadPending_ = false;
    ParsePieces();
    return true;
}

void HolidayReader::ParsePieces() {
    pieces_.clear();
    position_ = 0;
    char piece[8];
    // Each piece records where its line began and where the next line begins, so start is always
    // the position NextPiece left after the line before.
    for (size_t start = 0; NextPiece(piece); start = position_) {
        ParsedPiece parsed{start, position_, false, 0, 0};
        // A line "10_10 sports" gives the piece "10_10 s", month 10 and day 10.
        parsed.isDate = std::sscanf(piece, "%d_%d", &parsed.month, &parsed.day) == 2;
        pieces_.push_back(parsed);
    }
    position_ = 0;
}

bool HolidayReader::SkipToDate(int month, int day) {
    // Finds the first piece whose line starts at or after the current position, which is the line
    // a NextPiece walk would read next.
    auto piece = std::lower_bound(pieces_.begin(), pieces_.end(), position_,
                                  [](const ParsedPiece& p, size_t position) { return p.start < position; });
    for (; piece != pieces_.end(); ++piece) {
        position_ = piece->next;
        if (piece->isDate && piece->month == month && piece->day == day) return true;
    }
    position_ = text_.size();
    return false;
}

bool HolidayReader::NextPiece(char (&buffer)[8]) {
    if (position_ >= text_.size()) return false;
    size_t length = 0;
    while (length < 7 && position_ < text_.size()) {
        char c = text_[position_++];
        buffer[length++] = c;
        if (c == '\n') break;
    }
    buffer[length] = '\0';
    if (buffer[length - 1] != '\n') {
        while (position_ < text_.size() && text_[position_++] != '\n') {
        }
    }
    return true;
}

void HolidayReader::Rewind() {
    position_ = 0;
    if (reloadPending_ && !Load()) {
        text_.clear();  // the file is gone: no holidays
        pieces_.clear();
        reloadPending_ = false;
    }
}

void HolidayReader::FileChanged() {
    reloadPending_ = true;
    if (position_ == 0) Rewind();
}
