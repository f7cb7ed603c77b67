#pragma once
// The game's screens: the scene switcher's table (app/SceneManager.h), one row per scene id.
// A new screen is its class plus one row in ScreenTable.cpp.

#include "app/SceneManager.h"

#include <vector>

class ScreenTable {
public:
    static std::vector<SceneManager::Screen> rows();   // every scene id the game switches to
    static void install();                              // hands the rows to the scene switcher
};
