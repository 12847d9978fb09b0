#pragma once
// The launcher's values from section "Main".
#include <cstdint>

class SettingsStore;

inline constexpr int kToolSlots = 5;
inline constexpr int kLauncherSlots = 6;
inline constexpr int32_t kEmptySlot = -1;

// The tools a new user starts with on buttons 1 to 5: the schedule book,
// the address book, the pocket-money book, the to-do list and the free memo.
inline constexpr int32_t kNewUserToolIds[kToolSlots] = {17, 18, 19, 22, 23};

struct MainSettings {
    int32_t toolIds[kToolSlots] = {kEmptySlot, kEmptySlot, kEmptySlot, kEmptySlot, kEmptySlot};
    int32_t skin = 0;
    bool powerOff = false;    // "FixedWindow"
    bool closeQuits = false;  // "CloseBtnEnd"
    bool noTray = false;      // "SysTrayOut"
};

// Fills every field; missing values give the defaults. Cannot fail.
void ReadMainSettings(const SettingsStore& store, MainSettings* settings);

// At registration: "Plugin01" to "Plugin05" of a new user's settings get
// kNewUserToolIds. A key the file holds already (a folder left from an
// earlier account) keeps its value.
void WriteNewUserToolSlots(const SettingsStore& store);

// The decimal number at the start of the text (optional sign, then digits);
// text that does not start with a number gives 0.
int32_t LeadingNumber(const char* text);
