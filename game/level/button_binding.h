// Binding a screen's operation to a button of the scene: the click handler is added when the screen is
// created; the screen keeps the connection in a snoot::ScopedConnection so the handler goes with it (the
// button may outlive it). A missing button binds nothing.
#pragma once

#include <snoot/connection.h>
#include <snoot/delegate.h>
#include <snoot/game_object.h>
#include <snoot/ui.h>

namespace Level {

inline snoot::Connection BindClick(const snoot::Ref<snoot::UiButton>& button,
                                   snoot::Delegate<void()> handler) {
    return button ? button->onClick.Subscribe(std::move(handler)) : snoot::Connection();
}

// A shop cell's button slot: hidden with no handler, or shown with exactly the one it is given.
inline void HideButton(const snoot::Ref<snoot::UiButton>& button) {
    if (!button) return;
    button->onClick.Clear();
    button->GetGameObject().SetActive(false);
}

inline void ShowButton(const snoot::Ref<snoot::UiButton>& button, snoot::Delegate<void()> handler) {
    if (!button) return;
    button->GetGameObject().SetActive(true);
    if (handler) button->onClick.Subscribe(std::move(handler));
}

}  // namespace Level
