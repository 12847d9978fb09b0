#include "userdata/user_name_rules.h"

#include <windows.h>

#include <cctype>
#include <cstring>

namespace {

constexpr UINT kShiftJis = 932;

bool IsForbiddenSingleByte(unsigned char c) {
    return c < 0x20 || c == 0x7F || std::strchr("\\/:*?\"<>|[]", c) != nullptr;
}

// Second bytes of Shift-JIS double-byte characters.
bool IsTrailByte(unsigned char c) {
    return (c >= 0x40 && c <= 0x7E) || (c >= 0x80 && c <= 0xFC);
}

bool EqualsIgnoringCase(const char* text, size_t length, const char* word) {
    if (std::strlen(word) != length) return false;
    for (size_t i = 0; i < length; ++i) {
        if (std::toupper(static_cast<unsigned char>(text[i])) != word[i]) return false;
    }
    return true;
}

// Windows opens a device for these names whatever extension follows them,
// and it ignores spaces between the name and the extension.
bool IsDeviceName(const char* name) {
    size_t stem = std::strcspn(name, ".");
    while (stem > 0 && name[stem - 1] == ' ') --stem;
    static const char* const kDevices[] = {"CON", "PRN", "AUX", "NUL"};
    for (const char* device : kDevices) {
        if (EqualsIgnoringCase(name, stem, device)) return true;
    }
    if (stem == 4 && name[3] >= '1' && name[3] <= '9') {
        return EqualsIgnoringCase(name, 3, "COM") || EqualsIgnoringCase(name, 3, "LPT");
    }
    return false;
}

}  // namespace

bool IsUsableUserName(const char* name) {
    if (name == nullptr || name[0] == '\0') return false;

    int characters = 0;
    const char* last = name;  // start of the last character
    for (const char* p = name; *p != '\0'; ++characters) {
        last = p;
        auto c = static_cast<unsigned char>(*p);
        if (IsDBCSLeadByteEx(kShiftJis, c)) {
            if (!IsTrailByte(static_cast<unsigned char>(p[1]))) return false;
            p += 2;
        } else {
            if (IsForbiddenSingleByte(c)) return false;
            p += 1;
        }
    }
    if (characters > kMaxUserNameCharacters) return false;
    // A trailing dot or space is dropped from folder names, so the folder
    // would not carry the name; "." and ".." end in a dot as well.
    if (*last == '.' || *last == ' ') return false;
    // The profile functions drop leading spaces of a section name, so " a"
    // would share the section of "a" while owning a different folder.
    if (name[0] == ' ') return false;
    return !IsDeviceName(name);
}
