#pragma once
// What the accessory window shows. Any other value shows nothing.
#include <cstdint>

using AccessoryMode = int32_t;

inline constexpr AccessoryMode kAnalogClock = 0;
inline constexpr AccessoryMode kDigitalClock = 1;
inline constexpr AccessoryMode kYearCalendar = 2;
inline constexpr AccessoryMode kCalculator = 3;
inline constexpr AccessoryMode kPhotoStand = 4;
