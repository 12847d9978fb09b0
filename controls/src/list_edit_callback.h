#pragma once
// The lost-focus callback the list boxes register on their in-place editors,
// in the shape of an owner callback; it runs CKesListBox::KilledEditFocus.
#include <kestro/owner_handler.h>

LONG ListEditFocusLost(LONG_PTR list);
