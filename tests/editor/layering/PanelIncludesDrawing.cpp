// The panel may use the document only: this include must not compile.
#include "DrawingArea.h"
