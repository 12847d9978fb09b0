/*
 * Reads the launcher's values from section "Main" through a SettingsStore and seeds a new user's
 * tool slots. LeadingNumber parses stored text leniently, stopping at the first non-digit and
 * clamping values outside the 32-bit range.
 */
#include "userdata/main_settings.h"

#include <cstdint>
#include <cstdio>

#include "userdata/settings_store.h"

int32_t LeadingNumber(const char* text) {
    const char* p = text;
    while (*p == ' ' || *p == '\t') ++p;
    bool negative = false;
    // A sign with no digits after it gives 0 through the check below.
    if (*p == '+' || *p == '-') negative = *p++ == '-';
    int64_t value = 0;
    bool any = false;
    while (*p >= '0' && *p <= '9') {
        any = true;
        // Saturate far outside the 32-bit range instead of overflowing.
        if (value < (int64_t{1} << 40)) value = value * 10 + (*p - '0');
        ++p;
    }
    if (!any) return 0;
    if (negative) value = -value;
    if (value > INT32_MAX) return INT32_MAX;
    if (value < INT32_MIN) return INT32_MIN;
    return static_cast<int32_t>(value);
}

namespace {
int32_t ReadNumber(const SettingsStore& store, const char* key, int32_t whenEmpty) {
    char value[kSettingsValueBuffer] = "";
    store.Read(kSectionMain, key, value);
    // A missing or empty value gives the key's default, but present text that is not a number
    // gives 0: "abc" under "WallPaper" gives 0, under "Plugin01" also 0, not kEmptySlot.
    if (value[0] == '\0') return whenEmpty;
    return LeadingNumber(value);
}
}  // namespace

void ReadMainSettings(const SettingsStore& store, MainSettings* settings) {
    for (int slot = 1; slot <= kToolSlots; ++slot) {
        // The '?' becomes the slot's digit, so slot 3 reads "Plugin03"; this holds for slots 1 to
        // 9 only.
        char key[] = "Plugin0?";
        key[7] = static_cast<char>('0' + slot);
        settings->toolIds[slot - 1] = ReadNumber(store, key, kEmptySlot);
    }
    settings->skin = ReadNumber(store, "WallPaper", 0);
    settings->powerOff = ReadNumber(store, "FixedWindow", 0) != 0;
    settings->closeQuits = ReadNumber(store, "CloseBtnEnd", 0) != 0;
    settings->noTray = ReadNumber(store, "SysTrayOut", 0) != 0;
}

void WriteNewUserToolSlots(const SettingsStore& store) {
    for (int slot = 1; slot <= kToolSlots; ++slot) {
        char key[] = "Plugin0?";
        key[7] = static_cast<char>('0' + slot);
        // Has counts a key with an empty value as present, so such a key is kept as well.
        if (store.Has(kSectionMain, key)) continue;
        char value[16];
        std::snprintf(value, sizeof value, "%d", static_cast<int>(kNewUserToolIds[slot - 1]));
        store.Write(kSectionMain, key, value);
    }
}
