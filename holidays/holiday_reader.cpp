/*
 * Reads a holiday file whole, normalises it as text mode would, and hands it out one line at a
 * time in pieces of at most seven characters. A change notice marks the file for reloading. The
 * reload happens at once when no pass has started, and otherwise at the next Rewind, so one pass
 * never mixes two versions of the file.
 */
#include "holidays/holiday_reader.h"

#include <windows.h>

namespace {

// Text mode turns CR LF into LF and treats Ctrl-Z as the end of the file.
std::string AsTextMode(const std::string& bytes) {
    std::string text;
    text.reserve(bytes.size());
    for (size_t i = 0; i < bytes.size(); ++i) {
        char c = bytes[i];
        if (c == '\x1A') break;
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
    return true;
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
    // Without a trailing line feed, the piece was cut at seven characters or is an unterminated
    // last line; the rest of the line is skipped, so a 10-character line yields its first 7 and
    // the next call starts on the following line.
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
        reloadPending_ = false;
    }
}

void HolidayReader::FileChanged() {
    reloadPending_ = true;
    if (position_ == 0) Rewind();
}
