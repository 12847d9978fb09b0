#pragma once
// Resources carried by KestroCtrl.dll, found at run time through the module
// name.
#define KESTRO_MODULE_NAME "KestroCtrl.dll"

#define IDC_KES_HAND 104          // pointing hand, 32 x 32 monochrome, hotspot (1, 1)
#define IDB_KES_CHECK_ON 129      // 64 x 32, 8 bits: checked box on black | its mask
#define IDB_KES_CHECK_OFF 130     // the same layout with an empty box
