// Which progress record of one scripted run is the later one. Along the run every save moves the record
// forward: levels are won, things are bought or granted, groups seen for the first time add their items,
// coins are collected; coins only go down when something is bought.
#pragma once

#include "game/save/save_data.h"

namespace KillTest {

// Whether the record found after a kill keeps everything of the last save that completed before it: the
// same record, or one the run saved later. A different record the order cannot place is not kept.
bool KeepsProgress(const Level::SaveData& after, const Level::SaveData& lastSave);

}  // namespace KillTest
