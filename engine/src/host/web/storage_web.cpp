// A page's saves folder is a memory file system mounted over IndexedDB (the page's script mounts it and
// loads it before the program starts): each committed write asks the page to copy the folder back.
#include <emscripten.h>

#include "host/platform_storage.h"

namespace snoot::internal {

void SavesWritten() {
    // The page's script coalesces requests that come while a copy is still running.
    EM_ASM({
        if (Module.snootSyncSaves) Module.snootSyncSaves();
    });
}

}  // namespace snoot::internal
