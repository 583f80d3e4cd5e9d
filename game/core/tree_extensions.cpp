/*
 * Walks child lists by index, recursing where whole subtrees are wanted, so the call depth follows
 * the depth of the tree.
 */
#include "game/core/tree_extensions.h"

#include <snoot/game_object.h>

namespace Core::Extensions {

snoot::Transform* RecursiveFindChild(const snoot::Transform& parent, std::string_view childName) {
    for (int i = 0; i < parent.ChildCount(); ++i) {
        snoot::Transform* child = parent.GetChild(i);
        // Tested before its own subtree: if the first child A holds an X and the second child is
        // X, the one under A is returned.
        if (child->GetGameObject().Name() == childName) return child;
        if (snoot::Transform* found = RecursiveFindChild(*child, childName)) return found;
    }
    return nullptr;
}

void RecursiveIterateChildes(const snoot::Transform& parent,
                             const std::function<void(snoot::Transform&)>& iterator) {
    for (int i = 0; i < parent.ChildCount(); ++i) {
        snoot::Transform* child = parent.GetChild(i);
        iterator(*child);
        // The child is used again after the callback, which therefore must not free it at once;
        // children just added under it are visited too.
        RecursiveIterateChildes(*child, iterator);
    }
}

void IterateChildes(const snoot::Transform& parent,
                    const std::function<void(snoot::Transform&, int)>& iterator) {
    for (int i = 0; i < parent.ChildCount(); ++i) iterator(*parent.GetChild(i), i);
}

std::vector<snoot::Transform*> GetChildes(const snoot::Transform& parent) {
    return parent.Children();
}

}  // namespace Core::Extensions
