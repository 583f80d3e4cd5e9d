#include <snoot/delegate.h>
