// Sharing of unwind tables between modules that each carry their own C++ run-time.
#pragma once

#include <windows.h>

// Lets exceptions thrown in the given module unwind through this one and be caught here
// (and the reverse, when the other module calls it too). Each module links the run-time
// statically, so each one only knows its own frames; both sides wrap the run-time's
// frame look-up and ask each other when a frame is not their own.
void AfxShareUnwindTables(HMODULE hOtherModule);
