// Walks over the scene tree below a Transform. "Depth first" here means: a child, then that child's whole
// subtree, then the next child; the parent itself is never visited or compared.
//
// The walks read the child count anew at every step and hold no iterator into the child list, so a callback
// may add, re-parent or (deferred) destroy objects without invalidating the walk; what it adds or moves is
// visited or skipped according to where it lands.
#pragma once

#include <functional>
#include <string_view>
#include <vector>

#include <snoot/transform.h>

namespace Core::Extensions {

// The first descendant whose name equals childName exactly (case-sensitive), or nullptr.
snoot::Transform* RecursiveFindChild(const snoot::Transform& parent, std::string_view childName);
// Calls iterator with every descendant, depth first.
void RecursiveIterateChildes(const snoot::Transform& parent,
                             const std::function<void(snoot::Transform&)>& iterator);
// Calls iterator with each direct child and its index, from 0.
void IterateChildes(const snoot::Transform& parent,
                    const std::function<void(snoot::Transform&, int)>& iterator);
// A new list of the direct children, in order.
std::vector<snoot::Transform*> GetChildes(const snoot::Transform& parent);

}  // namespace Core::Extensions
