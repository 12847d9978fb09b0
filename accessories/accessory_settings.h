#pragma once
// The accessory keys of section "Acc" of the user's settings file.
#include <windows.h>

#include <cstdint>

#include "platform/ansi_string.h"

class ToolHost;

inline constexpr int32_t kAccessorySection = 1;

inline constexpr char kKeyWndPosX[] = "WndPosX";
inline constexpr char kKeyWndPosY[] = "WndPosY";
inline constexpr char kKeyIsWindow[] = "IsWindow";
inline constexpr char kKeyActiveAcc[] = "ActiveAcc";
inline constexpr char kKeyActiveAccOnWnd[] = "ActiveAccOnWnd";
inline constexpr char kKeyCalcColor[] = "CalcColor";
inline constexpr char kKeyPhotoImage[] = "PhotoImage";

// Leading decimal digits with an optional sign, as the settings store them.
// Text that is no number, or a number outside the 32-bit range, gives 0.
int32_t ParseSettingNumber(const char* text);

AnsiString ReadAccessoryText(const ToolHost& host, const char* key);
int32_t ReadAccessoryNumber(const ToolHost& host, const char* key);
void WriteAccessoryText(const ToolHost& host, const char* key, const char* value);
void WriteAccessoryNumber(const ToolHost& host, const char* key, int64_t value);
