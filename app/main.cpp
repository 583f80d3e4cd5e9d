// The snoot executable: the windowed game, the headless runner and the content tools.
#include <cstdio>

int main() {
    std::puts("snoot: the game is being built; nothing to show yet.");
    return 0;
}
