/*
 * Holds the seals as one constant array in the picker's order and finds them by number or by name
 * with a linear scan. The array has static storage, so every pointer handed out stays valid for
 * the whole program.
 */
#include "schedule/seals/seal_table.h"

#include <array>

namespace {

// The large picture's id is derived from the number: seal 1001 gets 1001 + 1000 = 2001, inside the
// range seal_ids.h gives the 32 x 32 pictures.
constexpr SealInfo Seal(uint16_t number, const char8_t* name) {
    return SealInfo{number, static_cast<uint16_t>(number + kSealLargePictureOffset), name};
}

// seals.rc holds a 16 x 16 and a 32 x 32 picture for each of these ids.
constexpr std::array kSeals = {
    Seal(1001, u8"誕生日"),   Seal(1002, u8"会議"),     Seal(1003, u8"旅行"),   Seal(1004, u8"病院"),
    Seal(1005, u8"記念日"),   Seal(1006, u8"締切"),     Seal(1007, u8"支払い"), Seal(1008, u8"給料日"),
    Seal(1009, u8"飲み会"),   Seal(1010, u8"出張"),     Seal(1011, u8"休み"),   Seal(1012, u8"買い物"),
    Seal(1013, u8"ゴミ出し"), Seal(1014, u8"習い事"),   Seal(1015, u8"歯医者"), Seal(1016, u8"美容院"),
    Seal(1017, u8"運動"),     Seal(1018, u8"学校"),     Seal(1019, u8"試験"),   Seal(1020, u8"約束"),
    Seal(1021, u8"電話"),     Seal(1022, u8"重要"),     Seal(1023, u8"家族"),   Seal(1024, u8"引越し"),
    Seal(1025, u8"映画"),     Seal(1026, u8"食事"),     Seal(1027, u8"プレゼント"), Seal(1028, u8"ドライブ"),
    Seal(1029, u8"ペット"),   Seal(1030, u8"メモ"),
};

}  // namespace

// The span views the static array itself.
std::span<const SealInfo> Seals() { return kSeals; }

// The parameter is int64_t so a parsed property value outside the uint16_t range compares without
// narrowing and matches no seal.
const SealInfo* FindSeal(int64_t number) {
    for (const SealInfo& seal : kSeals)
        if (seal.number == number) return &seal;
    return nullptr;
}

const SealInfo* FindSealByName(std::string_view name) {
    for (const SealInfo& seal : kSeals)
        if (name == reinterpret_cast<const char*>(seal.name)) return &seal;
    return nullptr;
}
