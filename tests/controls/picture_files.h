#pragma once
// Picture files made by the tests: solid-coloured images in the formats the
// picture control meets, written with the system's imaging codecs (and a
// bitmap file by hand).
#include <windows.h>

#include <string>

enum class PictureFormat { Bmp, Jpeg, Png, Tiff };

// Writes a width x height image of one colour. Returns false when the format
// cannot be written here.
bool WriteSolidPicture(const std::string& path, PictureFormat format, int width, int height, COLORREF colour);
