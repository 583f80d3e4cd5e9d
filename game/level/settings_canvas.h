// SettingsCanvas: the settings panel, opened from the main menu and the pause panel and closed by its close
// button, Escape or a pad's B. Music and effects volumes are sliders (and -/+ buttons for keys and pads)
// that change the mixer's gains while they move, an effects drag clicking as it goes; the language, text
// size, reduced motion and colour-safe cues are buttons that step through their choices; the controls open
// their own panel; reset progress asks first and then writes a fresh progress record, keeping every setting.
// Everything it changes is stored at once through PlayerSettings.
//
// Lives on the panel's own object, inactive while closed. A panel under it (the pause panel) stays as it was.
#pragma once

#include <string>
#include <vector>

#include <snoot/connection.h>
#include <snoot/reflect.h>
#include <snoot/ui.h>

namespace Level {

class ControlsPanel;

class SettingsCanvas final : public snoot::Component {
    SNOOT_COMPONENT("Level.SettingsCanvas")
  public:
    static constexpr double kPreviewGapSeconds = 0.12;  // an effects drag clicks at most this often

    snoot::Ref<snoot::UiButton> closeButton;
    snoot::Ref<snoot::UiSlider> musicSlider;
    snoot::Ref<snoot::UiSlider> effectsSlider;
    snoot::Ref<snoot::UiText> musicValue;
    snoot::Ref<snoot::UiText> effectsValue;
    snoot::Ref<snoot::UiButton> musicDown;
    snoot::Ref<snoot::UiButton> musicUp;
    snoot::Ref<snoot::UiButton> effectsDown;
    snoot::Ref<snoot::UiButton> effectsUp;
    snoot::Ref<snoot::UiButton> languageButton;
    snoot::Ref<snoot::UiButton> textSizeButton;
    snoot::Ref<snoot::UiButton> motionButton;
    snoot::Ref<snoot::UiButton> colourButton;
    snoot::Ref<snoot::UiButton> controlsButton;
    snoot::Ref<snoot::UiButton> resetButton;
    snoot::Ref<ControlsPanel> controlsPanel;
    snoot::Ref<snoot::GameObject> confirmPanel;
    snoot::Ref<snoot::UiButton> confirmYes;
    snoot::Ref<snoot::UiButton> confirmNo;

    void Open();
    void Close();
    bool IsOpen() const { return GetGameObject().ActiveSelf(); }

    void OnLanguageClick();
    void OnTextSizeClick();
    void OnMotionClick();
    void OnColourClick();
    void OnControlsClick();
    void OnResetClick();
    void OnResetConfirmed();
    void OnResetCancelled();

    // The labels as the panel shows them now (for the tests and the layout check).
    void Refresh();

    static void Describe(snoot::Fields<SettingsCanvas>& f);

  protected:
    void Awake() override;
    void OnEnable() override { Refresh(); }
    void OnDisable() override;

  private:
    void OnMusicChanged(float value);
    void OnEffectsChanged(float value);
    void MusicDown() { Nudge(musicSlider, -1); }
    void MusicUp() { Nudge(musicSlider, 1); }
    void EffectsDown() { Nudge(effectsSlider, -1); }
    void EffectsUp() { Nudge(effectsSlider, 1); }
    static void Nudge(const snoot::Ref<snoot::UiSlider>& slider, int steps);
    // A source text (with its placeholders filled) on the button's label.
    static void SetLabel(const snoot::Ref<snoot::UiButton>& button, const char* source,
                         std::vector<std::string> args = {});

    std::vector<snoot::ScopedConnection> _links;
    double _lastPreview = -1;
    bool _refreshing = false;  // the sliders being set from the stored values: no change, no click
};

// A button that opens the settings panel (the main menu's and the pause panel's).
class OpenSettingsButton final : public snoot::Component {
    SNOOT_COMPONENT("Level.OpenSettingsButton")
  public:
    snoot::Ref<SettingsCanvas> settings;
    static void Describe(snoot::Fields<OpenSettingsButton>& f);

  protected:
    void Awake() override;

  private:
    void Click();
    snoot::ScopedConnection _link;
};

// "100%" for a volume of 1.
std::string PercentText(float share);

}  // namespace Level
