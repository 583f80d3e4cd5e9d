// What the platform does with the files the preferences store writes: a desktop's disk keeps them as they
// are written; a page's files live in memory and are copied to the browser's IndexedDB after each save.
#pragma once

namespace snoot::internal {

// Called after each committed write to the store.
void SavesWritten();

}  // namespace snoot::internal
