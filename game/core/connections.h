// Helpers for the connections a component keeps in a list, one per subscription it made.
#pragma once

#include <vector>

#include <snoot/connection.h>

namespace Core {

// Ends the most recent subscription of the list that is still on its event (as unsubscribing the same
// callback removes its most recent entry); the ones that had already ended are dropped on the way.
inline void DisconnectLatest(std::vector<snoot::ScopedConnection>& links) {
    while (!links.empty()) {
        bool wasConnected = links.back().IsConnected();
        links.pop_back();  // disconnects
        if (wasConnected) return;
    }
}

}  // namespace Core
