/*
 * Shows a level's help on request: the hint line goes on and off by timer, while the ghost's
 * drawer is created once and replayed.
 */
#include "game/level/level_help.h"

#include <snoot/engine.h>
#include <snoot/scene.h>

#include "game/core/duration.h"
#include "game/level/ghost_hint.h"

namespace Level {

void LevelHelp::Start() {
    if (HelpLine) HelpLine->SetActive(itsPermanent);
    Ghost();
}

GhostHint* LevelHelp::Ghost() {
    // Gives the drawer already made, or null when the level has no ghost.
    if (_ghost || !ghost) return _ghost.Get();
    snoot::GameObject* holder = GetEngine().GetScene().CreateObject("Ghost", &GetGameObject());
    GhostHint* hint = holder->AddComponent<GhostHint>();
    hint->path = ghost.asset;
    _ghost = snoot::Ref<GhostHint>(hint);
    return hint;
}

void LevelHelp::EnableHelp() {
    if (GhostHint* g = Ghost()) g->Play();
    OnHelpShown.Raise();
    if (!HelpLine) return;
    HelpLine->SetActive(true);
    if (itsPermanent) return;  // an arrow always shown is never hidden by a timer
    // The timer holds a Ref and tests it, since the line may be destroyed before helpTime runs
    // out.
    snoot::Ref<snoot::GameObject> line = HelpLine;
    GetEngine().GetTimers().After(
        Core::Extensions::sec(helpTime),
        [line] {
            if (line) line->SetActive(false);
        },
        &GetGameObject());
}

}  // namespace Level
