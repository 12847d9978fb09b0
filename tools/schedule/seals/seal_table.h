#pragma once
// The schedule book's seals: small pictures a user sticks on an event. A
// seal's number is the resource id of its 16 x 16 bitmap in the schedule's
// library (the search window loads that picture by the number the picker
// returns); its 32 x 32 picture for the picker has the id number +
// kSealLargePictureOffset. Platform-free; names are UTF-8.
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

inline constexpr int kSealPictureSize = 16;
inline constexpr int kSealLargePictureSize = 32;
inline constexpr uint16_t kSealLargePictureOffset = 1000;

struct SealInfo {
    uint16_t number;        // also the 16 x 16 bitmap's resource id
    uint16_t largePicture;  // the 32 x 32 bitmap's resource id
    const char8_t* name;    // as the picker and CATEGORIES show it

    std::string Name() const { return reinterpret_cast<const char*>(name); }
};

// Every seal, in the picker's order.
std::span<const SealInfo> Seals();

// The seal of a number, or null.
const SealInfo* FindSeal(int64_t number);
// The seal of a name (exact, UTF-8), or null.
const SealInfo* FindSealByName(std::string_view name);
