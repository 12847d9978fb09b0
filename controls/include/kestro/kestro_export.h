#pragma once
// Export switch of the control library. Inside KestroCtrl.dll the classes are
// exported whole (members, virtual tables and type information); a program or
// tool plug-in that includes these headers imports them from the library.
#if defined(KESTRO_BUILDING_LIBRARY)
#define KESTRO_API __declspec(dllexport)
#else
#define KESTRO_API __declspec(dllimport)
#endif
