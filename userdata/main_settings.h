#pragma once
// The launcher's values from section "Main".
#include <cstdint>

class SettingsStore;

inline constexpr int kToolSlots = 5;
inline constexpr int kLauncherSlots = 6;
inline constexpr int32_t kEmptySlot = -1;

struct MainSettings {
    int32_t toolIds[kToolSlots] = {kEmptySlot, kEmptySlot, kEmptySlot, kEmptySlot, kEmptySlot};
    int32_t skin = 0;
    bool powerOff = false;    // "FixedWindow"
    bool closeQuits = false;  // "CloseBtnEnd"
    bool noTray = false;      // "SysTrayOut"
};

// Fills every field; missing values give the defaults. Cannot fail.
void ReadMainSettings(const SettingsStore& store, MainSettings* settings);

// The decimal number at the start of the text (optional sign, then digits);
// text that does not start with a number gives 0.
int32_t LeadingNumber(const char* text);
