#pragma once
// Reading a tool's window as a test sees it: the items of a KestroCtrl list
// (through the control object its window carries, in this process), the
// menu bar, and a picture of the window as the screen shows it.
#include <windows.h>

#include <string>
#include <utility>
#include <vector>

std::vector<std::string> KesListTexts(HWND list);
int KesListSelection(HWND list);

// (id, text) of each item of a menu; separators are (0, "").
std::vector<std::pair<UINT, std::string>> MenuItems(HMENU menu);

// Writes the window as the screen shows it to a 24-bit BMP file.
bool SaveScreenshot(HWND window, const std::string& path);
