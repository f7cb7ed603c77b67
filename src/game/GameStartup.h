#pragma once
// What the game hands the layers below before anything runs. Every way of running the game
// calls configure() first (the desktop game, a phone's composition, the test fixtures); the
// designer's tool, which shows no screen, calls configureEngine(). Calling either again applies
// the settings as they are now.
//
//   - the engine's folders, both decided by the settings (base/Settings.h): the writable folder
//     is Settings::dataDir() (database, key-value store, photos, share pictures all in one
//     place); the resource root is the setting `res_dir` when given, else the folder of the
//     running program when it holds res/ (a build folder started by hand), else share/zururiva
//     beside the program's own folder when that holds res/ (an installed game), else the current one;
//   - the engine's program name, "zururiva", which begins its lines on the terminal;
//   - the scene switcher's table of screens (game/ScreenTable.h);
//   - the application's own listener for the Java side's reports, which stays through every
//     switch and every trip to the background.
//
// Strictness stays with whoever starts the program: the game is lenient, the strict test main
// switches the engine's lookups to failures itself.

#include <string>

class GameStartup {
public:
    static void configure();                      // all of the above
    static void configureEngine();                // the folders and the program name only (engine-level tests, the designer's tool)

    static std::string resourceRoot();            // the root configure() chooses
    static constexpr const char* kProgramName = "zururiva";
};
