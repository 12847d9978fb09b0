#pragma once
// Resource and control ids of the seal picker (seals.rc). The seals'
// pictures take the ids 1001-1999 (16 x 16) and 2001-2999 (32 x 32); the
// picker's dialog and its grid use 3000 and 3001.
#define IDD_SEAL_PICKER 3000
#define IDC_SEAL_GRID 3001
