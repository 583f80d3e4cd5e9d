/*
 * Reports use of a dead Ref on stderr, then aborts the process.
 */
#include <snoot/object.h>

#include <cstdio>
#include <cstdlib>

namespace snoot::internal {

void FatalDeadRef() {
    std::fputs("snoot: a Ref to a destroyed object was dereferenced\n", stderr);
    std::abort();
}

}  // namespace snoot::internal
