#pragma once
// Resource numbers of the about box.

#define IDD_ABOUTBOX 100           // version information and release notes
#define IDC_ABOUT_VERSION 1135     // the program's version text
#define IDC_ABOUT_RELEASES 1104    // release notes, sorted
