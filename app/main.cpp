// The snoot executable: the windowed game, the headless runner and the content tools. `snoot --help` lists
// every command and option.
#include "app/command_line.h"

int main(int argc, char** argv) {
    return App::RunCommandLine(argc, argv);
}
