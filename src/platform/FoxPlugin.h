#pragma once
// F.O.X install and session tracking, as the game calls it.

#include <string>

class FoxPlugin {
public:
    static void sendConversion(const std::string& address);   // at launch; the first one opens the address outside
    static void sendStartSession();                           // at launch and on every return
    static void sendLtv(const std::string& pointId);          // when the terrace tutorial ends

    // The first conversion has been sent from this data folder before: the host that sends it
    // leaves a marker there (fox-conversion-sent).
    static bool conversionSentBefore();
};
