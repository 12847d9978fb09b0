#pragma once
// Splitting a file name at its last "." and testing the extension against a
// space-separated list of extensions.
#include "platform/ansi_string.h"

// The text after the last ".", or the whole name when it has no "."; it
// points into name.
const char* ExtensionOf(const char* name);
// The text before the last ".", or the whole name when it has no ".".
AnsiString TitleOf(const char* name);

// True when extension is one of the words of list, compared byte for byte.
// An empty list keeps everything, and so does an empty word: a list that ends
// with a space keeps every extension that no earlier word matched.
bool ExtensionListKeeps(const char* list, const char* extension);
