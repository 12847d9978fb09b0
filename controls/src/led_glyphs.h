#pragma once
// The dot patterns of the numeric display: digits 0 to 9 and a blank glyph,
// each 10 dots wide and 30 high.

constexpr int kLedGlyphColumns = 10;
constexpr int kLedGlyphRows = 30;
constexpr int kLedBlankGlyph = 10;

// The glyph that shows a cell's character: its digit, or the blank glyph for
// a blank or anything else.
int LedGlyphFor(char cell);

// Whether the glyph lights the dot at (column, row). Anything outside the
// table lights nothing.
bool LedGlyphDot(int glyph, int column, int row);
