// On a desktop a committed write is already on the disk (the store syncs it): nothing more to do.
#include "host/platform_storage.h"

namespace snoot::internal {

void SavesWritten() {}

}  // namespace snoot::internal
