// libFuzzer harness: the script parser on any bytes. A script that parses has non-decreasing times and
// click indices from 1; a refusal names the line.
#include <cstdint>
#include <cstdlib>
#include <string>

#include <snoot/script.h>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string text(reinterpret_cast<const char*>(data), size);
    std::string error;
    auto script = snoot::ParseScript(text, "fuzz.txt", &error);
    if (!script) {
        if (error.rfind("fuzz.txt:", 0) != 0 || error.size() > 400) std::abort();
        return 0;
    }
    double last = 0;
    for (const snoot::ScriptCommand& c : script->commands) {
        if (c.time < last || c.index < 1) std::abort();
        last = c.time;
    }
    return 0;
}
