// Compiles the public header on its own, as a plug-in author would.
#include <kestro/kes_checked_list_box.h>
