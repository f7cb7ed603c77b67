#pragma once
// What the game hands the layers below before anything runs: the scene switcher gets the
// table of screens, and the application starts listening for the Java side's reports (its own
// listeners, which stay through every switch and every trip to the background). Every way of
// running the game calls this first (the desktop game, a phone's composition, the test
// fixtures); calling it again is harmless.

class GameStartup {
public:
    static void configure();
};
