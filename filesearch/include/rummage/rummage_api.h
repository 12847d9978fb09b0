#pragma once
// Rummage.dll exports its classes; every other module imports them.
#if defined(RUMMAGE_BUILDING_LIBRARY)
#define RUMMAGE_API __declspec(dllexport)
#else
#define RUMMAGE_API __declspec(dllimport)
#endif
