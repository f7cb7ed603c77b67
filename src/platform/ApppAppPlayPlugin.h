#pragma once
// AMoAd's offer wall ("kabe" ad), as the game calls it.

#include <string>

class ApppAppPlayPlugin {
public:
    static void show(const std::string& activityClass, const std::string& id, const std::string& key,
                     const std::string& orientation);   // opens the wall ("UIInterfaceOrientationPortrait")
};
