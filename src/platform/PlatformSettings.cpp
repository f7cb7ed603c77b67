#include "platform/PlatformSettings.h"

#include "base/Settings.h"

#include <cctype>
#include <cstdio>
#include <mutex>
#include <set>

namespace platform {
namespace {

// The character set a value may use. Address also demands an http or https prefix, while Any
// accepts every non-empty text.
enum class Form { Any, UpperAlnum, Alnum, Digits, Hex, Address };

struct Entry {
    const char* name;
    const char* fallback;   // the value when nothing else is configured
    Form form;
    int length;             // 0: any length
    // Puts the setting in secretNames(), and so among the values that nameOfSecretValue()
    // recognises.
    bool secret;
};

// Desktop values of the plug-in settings: they have the forms the vendors hand out, and mean
// nothing outside this machine.
const Entry kEntries[] = {
    {"amoad_video_id", "ZRVIDEO000000001", Form::UpperAlnum, 16, true},
    {"amoad_video_key", "ZRVIDEOKEY000001", Form::UpperAlnum, 16, true},
    {"amoad_wall_id", "ZRWALL0000000001", Form::UpperAlnum, 16, true},
    {"amoad_wall_key", "ZRWALLKEY0000001", Form::UpperAlnum, 16, true},
    {"amoad_trigger_id1", "ZRTRIGGER001", Form::UpperAlnum, 12, true},
    {"amoad_trigger_id2", "ZRTRIGGER002", Form::UpperAlnum, 12, true},
    {"amoad_trigger_id3", "ZRTRIGGER003", Form::UpperAlnum, 12, true},
    {"amoad_trigger_id4", "ZRTRIGGER004", Form::UpperAlnum, 12, true},
    {"amoad_label_ios", "zururiva_ios", Form::Any, 0, false},
    {"amoad_label_android", "zururiva_android", Form::Any, 0, false},
    {"fox_conversion_address", "https://conversion.zururiva.invalid/first-launch", Form::Address, 0, true},
    {"fox_ltv_point_id", "4821", Form::Digits, 4, true},
    {"growthpush_application_id", "4821", Form::Digits, 4, true},
    {"growthpush_credential", "ZururivaGrowthPushCredential0001", Form::Alnum, 32, true},
    {"growthpush_sender_id", "482100000001", Form::Digits, 12, true},
    {"nend_banner_key", "5a7572757269766162616e6e65726b6579303031", Form::Hex, 40, true},
    {"nend_banner_spot", "482101", Form::Digits, 6, true},
    {"nend_interstitial_key", "5a75727572697661696e7465727374697469616c", Form::Hex, 40, true},
    {"nend_interstitial_spot", "482102", Form::Digits, 6, true},
    // Java classes of the vendors' wrappers on the phone (JNI names, "/" between packages).
    {"jni_class_video", "com/zururiva/game/plugin/VideoAdPlugin", Form::Any, 0, false},
    {"jni_class_wall", "com/zururiva/game/plugin/OfferWallPlugin", Form::Any, 0, false},
    {"jni_class_nend", "com/zururiva/game/plugin/NendPlugin", Form::Any, 0, false},
    {"jni_class_fox", "com/zururiva/game/plugin/FoxTrackPlugin", Form::Any, 0, false},
    {"jni_class_push", "com/zururiva/game/plugin/GrowthPushPlugin", Form::Any, 0, false},
    // Desktop host: how the stand-in video ends (completed, closed, failed, nofill) and after
    // how many seconds; the browser command ("off" keeps every address unopened, as tests do).
    {"desktop_video_outcome", "completed", Form::Any, 0, false},
    {"desktop_video_seconds", "3", Form::Digits, 0, false},
    {"desktop_browser", "xdg-open", Form::Any, 0, false},
    // Desktop host: "none" answers every banner and interstitial as a network with nothing to
    // show; "demo" shows the house stand-ins. "desktop" opens pages and posts beside the game;
    // "phone" takes the player out of the app for each of them, as a phone does.
    {"desktop_ads", "none", Form::Any, 0, false},
    {"desktop_trips", "desktop", Form::Any, 0, false},
    // The house ads' and the offer wall's pages: <address>/<offer>.
    {"desktop_offer_address", "https://zururiva.example.com/offers", Form::Address, 0, false},
};

// Compares names exactly, case included. The returned pointer refers to the static table and stays
// valid for the life of the program.
const Entry* find(const std::string& name) {
    for (const auto& e : kEntries)
        if (name == e.name) return &e;
    return nullptr;
}

// Checks length first, then each character, then the form as a whole. With Digits and length 6,
// "12345" fails on length and "12345x" on its last character.
bool hasForm(const Entry& e, const std::string& v) {
    if (e.length > 0 && static_cast<int>(v.size()) != e.length) return false;
    // Read as unsigned char because the ctype functions are undefined for negative values, which
    // bytes of UTF-8 text can be where char is signed.
    for (unsigned char c : v) {
        switch (e.form) {
        case Form::Any: break;
        case Form::UpperAlnum: if (!std::isdigit(c) && !std::isupper(c)) return false; break;
        case Form::Alnum: if (!std::isalnum(c)) return false; break;
        case Form::Digits: if (!std::isdigit(c)) return false; break;
        case Form::Hex: if (!std::isxdigit(c)) return false; break;
        case Form::Address: if (std::isspace(c) || std::iscntrl(c)) return false; break;
        }
    }
    if (e.form == Form::Address) return v.rfind("http://", 0) == 0 || v.rfind("https://", 0) == 0;
    // The loop does not run for an empty text, so emptiness has to be refused here for settings
    // without a fixed length.
    return !v.empty();
}

} // namespace

std::string PlatformSettings::get(const std::string& name) {
    const Entry* e = find(name);
    // An unknown name is a different case from a malformed value: it is reported on every call and
    // never reaches Settings.
    if (!e) {
        std::fprintf(stderr, "settings: %s: no such platform setting\n", name.c_str());
        return "";
    }
    const std::string value = Settings::getInstance().get(name, e->fallback);
    if (!hasForm(*e, value)) {
        static std::mutex mutex;
        // Shared by all calls so that a setting read often is reported once per run; the mutex is
        // needed because get() may run on several threads.
        static std::set<std::string> reported;
        std::lock_guard<std::mutex> lock(mutex);
        // The value itself stays out of the message: it may be a key.
        if (reported.insert(name).second)
            std::fprintf(stderr, "settings: %s: the value does not have the form the vendor hands out\n", name.c_str());
    }
    return value;
}

std::vector<std::string> PlatformSettings::secretNames() {
    std::vector<std::string> names;
    for (const auto& e : kEntries)
        if (e.secret) names.push_back(e.name);
    return names;
}

// Goes from a value back to the setting that holds it, so a caller can mention the name in place
// of the value. It compares the current values, not just the fallbacks.
std::string PlatformSettings::nameOfSecretValue(const std::string& value) {
    // An empty input names no setting, even if a secret setting were configured as empty.
    if (value.empty()) return "";
    // Table order decides between equal values: fox_ltv_point_id and growthpush_application_id
    // have the same fallback, so when both are left at it, the first is named.
    for (const auto& name : secretNames())
        if (get(name) == value) return name;
    return "";
}

} // namespace platform
