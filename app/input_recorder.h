// InputRecorder: writes what the player does in a run — button clicks and the joystick's touches, moves and
// releases — as script lines, so the run can be replayed (headless or in the window) to the same outcome.
#pragma once

#include <functional>
#include <optional>
#include <string>

#include <snoot/engine.h>
#include <snoot/timers.h>

namespace App {

class InputRecorder {
  public:
    // Starts listening on `engine`'s input. Times are game seconds from `origin()` once it is known (the
    // moment play begins in a --level run), else from the start of the run.
    InputRecorder(snoot::Engine& engine, std::function<std::optional<double>()> origin);
    // The script so far.
    const std::string& Text() const { return _text; }
    // Writes the script (and a final release if the stick is still held); false with *error on failure.
    bool Write(const std::string& path, std::string* error);

  private:
    void Sample();
    double Now() const;
    void Line(const std::string& what);

    snoot::Engine& _engine;
    std::function<std::optional<double>()> _origin;
    std::string _text;
    bool _touched = false;
    float _h = 0, _v = 0;
    snoot::TimerHandle _tick;
};

}  // namespace App
