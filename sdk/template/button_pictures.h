#pragma once
// The launcher button's picture, drawn in code: a 32 x 32 image on white and
// its mask (white where the picture is, black where the button shows).
#include <windows.h>

bool MakeButtonPictures(HBITMAP* image, HBITMAP* mask);
