#pragma once
// Failed window calls fetch the system's error text and drop it: the library
// reports failures only through results and logs nothing.
void DiscardSystemErrorText();
