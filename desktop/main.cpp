// The desktop game and headless runner. The window and the real game arrive with their layers.
#include <cstdio>

int main(int argc, char** argv) {
    std::puts("zururiva: the desktop game is not built yet");
    return 0;
}
