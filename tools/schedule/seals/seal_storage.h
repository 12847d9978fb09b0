#pragma once
// How an event carries its seal: X-ALMANOOK-SEAL with the seal's number,
// and the seal's name among its CATEGORIES so that other calendar programs
// show it as a category. An event another program wrote (or one whose
// X-ALMANOOK-SEAL was lost) that has a seal's name among its categories
// carries that seal. Platform-free.
#include <optional>

#include "kit/formats/icalendar_item.h"
#include "schedule/seals/seal_table.h"

inline constexpr char kSealProperty[] = "X-ALMANOOK-SEAL";

// The event's seal, or null: X-ALMANOOK-SEAL when it names a known seal,
// else the first category that is a seal's name.
const SealInfo* SealOf(const IcalItem& item);

// Sets the event's seal (null removes it): X-ALMANOOK-SEAL, and CATEGORIES
// without the previous seal's name and with the new one's (once). Other
// categories stay as they are.
void SetSeal(IcalItemEditor& item, const SealInfo* seal);
