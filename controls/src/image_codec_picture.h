#pragma once
// Decodes what the OLE picture loader leaves alone (PNG, TIFF and others on
// Windows) with the system's imaging codecs, into a picture object that draws
// like one the OLE loader made.
#include <windows.h>
#include <ocidl.h>
#include <olectl.h>

// Reads the image from the start of the stream. Returns a picture holding one
// reference, or null when no codec decodes the data.
IPicture* DecodeWithImageCodecs(IStream* stream);
