#pragma once
// Names of the app's Java side. The activity's package is chosen here, once; everything that
// names the activity class (JNI lookups, the class name handed to the ad plug-ins) derives from it.

#include <string>

namespace platform {

class JavaNames {
public:
    static constexpr const char* kPackage = "com/zururiva/game";   // the Java package of AppActivity

    static std::string appActivity() { return std::string(kPackage) + "/AppActivity"; }   // JNI form
    static std::string appActivityDotted() {                                              // as the plug-ins take it
        std::string s = appActivity();
        for (char& c : s)
            if (c == '/') c = '.';
        return s;
    }
};

} // namespace platform
