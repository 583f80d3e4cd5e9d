#include "app/input_recorder.h"

#include <cmath>
#include <cstdio>
#include <fstream>

#include <snoot/input.h>
#include <snoot/input_system.h>
#include <snoot/scene.h>
#include <snoot/script.h>

namespace App {

InputRecorder::InputRecorder(snoot::Engine& engine, std::function<std::optional<double>()> origin)
    : _engine(engine), _origin(std::move(origin)) {
    _text = "# recorded by snoot --record\n";
    if (auto* input = engine.GetSystem<snoot::InputSystem>()) {
        input->onPointerClick = [this](snoot::UiButton& button) {
            // The same K a script's click names: this button's place among the active buttons of its name.
            const std::string& name = button.GetGameObject().Name();
            for (int k = 1;; ++k) {
                snoot::UiButton* b = snoot::FindButton(_engine, name, k);
                if (!b) break;
                if (b == &button) {
                    // Appended, not " " + string: GCC 12 at -O3 warns falsely (-Wrestrict) on the latter.
                    std::string line = "click " + name;
                    if (k > 1) {
                        line += ' ';
                        line += std::to_string(k);
                    }
                    Line(line);
                    break;
                }
            }
        };
    }
    // The joystick is read once a frame, after input is sampled (frame timers run every frame).
    _tick = engine.GetTimers().AfterFrames(1, [this] { Sample(); });
}

double InputRecorder::Now() const {
    double t = _engine.GetTime().time;
    if (_origin)
        if (auto o = _origin()) return std::max(0.0, t - *o);
    return t;
}

void InputRecorder::Line(const std::string& what) {
    char at[32];
    std::snprintf(at, sizeof at, "%.3f ", Now());
    _text += at + what + "\n";
}

void InputRecorder::Sample() {
    _tick = _engine.GetTimers().AfterFrames(1, [this] { Sample(); });
    snoot::Joystick* j = snoot::Joystick::Active();
    bool touched = j && j->IsTouched();
    // Before play begins in a --level run nothing the stick does counts (the script could not say it).
    if (_origin && !_origin()) touched = false;
    if (touched) {
        float h = std::round(j->Horizontal() * 1000) / 1000, v = std::round(j->Vertical() * 1000) / 1000;
        if (!_touched || h != _h || v != _v) {
            char line[64];
            std::snprintf(line, sizeof line, "stick %.3f %.3f", h, v);
            Line(line);
            _h = h;
            _v = v;
        }
    } else if (_touched) {
        Line("release");
    }
    _touched = touched;
}

bool InputRecorder::Write(const std::string& path, std::string* error) {
    std::string text = _text;
    if (_touched) {
        char line[32];
        std::snprintf(line, sizeof line, "%.3f release\n", Now());
        text += line;
    }
    std::ofstream f(path, std::ios::binary);
    f << text;
    if (!f.flush()) return *error = "cannot write " + path, false;
    return true;
}

}  // namespace App
