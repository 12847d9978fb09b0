#pragma once
// The machine's time zone as the formats' zone rules: offsets and the yearly
// changes from the system's time-zone settings, named by the IANA name of
// the zone the system names (for the TZID of what the tools write), or by
// the system's own name when the table does not know it.
#include <memory>

#include "kit/formats/icalendar_zone.h"

// Read afresh at each call: the user may change the zone while a tool runs.
std::unique_ptr<RuleTimeZone> MachineTimeZone();
