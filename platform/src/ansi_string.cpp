/*
 * Implements AnsiString over one malloc'd, zero-terminated buffer. Changes that write text build a
 * new buffer and only then free the old one, and a failed allocation throws std::bad_alloc. A null
 * text_, which the move constructor leaves behind, reads as empty through c_str and Length. Find
 * and ReverseFind step over double-byte characters with the code page's lead-byte test.
 */
#include "platform/ansi_string.h"

#include <windows.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <new>

namespace {
char* Allocate(size_t length) {
    // One byte more than length for the terminator, so Allocate(0) gives the empty string's
    // buffer.
    char* text = static_cast<char*>(std::malloc(length + 1));
    if (!text) throw std::bad_alloc();
    return text;
}
}  // namespace

// Every constructor but the move one starts from an owned empty buffer, and the delegating ones
// then copy into it; a null text becomes empty through operator=.
AnsiString::AnsiString() : text_(Allocate(0)) { text_[0] = '\0'; }
AnsiString::AnsiString(const char* text) : AnsiString() { *this = text; }
AnsiString::AnsiString(const char* text, size_t length) : AnsiString() { Assign(text, length); }
AnsiString::AnsiString(const AnsiString& other) : AnsiString() { *this = other; }
// A moved-from string holds no text at all (every operation reads that as
// empty), so moving never allocates. Strings cross library boundaries by
// value, so the empty state must not be a module's own static buffer.
AnsiString::AnsiString(AnsiString&& other) noexcept : text_(other.text_) { other.text_ = nullptr; }
AnsiString::~AnsiString() { std::free(text_); }

void AnsiString::Assign(const char* text, size_t length) {
    char* copy = Allocate(length);
    if (length) std::memcpy(copy, text, length);
    copy[length] = '\0';
    // The source is copied before the old buffer is freed, so text may point into this string's
    // own buffer.
    std::free(text_);
    text_ = copy;
}

AnsiString& AnsiString::operator=(const AnsiString& other) {
    if (this != &other) Assign(other.c_str(), other.Length());
    return *this;
}
AnsiString& AnsiString::operator=(AnsiString&& other) noexcept {
    if (this != &other) {
        char* mine = text_;
        text_ = other.text_;
        other.text_ = mine;
        // Swapping hands the old buffer to other, and Empty frees it and leaves other an owned
        // empty buffer, not null.
        other.Empty();
    }
    return *this;
}
AnsiString& AnsiString::operator=(const char* text) {
    if (!text) text = "";
    // Assigning a string its own text pointer copies nothing.
    if (text != text_) Assign(text, std::strlen(text));
    return *this;
}
AnsiString& AnsiString::operator+=(const char* text) {
    if (!text || !*text) return *this;
    size_t mine = Length();
    size_t theirs = std::strlen(text);
    char* joined = Allocate(mine + theirs);
    std::memcpy(joined, c_str(), mine);
    // theirs + 1 brings the terminator along.
    std::memcpy(joined + mine, text, theirs + 1);
    std::free(text_);
    text_ = joined;
    return *this;
}
AnsiString& AnsiString::operator+=(const AnsiString& other) {
    AnsiString copy(other);  // other may be *this
    return *this += copy.c_str();
}
AnsiString& AnsiString::operator+=(char c) {
    char text[2] = {c, '\0'};
    return *this += text;
}

size_t AnsiString::Length() const { return text_ ? std::strlen(text_) : 0; }
void AnsiString::Empty() { Assign("", 0); }

void AnsiString::Format(const char* format, ...) {
    va_list args;
    va_start(args, format);
    FormatV(format, args);
    va_end(args);
}

void AnsiString::FormatV(const char* format, va_list args) {
    va_list counting;
    va_copy(counting, args);
    // The first call with a null buffer only measures, and it works on a copy because one call
    // uses up a va_list. For "%d-%s" with 12 and "ab" it returns 5, so a 6-byte buffer then takes
    // the text and its terminator.
    int length = std::vsnprintf(nullptr, 0, format, counting);
    va_end(counting);
    if (length < 0) {
        Empty();
        return;
    }
    char* text = Allocate(static_cast<size_t>(length));
    std::vsnprintf(text, static_cast<size_t>(length) + 1, format, args);
    std::free(text_);
    text_ = text;
}

int AnsiString::Find(char c, int start) const {
    size_t length = Length();
    if (start < 0 || static_cast<size_t>(start) >= length) return -1;
    for (size_t i = static_cast<size_t>(start); i < length; ++i) {
        // A lead byte with a following byte is skipped as a pair, so a trail byte is never
        // compared; a lone lead byte at the end is compared as a single byte.
        if (IsDBCSLeadByte(static_cast<BYTE>(text_[i])) && text_[i + 1] != '\0') {
            ++i;
            continue;
        }
        if (text_[i] == c) return static_cast<int>(i);
    }
    return -1;
}

int AnsiString::ReverseFind(char c) const {
    if (!text_) return -1;
    int found = -1;
    // The scan runs forward, since only from the start can lead and trail bytes be told apart, and
    // it keeps the last match: "a.b.c" gives 3.
    for (size_t i = 0; text_[i] != '\0'; ++i) {
        if (IsDBCSLeadByte(static_cast<BYTE>(text_[i])) && text_[i + 1] != '\0') {
            ++i;
            continue;
        }
        if (text_[i] == c) found = static_cast<int>(i);
    }
    return found;
}

AnsiString AnsiString::Left(size_t count) const {
    size_t length = Length();
    return AnsiString(c_str(), count < length ? count : length);
}
AnsiString AnsiString::Mid(size_t start) const {
    size_t length = Length();
    if (start >= length) return AnsiString();
    return AnsiString(text_ + start, length - start);
}
AnsiString AnsiString::Mid(size_t start, size_t count) const {
    size_t length = Length();
    if (start >= length) return AnsiString();
    size_t rest = length - start;
    // "abcdef".Mid(4, 5) clamps to the 2 bytes left and gives "ef".
    return AnsiString(text_ + start, count < rest ? count : rest);
}

bool AnsiString::operator==(const AnsiString& other) const { return std::strcmp(c_str(), other.c_str()) == 0; }
// A null pointer compares equal to an empty string.
bool AnsiString::operator==(const char* text) const { return std::strcmp(c_str(), text ? text : "") == 0; }

AnsiString operator+(const AnsiString& left, const AnsiString& right) {
    AnsiString joined(left);
    joined += right;
    return joined;
}
AnsiString operator+(const AnsiString& left, const char* right) {
    AnsiString joined(left);
    joined += right;
    return joined;
}
AnsiString operator+(const char* left, const AnsiString& right) {
    AnsiString joined(left);
    joined += right;
    return joined;
}
