// Reading and writing repeat rules.
#include "kit/formats/icalendar_rrule.h"

#include "kit/formats/content_line.h"
#include "kit/formats/format_error.h"

namespace {

constexpr std::string_view kWeekdayCodes[] = {"SU", "MO", "TU", "WE", "TH", "FR", "SA"};

bool ParseWeekdayCode(std::string_view text, int* weekday) {
    for (int i = 0; i < 7; ++i) {
        if (EqualsIgnoringAsciiCase(text, kWeekdayCodes[i])) {
            *weekday = i;
            return true;
        }
    }
    return false;
}

// A signed whole number within [low, high]; with allowZero false, 0 is refused.
bool ParseNumber(std::string_view text, int low, int high, int* out) {
    // An optional leading sign is read first: "-" makes the result negative, and "+" is accepted
    // and ignored, so "+2" reads as 2.
    size_t at = 0;
    bool negative = false;
    if (at < text.size() && (text[at] == '+' || text[at] == '-')) negative = text[at++] == '-';
    // Text with no digits after the sign, or more than nine digits, is refused, so the value stays
    // below 1,000,000,000 and the loop cannot overflow an int.
    if (at >= text.size() || text.size() - at > 9) return false;
    int value = 0;
    for (; at < text.size(); ++at) {
        if (text[at] < '0' || text[at] > '9') return false;
        value = value * 10 + (text[at] - '0');
    }
    if (negative) value = -value;
    // The range is checked after the sign is applied, so "-5" fails when low is 1.
    if (value < low || value > high) return false;
    *out = value;
    return true;
}

// Reads comma-separated items, each of which must be a nonzero number within the limit. Negative
// items count from the end and are allowed only when asked for. At the first bad item it returns
// false, and *out keeps the items read before it.
bool ParseNumberList(std::string_view text, int limit, bool allowNegative, std::vector<int>* out) {
    out->clear();
    for (const std::string& item : SplitEscaped(text, ',')) {
        int value = 0;
        // The range is [-limit, limit] or [1, limit], and zero lies inside the first, so zero is
        // refused on its own. Example: with limit 31 and negatives, "-1,15" gives {-1, 15}, while
        // "0" or "32" fails.
        if (!ParseNumber(item, allowNegative ? -limit : 1, limit, &value) || value == 0) return false;
        out->push_back(value);
    }
    return true;
}

bool ParseByDay(std::string_view text, std::vector<RecurrenceWeekday>* out) {
    out->clear();
    for (const std::string& item : SplitEscaped(text, ',')) {
        if (item.size() < 2) return false;
        RecurrenceWeekday day;
        // The last two characters are the weekday code and the rest is the ordinal. "-1FR" gives
        // {-1, 5}, while a bare "FR" leaves the ordinal empty, so it stays 0.
        if (!ParseWeekdayCode(std::string_view(item).substr(item.size() - 2), &day.weekday)) return false;
        std::string_view ordinal = std::string_view(item).substr(0, item.size() - 2);
        if (!ordinal.empty() && (!ParseNumber(ordinal, -53, 53, &day.ordinal) || day.ordinal == 0)) return false;
        out->push_back(day);
    }
    return true;
}

std::string Problem(const char8_t* part, const char8_t* what) { return Utf8Literal(part) + Utf8Literal(what); }

// An empty list writes nothing. Otherwise it writes ";NAME=" and the values joined by commas, with
// negatives keeping their sign, so {-1, 15} gives ";BYMONTHDAY=-1,15".
void AppendList(std::string& out, const char* name, const std::vector<int>& values) {
    if (values.empty()) return;
    out += ';';
    out += name;
    out += '=';
    for (size_t i = 0; i < values.size(); ++i) {
        if (i) out += ',';
        out += std::to_string(values[i]);
    }
}

}  // namespace

// The double remainder maps any int into 0..6 before indexing: -1 gives 6 ("SA") and 8 gives 1
// ("MO").
std::string_view WeekdayCode(int weekday) { return kWeekdayCodes[((weekday % 7) + 7) % 7]; }

// The rule is built in a local and assigned to *out only at the end, so on failure *out is
// untouched and only *problem is set.
bool ParseRecurrenceRule(std::string_view text, RecurrenceRule* out, std::string* problem) {
    RecurrenceRule rule;
    bool hasFrequency = false;
    std::vector<std::string> seen;
    for (const std::string& part : SplitEscaped(text, ';')) {
        // Any empty part is skipped, so ";;" inside the text is accepted too.
        if (part.empty()) continue;  // a stray ";" at the end
        size_t equals = part.find('=');
        if (equals == std::string::npos) {
            *problem = Utf8Literal(u8"「=」のない部分「") + part + Utf8Literal(u8"」があります");
            return false;
        }
        // Names are upper-cased, so "freq" and "FREQ" are the same part; the value keeps its case.
        std::string name = AsciiUpper(std::string_view(part).substr(0, equals));
        std::string_view value = std::string_view(part).substr(equals + 1);
        // Every name is checked against the names before it, whether the name is known or kept as
        // written, so "X-FOO=1;X-FOO=2" is refused as a repeat.
        for (const std::string& earlier : seen) {
            if (earlier == name) {
                *problem = name + Utf8Literal(u8"が2回あります");
                return false;
            }
        }
        seen.push_back(name);
        if (name == "FREQ") {
            static const struct {
                const char* name;
                RecurrenceFrequency frequency;
            } kFrequencies[] = {{"SECONDLY", RecurrenceFrequency::Secondly}, {"MINUTELY", RecurrenceFrequency::Minutely},
                                {"HOURLY", RecurrenceFrequency::Hourly},     {"DAILY", RecurrenceFrequency::Daily},
                                {"WEEKLY", RecurrenceFrequency::Weekly},     {"MONTHLY", RecurrenceFrequency::Monthly},
                                {"YEARLY", RecurrenceFrequency::Yearly}};
            for (const auto& known : kFrequencies) {
                if (EqualsIgnoringAsciiCase(value, known.name)) {
                    rule.frequency = known.frequency;
                    hasFrequency = true;
                }
            }
            // A repeated FREQ was refused earlier, so a false here means the value matched none of
            // the seven names.
            if (!hasFrequency) {
                *problem = Problem(u8"FREQ", u8"の値が正しくありません");
                return false;
            }
        } else if (name == "INTERVAL") {
            if (!ParseNumber(value, 1, 100000, &rule.interval)) {
                *problem = Problem(u8"INTERVAL", u8"は1以上の数でなければなりません");
                return false;
            }
        } else if (name == "COUNT") {
            if (!ParseNumber(value, 1, 999999999, &rule.count)) {
                *problem = Problem(u8"COUNT", u8"は1以上の数でなければなりません");
                return false;
            }
        } else if (name == "UNTIL") {
            IcalDateTime until;
            if (!ParseIcalDateTime(value, "", "", &until)) {
                *problem = Problem(u8"UNTIL", u8"の日付・時刻が正しくありません");
                return false;
            }
            // UNTIL is stored as read, whether date or date-time. Moving it onto the series' wall
            // clock happens during expansion.
            rule.until = until;
        } else if (name == "BYDAY") {
            if (!ParseByDay(value, &rule.byDay)) {
                *problem = Problem(u8"BYDAY", u8"の曜日が正しくありません");
                return false;
            }
        } else if (name == "BYMONTHDAY") {
            if (!ParseNumberList(value, 31, true, &rule.byMonthDay)) {
                *problem = Problem(u8"BYMONTHDAY", u8"は1〜31または-31〜-1でなければなりません");
                return false;
            }
        } else if (name == "BYMONTH") {
            if (!ParseNumberList(value, 12, false, &rule.byMonth)) {
                *problem = Problem(u8"BYMONTH", u8"は1〜12でなければなりません");
                return false;
            }
        } else if (name == "BYSETPOS") {
            if (!ParseNumberList(value, 366, true, &rule.bySetPos)) {
                *problem = Problem(u8"BYSETPOS", u8"は1〜366または-366〜-1でなければなりません");
                return false;
            }
        } else if (name == "WKST") {
            if (!ParseWeekdayCode(value, &rule.weekStart)) {
                *problem = Problem(u8"WKST", u8"の曜日が正しくありません");
                return false;
            }
        } else {
            // An unknown part is kept whole, in its original spelling, and any entry here makes
            // Understood() false.
            rule.otherParts.push_back(part);
        }
    }
    if (!hasFrequency) {
        *problem = Utf8Literal(u8"FREQがありません");
        return false;
    }
    *out = std::move(rule);
    return true;
}

std::string FormatRecurrenceRule(const RecurrenceRule& rule) {
    static const char* const kNames[] = {"SECONDLY", "MINUTELY", "HOURLY", "DAILY", "WEEKLY", "MONTHLY", "YEARLY"};
    std::string out = "FREQ=";
    // kNames follows the enum's order from Secondly to Yearly, so the cast picks the matching
    // name.
    out += kNames[static_cast<int>(rule.frequency)];
    if (rule.until) out += ";UNTIL=" + FormatIcalDateTimeValue(*rule.until);
    // Defaults are left out: a count of 0, an interval of 1 and a WKST of Monday. A parsed
    // "FREQ=DAILY;INTERVAL=1;WKST=MO" therefore writes back as "FREQ=DAILY".
    if (rule.count) out += ";COUNT=" + std::to_string(rule.count);
    if (rule.interval != 1) out += ";INTERVAL=" + std::to_string(rule.interval);
    if (!rule.byDay.empty()) {
        out += ";BYDAY=";
        for (size_t i = 0; i < rule.byDay.size(); ++i) {
            if (i) out += ',';
            // An ordinal of 0 writes only the weekday code, so {0, 0} becomes "SU" and {-1, 5}
            // becomes "-1FR".
            if (rule.byDay[i].ordinal) out += std::to_string(rule.byDay[i].ordinal);
            out += WeekdayCode(rule.byDay[i].weekday);
        }
    }
    AppendList(out, "BYMONTHDAY", rule.byMonthDay);
    AppendList(out, "BYMONTH", rule.byMonth);
    AppendList(out, "BYSETPOS", rule.bySetPos);
    if (rule.weekStart != 1) {
        out += ";WKST=";
        out += WeekdayCode(rule.weekStart);
    }
    for (const std::string& part : rule.otherParts) out += ';' + part;
    return out;
}
