// What a progress store holds after the game was killed: whether SQLite finds the file sound, and the
// progress record under "Data" read as the game reads it.
#pragma once

#include <optional>
#include <string>

#include "game/save/save_data.h"

namespace KillTest {

struct StoreState {
    bool sound = false;                     // opened, integrity_check said ok, and the record (if any) reads
    std::string problem;                    // why not, one line
    std::optional<Level::SaveData> record;  // nullopt: no record saved yet
};

// Opens the file as the game would (recovering the write-ahead log of a killed writer) and checks it. A file
// that does not exist is a sound store without a record.
StoreState CheckStore(const std::string& path);

// The last committed record, read while the game may still be writing; nullopt when there is none yet. Takes
// no lock a writer would wait on beyond one read transaction.
std::optional<Level::SaveData> PeekRecord(const std::string& path);

}  // namespace KillTest
