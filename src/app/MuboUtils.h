#pragma once
// Screen-shape test used by the layouts tuned for short screens.

class MuboUtils {
public:
    static bool isSmallScreen();  // screen height < width / 960 * 1704
};
