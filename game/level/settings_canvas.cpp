/*
 * Keeps the settings panel and the stored settings in step. Activating the panel's object runs
 * Refresh, which copies the stored values into the sliders and labels; a click or a drag then
 * writes the new value and updates what is shown. Buttons that step through a choice rebuild the
 * labels through Refresh, while the slider handlers touch only their own percentage text. The
 * _refreshing flag tells a slider set by Refresh from one moved by the player. A small component
 * at the end opens the panel from a button elsewhere.
 */
#include "game/level/settings_canvas.h"

#include <cmath>

#include <snoot/delegate.h>
#include <snoot/engine.h>
#include <snoot/game_object.h>

#include "game/core/text_settings.h"
#include "game/level/button_binding.h"
#include "game/level/controls_panel.h"
#include "game/level/global_sound_manager.h"
#include "game/level/level_restart.h"
#include "game/level/pause_menu.h"
#include "game/level/player_settings.h"
#include "game/level/ui_controller.h"
#include "game/save/saves_controller.h"

namespace Level {

std::string PercentText(float share) {
    // Clamping comes first, so a share out of range still reads as 0% or 100%. The product is
    // rounded, not cut: 0.996 gives 99.6 and shows as 100%, where a plain cast would show 99%.
    return std::to_string(static_cast<int>(std::lround(std::clamp(share, 0.0f, 1.0f) * 100))) + "%";
}

void SettingsCanvas::Describe(snoot::Fields<SettingsCanvas>& f) {
    // Only the close button and the two sliders are marked required. The other parts may be
    // absent, so code that uses one has to test its reference first.
    f.Field("closeButton", &SettingsCanvas::closeButton, snoot::Required)
        .Field("musicSlider", &SettingsCanvas::musicSlider, snoot::Required)
        .Field("effectsSlider", &SettingsCanvas::effectsSlider, snoot::Required)
        .Field("musicValue", &SettingsCanvas::musicValue)
        .Field("effectsValue", &SettingsCanvas::effectsValue)
        .Field("musicDown", &SettingsCanvas::musicDown)
        .Field("musicUp", &SettingsCanvas::musicUp)
        .Field("effectsDown", &SettingsCanvas::effectsDown)
        .Field("effectsUp", &SettingsCanvas::effectsUp)
        .Field("languageButton", &SettingsCanvas::languageButton)
        .Field("textSizeButton", &SettingsCanvas::textSizeButton)
        .Field("motionButton", &SettingsCanvas::motionButton)
        .Field("colourButton", &SettingsCanvas::colourButton)
        .Field("controlsButton", &SettingsCanvas::controlsButton)
        .Field("resetButton", &SettingsCanvas::resetButton)
        .Field("controlsPanel", &SettingsCanvas::controlsPanel)
        .Field("confirmPanel", &SettingsCanvas::confirmPanel)
        .Field("confirmYes", &SettingsCanvas::confirmYes)
        .Field("confirmNo", &SettingsCanvas::confirmNo);
}

void SettingsCanvas::Awake() {
    using C = SettingsCanvas;
    // The connections are kept in _links because a ScopedConnection ends its subscription when it
    // is destroyed; a result left unstored would leave its button without a handler.
    _links.push_back(BindClick(closeButton, snoot::Bind<&C::Close>(this)));
    _links.push_back(BindClick(musicDown, snoot::Bind<&C::MusicDown>(this)));
    _links.push_back(BindClick(musicUp, snoot::Bind<&C::MusicUp>(this)));
    _links.push_back(BindClick(effectsDown, snoot::Bind<&C::EffectsDown>(this)));
    _links.push_back(BindClick(effectsUp, snoot::Bind<&C::EffectsUp>(this)));
    _links.push_back(BindClick(languageButton, snoot::Bind<&C::OnLanguageClick>(this)));
    _links.push_back(BindClick(textSizeButton, snoot::Bind<&C::OnTextSizeClick>(this)));
    _links.push_back(BindClick(motionButton, snoot::Bind<&C::OnMotionClick>(this)));
    _links.push_back(BindClick(colourButton, snoot::Bind<&C::OnColourClick>(this)));
    _links.push_back(BindClick(controlsButton, snoot::Bind<&C::OnControlsClick>(this)));
    _links.push_back(BindClick(resetButton, snoot::Bind<&C::OnResetClick>(this)));
    _links.push_back(BindClick(confirmYes, snoot::Bind<&C::OnResetConfirmed>(this)));
    _links.push_back(BindClick(confirmNo, snoot::Bind<&C::OnResetCancelled>(this)));
    // The sliders are dereferenced right here to reach their event, so each needs its own null
    // test.
    if (musicSlider)
        _links.push_back(musicSlider->onValueChanged.Subscribe(snoot::Bind<&C::OnMusicChanged>(this)));
    if (effectsSlider)
        _links.push_back(effectsSlider->onValueChanged.Subscribe(snoot::Bind<&C::OnEffectsChanged>(this)));
}

void SettingsCanvas::Open() {
    // On a closed panel, activating the object leads to OnEnable and so to Refresh, which is why
    // nothing is filled in here.
    if (IsOpen()) return;
    GetGameObject().SetActive(true);
}

void SettingsCanvas::Close() {
    PlayClick();
    // Hiding the object brings on OnDisable, which also puts the confirm and controls panels away.
    GetGameObject().SetActive(false);
}

void SettingsCanvas::OnDisable() {
    // Opened again, it starts on its own page.
    if (confirmPanel) confirmPanel->SetActive(false);
    if (controlsPanel) controlsPanel->GetGameObject().SetActive(false);
}

void SettingsCanvas::SetLabel(const snoot::Ref<snoot::UiButton>& button, const char* source,
                              std::vector<std::string> args) {
    if (!button) return;
    // The label is looked up on the button's own object, not among its children; a button without
    // a UiText there keeps its look and the arguments are dropped.
    if (auto* label = button->GetGameObject().GetComponent<snoot::UiText>())
        label->SetText(source, std::move(args));
}

void SettingsCanvas::Refresh() {
    // Without the settings object there is nothing to read, so the panel keeps the texts it
    // already has.
    if (!PlayerSettings::InstanceIsNotNull()) return;
    PlayerSettings& s = *PlayerSettings::Instance();
    // Setting the sliders from the stored values changes nothing and clicks nothing.
    _refreshing = true;
    if (musicSlider) musicSlider->SetValue(s.Music());
    if (effectsSlider) effectsSlider->SetValue(s.Effects());
    // The flag must drop before the player can drag again, or OnMusicChanged and OnEffectsChanged
    // would go on ignoring every change.
    _refreshing = false;
    if (musicValue) musicValue->SetText(PercentText(s.Music()));
    if (effectsValue) effectsValue->SetText(PercentText(s.Effects()));
    // The language by its own name; the system's choice in the language shown.
    const std::string language = Core::StoredLanguage();
    // Stays empty when the stored code matches no entry, for example a language that is no longer
    // in the list.
    std::string name;
    for (const Core::LanguageChoice& c : Core::Languages())
        if (c.code == language) name = c.name;
    // An empty code means the system's choice, whatever name its entry carries. A code without a
    // known name is shown the same way, so the label never has a blank after the colon.
    if (language.empty() || name.empty())
        SetLabel(languageButton, snoot::N_("LANGUAGE: SYSTEM"));
    else
        SetLabel(languageButton, snoot::N_("LANGUAGE: {0}"), {name});
    SetLabel(textSizeButton, snoot::N_("TEXT SIZE: {0}%"), {std::to_string(Core::StoredTextSize())});
    SetLabel(motionButton,
             s.ReducedMotion.Value() ? snoot::N_("REDUCED MOTION: ON") : snoot::N_("REDUCED MOTION: OFF"));
    SetLabel(colourButton,
             s.ColourSafe.Value() ? snoot::N_("COLOUR-SAFE CUES: ON") : snoot::N_("COLOUR-SAFE CUES: OFF"));
}

void SettingsCanvas::OnMusicChanged(float value) {
    // Changes raised while Refresh sets the sliders stop here; otherwise merely opening the panel
    // would write the settings back.
    if (_refreshing || !PlayerSettings::InstanceIsNotNull()) return;
    PlayerSettings::Instance()->SetMusic(value);
    if (musicValue) musicValue->SetText(PercentText(value));
}

void SettingsCanvas::OnEffectsChanged(float value) {
    if (_refreshing || !PlayerSettings::InstanceIsNotNull()) return;
    PlayerSettings::Instance()->SetEffects(value);
    if (effectsValue) effectsValue->SetText(PercentText(value));
    // The player hears the new level while dragging, also over a paused game (the clock that goes on).
    const double now = GetEngine().GetTime().unpausedTime;
    // The first change always clicks, since _lastPreview starts at -1. After that the gap holds:
    // with a click at 10.00 s, a change at 10.05 s is stored silently and one at 10.20 s clicks
    // again.
    if (_lastPreview < 0 || now - _lastPreview >= kPreviewGapSeconds) {
        _lastPreview = now;
        PlayClick();
    }
}

void SettingsCanvas::Nudge(const snoot::Ref<snoot::UiSlider>& slider, int steps) {
    // Only the slider moves here. Storing the volume and updating its text belong to the change
    // handlers subscribed in Awake, so the buttons and a drag share one path.
    if (slider) slider->Nudge(steps);
}

void SettingsCanvas::OnLanguageClick() {
    PlayClick();
    // The next of the system's choice, English and the shipped languages, round again; shown at once.
    const std::vector<Core::LanguageChoice> all = Core::Languages();
    const std::string now = Core::StoredLanguage();
    // The search ends at all.size() when the stored code is not in the list. With four entries
    // that gives (4 + 1) % 4 = 1, the second entry, just as a step from the first would. From the
    // last entry, 3, it gives 0 and starts over.
    size_t at = 0;
    while (at < all.size() && all[at].code != now) ++at;
    // The empty list is tested before the remainder is taken, as % 0 is undefined.
    Core::SetLanguage(all.empty() ? "" : all[(at + 1) % all.size()].code);
    Refresh();
}

void SettingsCanvas::OnTextSizeClick() {
    PlayClick();
    const int now = Core::StoredTextSize();
    const auto& sizes = Core::kTextSizes;
    // Same stepping as for the language: a stored size outside the table leaves at equal to the
    // table's length, and the next step picks the second size.
    size_t at = 0;
    while (at < std::size(sizes) && sizes[at] != now) ++at;
    Core::SetTextSize(sizes[(at + 1) % std::size(sizes)]);
    // Refresh reads the size back from storage, so the label shows what was really stored and not
    // what was asked for.
    Refresh();
}

void SettingsCanvas::OnMotionClick() {
    PlayClick();
    if (!PlayerSettings::InstanceIsNotNull()) return;
    PlayerSettings& s = *PlayerSettings::Instance();
    // The new state is the opposite of the stored value, not of the label, so the two cannot drift
    // apart.
    s.SetReducedMotion(!s.ReducedMotion.Value());
    Refresh();
}

void SettingsCanvas::OnColourClick() {
    PlayClick();
    if (!PlayerSettings::InstanceIsNotNull()) return;
    PlayerSettings& s = *PlayerSettings::Instance();
    s.ColourSafe.SetValue(!s.ColourSafe.Value());
    Refresh();
}

void SettingsCanvas::OnControlsClick() {
    PlayClick();
    if (controlsPanel) controlsPanel->GetGameObject().SetActive(true);
}

void SettingsCanvas::OnResetClick() {
    PlayClick();
    // Nothing is reset yet; the progress is touched only from OnResetConfirmed.
    if (confirmPanel) confirmPanel->SetActive(true);
}

void SettingsCanvas::OnResetCancelled() {
    PlayClick();
    if (confirmPanel) confirmPanel->SetActive(false);
}

// The order matters: the progress is reset first, then the panel closes, and only then is a menu
// shown, because its labels are read from the record at that moment.
void SettingsCanvas::OnResetConfirmed() {
    PlayClick();
    if (confirmPanel) confirmPanel->SetActive(false);
    if (SavesController::InstanceIsNotNull()) SavesController::Instance()->ResetProgress();
    // The object is hidden directly, since Close would play a second click.
    GetGameObject().SetActive(false);
    // A level of the old progress is not played on: from the pause panel the game goes home, and the main
    // menu is shown anew so that its labels (the level on the Play button, the coins) read the fresh record.
    for (PauseMenu* pause : GetEngine().GetScene().FindObjectsOfType<PauseMenu>())
        if (pause->IsOpen()) {
            // The pause panel is closed before the level is left. The return ends the search at
            // the first open one and skips the MainMenuState call below, which serves a reset made
            // with no pause panel open.
            pause->Close();
            LeaveLevelForMainMenu();
            return;
        }
    if (UiController::InstanceIsNotNull()) UiController::Instance()->MainMenuState();
}

void OpenSettingsButton::Describe(snoot::Fields<OpenSettingsButton>& f) {
    f.Field("settings", &OpenSettingsButton::settings, snoot::Required);
}

void OpenSettingsButton::Awake() {
    // Listens to the UiButton on its own object; without one the component does nothing.
    if (auto* button = GetGameObject().GetComponent<snoot::UiButton>())
        _link = button->onClick.Subscribe(snoot::Bind<&OpenSettingsButton::Click>(this));
}

void OpenSettingsButton::Click() {
    PlayClick();
    if (settings) settings->Open();
}

}  // namespace Level
