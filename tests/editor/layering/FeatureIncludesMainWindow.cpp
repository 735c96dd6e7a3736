// No feature uses the main window: this include must not compile.
#include "Fenstereditor.h"
