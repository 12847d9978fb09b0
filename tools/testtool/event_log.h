#pragma once
// The test tool's record of what happened to it: one line per event,
// appended to the .log beside the library and on disk at once, so a test
// can read it while the tool still runs.
void LogEvent(const char* format, ...) __attribute__((format(printf, 1, 2)));
