// Binding a screen's operation to a button of the scene: the click handler is added when the screen is
// created and removed when it goes away (the button may outlive it). A missing button binds nothing.
#pragma once

#include <snoot/delegate.h>
#include <snoot/ui.h>

namespace Level {

inline void BindClick(const snoot::Ref<snoot::UiButton>& button, snoot::Delegate<void()> handler) {
    if (button) button->onClick.Subscribe(std::move(handler));
}

inline void UnbindClick(const snoot::Ref<snoot::UiButton>& button, const snoot::Delegate<void()>& handler) {
    if (button) button->onClick.Unsubscribe(handler);
}

}  // namespace Level
