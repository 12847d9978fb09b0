#pragma once
// Resource and control ids of the free memo.
#define IDD_FREEMEMO_SETTINGS 100
#define IDB_FREEMEMO_BUTTON 110
#define IDB_FREEMEMO_BUTTON_MASK 111
#define IDC_FREEMEMO_FONT_SIZE 1001

// Children of the memo window.
#define IDC_FREEMEMO_FILTER 200
#define IDC_FREEMEMO_LIST 201
#define IDC_FREEMEMO_TEXT 202

// The free memo's own commands.
#define ID_FREEMEMO_PIN 40100
