#pragma once
// The lost-focus callback the list boxes register on their in-place editors:
// CKesListBox::KilledEditFocus itself, in the shape of an owner callback.
#include <kestro/owner_handler.h>

OwnerCallback ListEditFocusLost();
