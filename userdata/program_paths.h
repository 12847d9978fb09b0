#pragma once
#include "platform/ansi_string.h"

// The folder of the running executable, with a trailing "\".
AnsiString ProgramFolder();
// The user's documents folder (the shell's personal folder), without a
// trailing "\"; empty when the shell cannot tell.
AnsiString DocumentsFolder();
