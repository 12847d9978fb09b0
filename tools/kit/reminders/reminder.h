#pragma once
// A reminder as a tool hands it to the kit's scheduler. Platform-free.
#include <cstdint>
#include <string>

struct Reminder {
    // Stable across runs and edits: the item's UID, its occurrence and its
    // alarm ("uid/20261224T190000/0").
    std::string key;
    int64_t dueUtc = 0;    // seconds since 1970 UTC
    std::string timeText;  // UTF-8: when the item is ("12/24(木) 19:00")
    std::string title;     // UTF-8
    std::string toolName;  // UTF-8: the tool's display name
};
