#include "Uthora.h"

// The value type is complete in its header; this unit holds its data file
// procedures.
