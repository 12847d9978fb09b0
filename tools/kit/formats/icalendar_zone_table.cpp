// The built-in table of zones and their current rules.
#include "kit/formats/icalendar_zone_table.h"

#include <string>

#include "kit/formats/content_line.h"

namespace {

// Month 0 in both rules makes RuleTimeZone::HasDaylightTime false for entries built by Fixed.
constexpr ZoneTransitionRule kNone{};

// Fixed offset, no summer time.
constexpr ZoneTableEntry Fixed(const char* id, const char* windowsId, const char* display, int minutes,
                               const char* older = "") {
    // Standard and daylight minutes are equal, so even a lookup of DaylightOffset returns the
    // fixed offset.
    return ZoneTableEntry{id, windowsId, display, older, minutes, minutes, kNone, kNone};
}

// European Union: the last Sunday of March to the last Sunday of October,
// both at 01:00 UTC.
constexpr ZoneTableEntry Europe(const char* id, const char* windowsId, const char* display, int minutes,
                                const char* older = "") {
    // The change times are on the clock before each change, so they depend on the offset. For
    // minutes 60 (Berlin), the start is 3600 + 3600 = 7200, 02:00 standard time = 01:00 UTC. The
    // end is 3600 + 120 × 60 = 10800, 03:00 summer time = 01:00 UTC. For minutes 0 (London), they
    // are 3600 and 7200.
    return ZoneTableEntry{id,      windowsId,    display,
                          older,   minutes,      minutes + 60,
                          {3, 5, 0, 3600 + minutes * 60},
                          {10, 5, 0, 3600 + (minutes + 60) * 60}};
}

// United States and Canada: the second Sunday of March to the first Sunday
// of November, both at 02:00 on the clock.
constexpr ZoneTableEntry NorthAmerica(const char* id, const char* windowsId, const char* display, int minutes,
                                      const char* older = "") {
    // {3, 2, 0, 7200} is the second Sunday of March at 02:00 on standard time. {11, 1, 0, 7200} is
    // the first Sunday of November at 02:00 on summer time. Unlike Europe, the same local times
    // hold whatever the offset.
    return ZoneTableEntry{id, windowsId, display, older, minutes, minutes + 60, {3, 2, 0, 7200}, {11, 1, 0, 7200}};
}

// South-eastern Australia: the first Sunday of October (02:00) to the first
// Sunday of April (03:00).
constexpr ZoneTableEntry Australia(const char* id, const char* windowsId, const char* display, int minutes,
                                   const char* older = "") {
    // Summer time begins in October and ends in April, so within a year daylightBegins comes after
    // daylightEnds. RuleTimeZone::UtcOffsetAt then treats daylight as the time outside that gap.
    // 10800 is 03:00 on the summer clock.
    return ZoneTableEntry{id, windowsId, display, older, minutes, minutes + 60, {10, 1, 0, 7200}, {4, 1, 0, 10800}};
}

// New Zealand: the last Sunday of September (02:00) to the first Sunday of
// April (03:00).
constexpr ZoneTableEntry NewZealand(const char* id, const char* windowsId, const char* display, int minutes) {
    // Week 5 in the start rule means the last Sunday of September. There is no older name, so
    // olderDisplayName is empty.
    return ZoneTableEntry{id, windowsId, display, "", minutes, minutes + 60, {9, 5, 0, 7200}, {4, 1, 0, 10800}};
}

// Offsets are minutes east of UTC: -300 for New York is UTC-5, and 345 for Kathmandu is UTC+5:45.
// Searches return the first match in this order. An entry with an empty Windows name or display
// name, like Asia/Hong_Kong, is found only by its id or an alias such as Hongkong.
constexpr ZoneTableEntry kZones[] = {
    Fixed("UTC", "UTC", "Coordinated Universal Time", 0),
    Fixed("Asia/Tokyo", "Tokyo Standard Time", "Osaka, Sapporo, Tokyo", 540),
    Fixed("Asia/Seoul", "Korea Standard Time", "Seoul", 540),
    Fixed("Asia/Shanghai", "China Standard Time", "Beijing, Chongqing, Hong Kong, Urumqi", 480),
    Fixed("Asia/Hong_Kong", "", "", 480),
    Fixed("Asia/Taipei", "Taipei Standard Time", "Taipei", 480),
    Fixed("Asia/Singapore", "Singapore Standard Time", "Kuala Lumpur, Singapore", 480),
    Fixed("Asia/Kuala_Lumpur", "", "", 480),
    Fixed("Asia/Manila", "", "", 480),
    Fixed("Australia/Perth", "W. Australia Standard Time", "Perth", 480),
    Fixed("Asia/Bangkok", "SE Asia Standard Time", "Bangkok, Hanoi, Jakarta", 420),
    Fixed("Asia/Jakarta", "", "", 420),
    Fixed("Asia/Ho_Chi_Minh", "", "", 420),
    Fixed("Asia/Yangon", "Myanmar Standard Time", "Yangon (Rangoon)", 390),
    Fixed("Asia/Dhaka", "Bangladesh Standard Time", "Dhaka", 360),
    Fixed("Asia/Kathmandu", "Nepal Standard Time", "Kathmandu", 345),
    Fixed("Asia/Kolkata", "India Standard Time", "Chennai, Kolkata, Mumbai, New Delhi", 330),
    Fixed("Asia/Karachi", "Pakistan Standard Time", "Islamabad, Karachi", 300),
    Fixed("Asia/Dubai", "Arabian Standard Time", "Abu Dhabi, Muscat", 240),
    Fixed("Asia/Riyadh", "Arab Standard Time", "Kuwait, Riyadh", 180),
    Fixed("Europe/Moscow", "Russian Standard Time", "Moscow, St. Petersburg", 180,
          "Moscow, St. Petersburg, Volgograd"),
    Fixed("Europe/Istanbul", "Turkey Standard Time", "Istanbul", 180),
    Fixed("Africa/Nairobi", "E. Africa Standard Time", "Nairobi", 180),
    Fixed("Africa/Johannesburg", "South Africa Standard Time", "Harare, Pretoria", 120),
    Fixed("Africa/Lagos", "W. Central Africa Standard Time", "West Central Africa", 60),
    Fixed("Atlantic/Reykjavik", "Greenwich Standard Time", "Monrovia, Reykjavik", 0),
    Europe("Europe/London", "GMT Standard Time", "Dublin, Edinburgh, Lisbon, London", 0,
           "Greenwich Mean Time : Dublin, Edinburgh, Lisbon, London"),
    Europe("Europe/Dublin", "", "", 0),
    Europe("Europe/Lisbon", "", "", 0),
    Europe("Europe/Berlin", "W. Europe Standard Time", "Amsterdam, Berlin, Bern, Rome, Stockholm, Vienna", 60),
    Europe("Europe/Vienna", "", "", 60),
    Europe("Europe/Zurich", "", "", 60),
    Europe("Europe/Rome", "", "", 60),
    Europe("Europe/Amsterdam", "", "", 60),
    Europe("Europe/Stockholm", "", "", 60),
    Europe("Europe/Oslo", "", "", 60),
    Europe("Europe/Paris", "Romance Standard Time", "Brussels, Copenhagen, Madrid, Paris", 60),
    Europe("Europe/Brussels", "", "", 60),
    Europe("Europe/Madrid", "", "", 60),
    Europe("Europe/Copenhagen", "", "", 60),
    Europe("Europe/Budapest", "Central Europe Standard Time", "Belgrade, Bratislava, Budapest, Ljubljana, Prague",
           60),
    Europe("Europe/Prague", "", "", 60),
    Europe("Europe/Warsaw", "Central European Standard Time", "Sarajevo, Skopje, Warsaw, Zagreb", 60),
    Europe("Europe/Bucharest", "GTB Standard Time", "Athens, Bucharest", 120, "Athens, Bucharest, Istanbul"),
    Europe("Europe/Athens", "", "", 120),
    Europe("Europe/Helsinki", "FLE Standard Time", "Helsinki, Kyiv, Riga, Sofia, Tallinn, Vilnius", 120,
           "Helsinki, Kiev, Riga, Sofia, Tallinn, Vilnius"),
    Europe("Europe/Kyiv", "", "", 120),
    NorthAmerica("America/New_York", "Eastern Standard Time", "Eastern Time (US & Canada)", -300),
    NorthAmerica("America/Toronto", "", "", -300),
    NorthAmerica("America/Detroit", "", "", -300),
    NorthAmerica("America/Chicago", "Central Standard Time", "Central Time (US & Canada)", -360),
    NorthAmerica("America/Denver", "Mountain Standard Time", "Mountain Time (US & Canada)", -420),
    NorthAmerica("America/Edmonton", "", "", -420),
    Fixed("America/Phoenix", "US Mountain Standard Time", "Arizona", -420),
    NorthAmerica("America/Los_Angeles", "Pacific Standard Time", "Pacific Time (US & Canada)", -480),
    NorthAmerica("America/Vancouver", "", "", -480),
    NorthAmerica("America/Anchorage", "Alaskan Standard Time", "Alaska", -540),
    NorthAmerica("America/Halifax", "Atlantic Standard Time", "Atlantic Time (Canada)", -240),
    Fixed("Pacific/Honolulu", "Hawaiian Standard Time", "Hawaii", -600),
    Fixed("America/Sao_Paulo", "E. South America Standard Time", "Brasilia", -180),
    Fixed("America/Argentina/Buenos_Aires", "Argentina Standard Time", "City of Buenos Aires", -180),
    Fixed("America/Bogota", "SA Pacific Standard Time", "Bogota, Lima, Quito, Rio Branco", -300),
    Fixed("America/Mexico_City", "Central Standard Time (Mexico)", "Guadalajara, Mexico City, Monterrey", -360),
    Australia("Australia/Sydney", "AUS Eastern Standard Time", "Canberra, Melbourne, Sydney", 600),
    Australia("Australia/Melbourne", "", "", 600),
    Australia("Australia/Hobart", "Tasmania Standard Time", "Hobart", 600),
    Fixed("Australia/Brisbane", "E. Australia Standard Time", "Brisbane", 600),
    Australia("Australia/Adelaide", "Cen. Australia Standard Time", "Adelaide", 570),
    Fixed("Australia/Darwin", "AUS Central Standard Time", "Darwin", 570),
    Fixed("Pacific/Guam", "West Pacific Standard Time", "Guam, Port Moresby", 600),
    Fixed("Asia/Vladivostok", "Vladivostok Standard Time", "Vladivostok", 600),
    NewZealand("Pacific/Auckland", "New Zealand Standard Time", "Auckland, Wellington", 720),
};

// Other names of the zones above.
constexpr struct {
    // Each id here names an entry of kZones, so FindById follows an alias just one level deep.
    const char* alias;
    const char* id;
} kAliases[] = {
    {"Etc/UTC", "UTC"},          {"Etc/GMT", "UTC"},
    {"GMT", "UTC"},              {"Universal", "UTC"},
    {"Zulu", "UTC"},             {"Japan", "Asia/Tokyo"},
    {"ROK", "Asia/Seoul"},       {"PRC", "Asia/Shanghai"},
    {"Asia/Chongqing", "Asia/Shanghai"}, {"Hongkong", "Asia/Hong_Kong"},
    {"Singapore", "Asia/Singapore"},     {"Asia/Calcutta", "Asia/Kolkata"},
    {"Asia/Saigon", "Asia/Ho_Chi_Minh"}, {"Asia/Rangoon", "Asia/Yangon"},
    {"Asia/Katmandu", "Asia/Kathmandu"}, {"Europe/Kiev", "Europe/Kyiv"},
    {"GB", "Europe/London"},     {"Eire", "Europe/Dublin"},
    {"US/Eastern", "America/New_York"},  {"US/Central", "America/Chicago"},
    {"US/Mountain", "America/Denver"},   {"US/Arizona", "America/Phoenix"},
    {"US/Pacific", "America/Los_Angeles"}, {"US/Alaska", "America/Anchorage"},
    {"US/Hawaii", "Pacific/Honolulu"},   {"Canada/Eastern", "America/Toronto"},
    {"Canada/Pacific", "America/Vancouver"}, {"Australia/ACT", "Australia/Sydney"},
    {"Australia/NSW", "Australia/Sydney"},   {"Australia/Canberra", "Australia/Sydney"},
    {"Australia/Victoria", "Australia/Melbourne"}, {"Australia/Queensland", "Australia/Brisbane"},
    {"NZ", "Pacific/Auckland"},  {"Brazil/East", "America/Sao_Paulo"},
};

// Only spaces and tabs are removed, from both ends.
std::string_view Trim(std::string_view text) {
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.remove_suffix(1);
    return text;
}

// Ids are checked before aliases, both ignoring ASCII case. The result is nullptr when neither
// matches.
const ZoneTableEntry* FindById(std::string_view id) {
    for (const ZoneTableEntry& entry : kZones)
        if (EqualsIgnoringAsciiCase(entry.id, id)) return &entry;
    for (const auto& alias : kAliases)
        if (EqualsIgnoringAsciiCase(alias.alias, id)) return FindById(alias.id);
    return nullptr;
}

// "(UTC+09:00) Osaka, Sapporo, Tokyo": the offset in the parentheses and the
// text after them. False when the name has no such prefix.
bool SplitDisplayName(std::string_view name, int* offsetMinutes, std::string_view* rest) {
    name = Trim(name);
    // The size check of at least 5 guarantees there are three label characters after '('.
    if (name.size() < 5 || name[0] != '(') return false;
    std::string_view label = name.substr(1, 3);
    if (!EqualsIgnoringAsciiCase(label, "UTC") && !EqualsIgnoringAsciiCase(label, "GMT")) return false;
    size_t close = name.find(')');
    if (close == std::string_view::npos) return false;
    // This is the text between the label and the first ')'. It is empty in "(UTC) Coordinated
    // Universal Time", which gives offset 0.
    std::string_view offset = name.substr(4, close - 4);
    *offsetMinutes = 0;
    if (!offset.empty()) {
        // "+09:00" or "-05:00"
        if (offset.size() != 6 || (offset[0] != '+' && offset[0] != '-') || offset[3] != ':') return false;
        int digits[4];
        const size_t at[4] = {1, 2, 4, 5};
        for (int i = 0; i < 4; ++i) {
            char c = offset[at[i]];
            if (c < '0' || c > '9') return false;
            digits[i] = c - '0';
        }
        // "+09:00" gives digits 0, 9, 0, 0, so (0 × 10 + 9) × 60 + 0 × 10 + 0 = 540. A leading '-'
        // negates it.
        int minutes = (digits[0] * 10 + digits[1]) * 60 + digits[2] * 10 + digits[3];
        *offsetMinutes = offset[0] == '-' ? -minutes : minutes;
    }
    *rest = Trim(name.substr(close + 1));
    return true;
}

}  // namespace

// The number of kZones entries. Valid ZoneTableAt indexes are 0 up to one less than this.
size_t ZoneTableSize() { return sizeof kZones / sizeof kZones[0]; }

// index must be below ZoneTableSize(). No bounds check is made.
const ZoneTableEntry& ZoneTableAt(size_t index) { return kZones[index]; }

// Lookup runs in this order: id or alias, Windows name, "(UTC±hh:mm) display" text, then the id
// after each '/'. The name is trimmed first, and an empty name finds nothing.
const ZoneTableEntry* FindZoneTableEntry(std::string_view name) {
    name = Trim(name);
    if (name.empty()) return nullptr;
    if (const ZoneTableEntry* entry = FindById(name)) return entry;
    for (const ZoneTableEntry& entry : kZones)
        if (*entry.windowsId && EqualsIgnoringAsciiCase(entry.windowsId, name)) return &entry;
    int offsetMinutes = 0;
    std::string_view rest;
    if (SplitDisplayName(name, &offsetMinutes, &rest)) {
        for (const ZoneTableEntry& entry : kZones) {
            // Display text is compared only among entries whose standard offset equals the prefix,
            // against both the current and the older display name. For example, "(UTC+02:00)
            // Helsinki, Kiev, Riga, Sofia, Tallinn, Vilnius" finds Europe/Helsinki through its
            // older name.
            if (entry.standardMinutes != offsetMinutes) continue;
            if ((*entry.displayName && EqualsIgnoringAsciiCase(entry.displayName, rest)) ||
                (*entry.olderDisplayName && EqualsIgnoringAsciiCase(entry.olderDisplayName, rest)))
                return &entry;
        }
        // A name with a display prefix that matches no entry is not tried as a path.
        return nullptr;
    }
    // A writer's prefix before "Area/City": try what follows each "/".
    for (size_t slash = name.find('/'); slash != std::string_view::npos; slash = name.find('/', slash + 1))
        if (const ZoneTableEntry* entry = FindById(name.substr(slash + 1))) return entry;
    return nullptr;
}

std::unique_ptr<RuleTimeZone> MakeTableZone(const ZoneTableEntry& entry) {
    // Table minutes become seconds. Fixed entries carry month-0 rules, so the zone keeps its
    // standard offset all year.
    return std::make_unique<RuleTimeZone>(entry.id, entry.standardMinutes * 60, entry.daylightMinutes * 60,
                                          entry.daylightStart, entry.standardStart);
}

std::unique_ptr<TimeZoneRules> FindBuiltInZone(std::string_view name) {
    if (const ZoneTableEntry* entry = FindZoneTableEntry(name)) return MakeTableZone(*entry);
    int offsetMinutes = 0;
    std::string_view rest;
    // A display name whose text matches no entry still yields a zone of the offset in its prefix,
    // named by the whole trimmed name. For example, "(UTC+05:30) Somewhere" gives 19800 seconds.
    if (SplitDisplayName(name, &offsetMinutes, &rest))
        return std::make_unique<FixedOffsetZone>(std::string(Trim(name)), offsetMinutes * 60);
    return nullptr;
}
