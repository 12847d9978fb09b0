// Compiles the public header on its own, as a plug-in author would.
#include <kestro/kes_std_ctrl.h>
