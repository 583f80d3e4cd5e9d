#include "game/core/prefs_value.h"

#include <snoot/log.h>

namespace Core::internal {

void ReportRefusedWrite(const std::string& key, const snoot::PrefsStore& store) {
    // The value stays assigned in memory; the line says that the stored copy is older.
    snoot::LogError(
        "Preference \"" + key + "\" was not stored: " +
        (store.LastError().empty() ? std::string("the store refused the write") : store.LastError()));
}

}  // namespace Core::internal
