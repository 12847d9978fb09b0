#pragma once
// A text of a tool's data as a field of the window shows it, and the user's
// edits taken back. The data is UTF-8; the window shows code page 932 with
// CR LF line ends, a character the code page lacks (and a NUL, and bytes
// that are no UTF-8) as the stand-in "?". What the user types is merged into
// the data so that every part of the text the user did not touch keeps its
// bytes: the stand-ins stay the characters they stand for, and LF or CR line
// ends stay as they were. A field never edited gives back its data byte for
// byte. Plain C++ without Windows headers.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

class FieldText {
public:
    FieldText();
    explicit FieldText(std::string_view utf8);

    // The data, UTF-8.
    const std::string& Utf8() const { return utf8_; }
    // What the field shows, code page 932 with CR LF line ends.
    const std::string& Shown() const { return shown_; }
    // True when every character shows as itself (no stand-ins).
    bool ShownWhole() const { return standIns_ == 0; }

    // The field's text after the user edited it. The parts before the first
    // and after the last changed character keep their bytes; what lies
    // between is taken from the field (line breaks written as the text's
    // own line end). Returns whether the data changed.
    bool Edit(std::string_view shownNow);

private:
    struct Unit {
        uint32_t utf8Begin;
        uint32_t shownBegin;
        bool standIn;
    };
    void Build();
    size_t Utf8End(size_t unit) const;
    size_t ShownEnd(size_t unit) const;
    // Appends the units of newly typed text to the data, the shown text and
    // `units`.
    void AppendTyped(std::string_view typed, std::string& utf8, std::vector<Unit>& units, uint32_t shownBegin) const;

    std::string utf8_;
    std::string shown_;
    std::vector<Unit> units_;
    size_t standIns_ = 0;
    std::string lineEnd_ = "\r\n";
};

// The line end a text uses first: "\r\n", "\n" or "\r"; "\r\n" when it has
// none.
std::string FirstLineEnd(std::string_view text);
