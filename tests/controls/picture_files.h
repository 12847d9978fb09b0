#pragma once
// Picture files made by the tests: solid-coloured or shaded images in the
// formats the picture control meets, written with the system's imaging codecs (and a
// bitmap file by hand).
#include <windows.h>

#include <functional>
#include <string>

enum class PictureFormat { Bmp, Jpeg, Png, Tiff };

// Writes a width x height image of one colour. Returns false when the format
// cannot be written here.
bool WriteSolidPicture(const std::string& path, PictureFormat format, int width, int height, COLORREF colour);

// The colour of the pixel at (x, y), counted from the top-left corner.
using PixelColour = std::function<COLORREF(int x, int y)>;

// Writes a width x height image whose pixels `colour` gives.
bool WritePicture(const std::string& path, PictureFormat format, int width, int height, const PixelColour& colour);
