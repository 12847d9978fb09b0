#pragma once
// The search text as a tool's Query receives it, the same from the search
// window and from the plug-in SDK's tool runner.
#include "platform/ansi_string.h"

// The text without trailing and then leading space, tab, carriage return,
// line feed, vertical tab and form feed.
AnsiString TrimSearchText(const char* text);
