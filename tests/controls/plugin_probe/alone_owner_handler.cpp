// Compiles the public header on its own, as a plug-in author would.
#include <kestro/owner_handler.h>
