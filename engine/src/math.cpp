// The value types are header-only; this unit keeps the engine library non-empty and checks the header alone.
#include <snoot/math.h>
