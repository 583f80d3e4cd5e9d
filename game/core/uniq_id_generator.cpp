/*
 * Keeps no state: each call draws from the current engine's random source.
 */
#include "game/core/uniq_id_generator.h"

#include <snoot/engine.h>

namespace Core {

int UniqIdGenerator::GetUniqId() const {
    return snoot::Engine::Current().GetRandom().Range(100, 999999999);
}

}  // namespace Core
