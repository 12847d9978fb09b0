#pragma once
// What the iCalendar tests and the fuzz target share: date-times written
// the short way, and a component tree as the lines it writes.
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "kit/formats/icalendar_document.h"
#include "kit/formats/icalendar_value.h"

// "20240105T0900" or "20240105" to a wall-clock time (a test's own text:
// a typo stops the run).
inline CivilDateTime At(const char* text) {
    IcalDateTime time;
    if (!ParseIcalDateTime(text, "", "", &time)) {
        std::fprintf(stderr, "not a date-time: %s\n", text);
        std::abort();
    }
    return time.Civil();
}

// "20240105T0900": minutes, the precision the tables are written in.
inline std::string Format(const CivilDateTime& time) {
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%04d%02d%02dT%02d%02d", time.year, time.month, time.day, time.hour,
                  time.minute);
    return buffer;
}

inline std::string U8(const char8_t* text) { return Utf8Literal(text); }

// Every component name and property line, in writing order.
inline void FlattenInto(const IcalComponent& component, std::vector<std::string>* out) {
    out->push_back("BEGIN:" + component.name);
    for (const IcalProperty& property : component.properties) out->push_back(property.Line());
    for (const IcalComponent& child : component.components) FlattenInto(child, out);
    out->push_back("END:" + component.name);
}

inline std::vector<std::string> Flatten(const IcalDocument& document) {
    std::vector<std::string> out;
    for (const IcalComponent& component : document.components) FlattenInto(component, &out);
    return out;
}
