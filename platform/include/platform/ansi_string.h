#pragma once
// Text in the system's ANSI code page (Shift-JIS here). The object is exactly
// one pointer wide: plug-ins and the libraries read arrays of these in place,
// so the only member is the pointer to the zero-terminated text.
#include <cstdarg>
#include <cstddef>

class AnsiString {
public:
    AnsiString();
    AnsiString(const char* text);
    AnsiString(const char* text, size_t length);
    AnsiString(const AnsiString& other);
    AnsiString(AnsiString&& other) noexcept;
    ~AnsiString();

    AnsiString& operator=(const AnsiString& other);
    AnsiString& operator=(AnsiString&& other) noexcept;
    AnsiString& operator=(const char* text);
    AnsiString& operator+=(const AnsiString& other);
    AnsiString& operator+=(const char* text);
    AnsiString& operator+=(char c);

    const char* c_str() const { return text_ ? text_ : ""; }
    operator const char*() const { return c_str(); }
    size_t Length() const;
    bool IsEmpty() const { return !text_ || text_[0] == '\0'; }

    void Empty();
    void Format(const char* format, ...) __attribute__((format(printf, 2, 3)));
    void FormatV(const char* format, va_list args);

    // Byte positions, or -1. ReverseFind walks the text as Shift-JIS, so the
    // second byte of a double-byte character never matches.
    int Find(char c, int start = 0) const;
    int ReverseFind(char c) const;
    AnsiString Left(size_t count) const;
    AnsiString Mid(size_t start) const;
    AnsiString Mid(size_t start, size_t count) const;

    bool operator==(const AnsiString& other) const;
    bool operator==(const char* text) const;
    bool operator!=(const AnsiString& other) const { return !(*this == other); }
    bool operator!=(const char* text) const { return !(*this == text); }

private:
    void Assign(const char* text, size_t length);
    char* text_;
};

AnsiString operator+(const AnsiString& left, const AnsiString& right);
AnsiString operator+(const AnsiString& left, const char* right);
AnsiString operator+(const char* left, const AnsiString& right);

static_assert(sizeof(AnsiString) == sizeof(void*), "an AnsiString is its text pointer");
