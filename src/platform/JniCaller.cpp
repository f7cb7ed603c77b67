/*
 * Carries calls from C++ into static Java methods. callVoid and callString each hand a small
 * lambda to withMethod, which obtains the thread's JNIEnv, the class and the method ID, converts
 * the arguments, runs the lambda and turns a Java exception into a false result. The VM pointer
 * and the class map are process-wide, and a mutex guards the map. attachVm has to come first,
 * because env() gives null without a VM and the calls then return false.
 */
#include "platform/JniCaller.h"

#include <cstdint>
#include <cstdio>
#include <map>
#include <mutex>
#include <vector>

namespace platform {
namespace {

JavaVM* gVm = nullptr;
std::mutex gClassesMutex;
// Holds no null handles, because findClass returns before the insert when a step fails. A miss is
// not remembered, so a missing class is looked up again on the next call.
std::map<std::string, jclass> gClasses;   // global references

// UTF-8 to UTF-16 code units; a malformed sequence becomes U+FFFD rather than losing the rest.
std::vector<jchar> toUtf16(const std::string& s) {
    std::vector<jchar> out;
    // The byte count is an upper bound: one to three bytes give one unit, and four bytes give two.
    out.reserve(s.size());
    size_t i = 0;
    const size_t n = s.size();
    while (i < n) {
        unsigned char c = static_cast<unsigned char>(s[i]);
        uint32_t cp = 0xFFFD;
        size_t len = 1;
        if (c < 0x80) {
            cp = c;
        } else if ((c >> 5) == 0x6) {
            len = 2;
        } else if ((c >> 4) == 0xE) {
            len = 3;
        } else if ((c >> 3) == 0x1E) {
            len = 4;
        }
        if (len > 1) {
            // A sequence cut off by the end of the text fails here, before any byte past the end
            // is read.
            bool ok = i + len <= n;
            // Keeps the payload bits of the lead byte: the mask is 0x1F for two bytes, 0x0F for
            // three and 0x07 for four.
            uint32_t v = c & (0xFF >> (len + 1));
            for (size_t k = 1; ok && k < len; ++k) {
                unsigned char cc = static_cast<unsigned char>(s[i + k]);
                if ((cc >> 6) != 0x2) ok = false;
                else v = (v << 6) | (cc & 0x3F);
            }
            // Smallest code point allowed for each length, indexed by len, which rejects overlong
            // forms. The bytes C0 80 decode to 0, below 0x80, so they become two U+FFFD instead of
            // a NUL.
            static const uint32_t kMin[] = {0, 0, 0x80, 0x800, 0x10000};
            if (ok && v >= kMin[len] && v <= 0x10FFFF && !(v >= 0xD800 && v <= 0xDFFF)) {
                cp = v;
            } else {
                // Skips only the lead byte, so that a valid character right after a broken
                // sequence is still decoded.
                len = 1;
            }
        }
        // Code points above U+FFFF need a surrogate pair: U+1F600 leaves 0xF600, which splits into
        // D83D and DE00.
        if (cp >= 0x10000) {
            cp -= 0x10000;
            out.push_back(static_cast<jchar>(0xD800 + (cp >> 10)));
            out.push_back(static_cast<jchar>(0xDC00 + (cp & 0x3FF)));
        } else {
            out.push_back(static_cast<jchar>(cp));
        }
        i += len;
    }
    return out;
}

// Expects a code point that is not a surrogate; fromJava replaces lone ones beforehand. U+20AC
// takes the three-byte branch and gives E2 82 AC.
void appendUtf8(std::string& out, uint32_t cp) {
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        out += static_cast<char>(0xC0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        out += static_cast<char>(0xE0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (cp >> 18));
        out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
}

// Calls one static method with every argument converted; releases the strings it made.
template <typename Call>
bool withMethod(const std::string& className, const char* method, const char* signature,
                std::initializer_list<JniCaller::Arg> args, Call call) {
    JNIEnv* env = JniCaller::env();
    if (!env) return false;
    jclass cls = JniCaller::findClass(env, className);
    if (!cls) return false;
    jmethodID id = env->GetStaticMethodID(cls, method, signature);
    // The exception check stands first so that it runs even when id is null: a failed lookup
    // leaves an exception pending, and it must be cleared before further JNI calls.
    if (JniCaller::clearException(env) || !id) {
        std::fprintf(stderr, "jni: %s.%s%s: method not found\n", className.c_str(), method, signature);
        return false;
    }
    std::vector<jvalue> values;
    std::vector<jobject> made;
    bool ok = true;
    for (const auto& a : args) {
        // Int, Float and Bool arguments already hold their jvalue; only Text needs a Java string
        // made for this call.
        jvalue v = a.value;
        if (a.kind == JniCaller::Arg::Text) {
            jstring s = JniCaller::toJava(env, a.text);
            // A failed string does not end the loop, but it prevents the call. Its null stays in
            // the list, hence the null test at the release.
            if (!s) ok = false;
            made.push_back(s);
            v.l = s;
        }
        values.push_back(v);
    }
    if (ok) {
        // The values travel as an untyped jvalue array, so their order and kinds must match the
        // signature; nothing here compares the two.
        call(env, cls, id, values.data());
        if (JniCaller::clearException(env)) {
            std::fprintf(stderr, "jni: %s.%s threw\n", className.c_str(), method);
            ok = false;
        }
    }
    // On a thread attached from native code there is no return to Java that would free these
    // references, so they would pile up with each call.
    for (jobject o : made)
        if (o) env->DeleteLocalRef(o);
    return ok;
}

} // namespace

void JniCaller::attachVm(JavaVM* vm) { gVm = vm; }

JavaVM* JniCaller::vm() { return gVm; }

// A JNIEnv is valid only on its own thread, so it is asked for at each call and not stored.
JNIEnv* JniCaller::env() {
    if (!gVm) return nullptr;
    JNIEnv* env = nullptr;
    jint got = gVm->GetEnv(reinterpret_cast<void**>(&env), JNI_VERSION_1_6);
    if (got == JNI_EDETACHED) {
        if (gVm->AttachCurrentThread(reinterpret_cast<void**>(&env), nullptr) != JNI_OK) return nullptr;
    } else if (got != JNI_OK) {
        return nullptr;
    }
    return env;
}

// Called to fill the map early. Later calls from natively attached threads then find the class
// there and do not depend on FindClass, which cannot see the app's classes on such a thread.
bool JniCaller::cacheClass(JNIEnv* env, const std::string& name) {
    return findClass(env, name) != nullptr;
}

jclass JniCaller::findClass(JNIEnv* env, const std::string& name) {
    {
        // The lock is dropped before FindClass, so no JNI lookup runs while it is held. Two
        // threads may therefore both miss and look up the same name.
        std::lock_guard<std::mutex> lock(gClassesMutex);
        auto it = gClasses.find(name);
        if (it != gClasses.end()) return it->second;
    }
    jclass local = env->FindClass(name.c_str());
    if (clearException(env) || !local) {
        std::fprintf(stderr, "jni: class %s not found\n", name.c_str());
        return nullptr;
    }
    // A local reference is bound to this thread and this native call; the cached handle has to
    // outlive both.
    jclass global = static_cast<jclass>(env->NewGlobalRef(local));
    env->DeleteLocalRef(local);
    if (!global) return nullptr;
    std::lock_guard<std::mutex> lock(gClassesMutex);
    auto [it, inserted] = gClasses.emplace(name, global);
    // Another thread stored the class first: its reference stays, ours is released, and both
    // callers get the same handle.
    if (!inserted) env->DeleteGlobalRef(global);
    return it->second;
}

// Fetches the env before gVm is cleared, since deleting global references needs it. Handles that
// findClass returned earlier must not be used afterwards.
void JniCaller::forgetAll() {
    JNIEnv* e = env();
    std::lock_guard<std::mutex> lock(gClassesMutex);
    if (e)
        for (auto& [name, cls] : gClasses) e->DeleteGlobalRef(cls);
    gClasses.clear();
    gVm = nullptr;
}

bool JniCaller::callVoid(const std::string& className, const char* method, const char* signature,
                         std::initializer_list<Arg> args) {
    return withMethod(className, method, signature, args, [](JNIEnv* env, jclass cls, jmethodID id, const jvalue* v) {
        env->CallStaticVoidMethodA(cls, id, v);
    });
}

bool JniCaller::callString(const std::string& className, const char* method, const char* signature,
                           std::string& result, std::initializer_list<Arg> args) {
    // Emptied up front and filled only on success, so a failed call cannot leave the caller's old
    // text in place.
    result.clear();
    std::string got;
    bool ok = withMethod(className, method, signature, args, [&](JNIEnv* env, jclass cls, jmethodID id, const jvalue* v) {
        // The signature must name a method that returns a String, because the result is cast to
        // jstring without a check.
        jobject r = env->CallStaticObjectMethodA(cls, id, v);
        if (env->ExceptionCheck()) return;   // withMethod clears it and reports the failure
        got = fromJava(env, static_cast<jstring>(r));
        if (r) env->DeleteLocalRef(r);
    });
    if (ok) result = got;
    return ok;
}

// Uses NewString and not NewStringUTF, which expects modified UTF-8 and would not take four-byte
// characters in their standard form.
jstring JniCaller::toJava(JNIEnv* env, const std::string& utf8) {
    std::vector<jchar> units = toUtf16(utf8);
    jstring s = env->NewString(units.data(), static_cast<jsize>(units.size()));
    if (clearException(env)) return nullptr;
    return s;
}

std::string JniCaller::fromJava(JNIEnv* env, jstring text) {
    if (!text) return "";
    const jsize n = env->GetStringLength(text);
    const jchar* units = env->GetStringChars(text, nullptr);
    if (clearException(env) || !units) return "";
    std::string out;
    out.reserve(static_cast<size_t>(n));
    for (jsize i = 0; i < n; ++i) {
        uint32_t u = units[i];
        // Joins a surrogate pair, the reverse of toUtf16: D83D DE00 gives 0x10000 + 0xF400 + 0x200
        // = U+1F600. The extra increment steps over the second unit.
        if (u >= 0xD800 && u <= 0xDBFF && i + 1 < n && units[i + 1] >= 0xDC00 && units[i + 1] <= 0xDFFF) {
            u = 0x10000 + ((u - 0xD800) << 10) + (units[i + 1] - 0xDC00);
            ++i;
        } else if (u >= 0xD800 && u <= 0xDFFF) {
            u = 0xFFFD;   // a lone surrogate
        }
        appendUtf8(out, u);
    }
    env->ReleaseStringChars(text, units);
    return out;
}

// Few JNI functions may be called while an exception is pending, so callers test this right after
// a step that can throw.
bool JniCaller::clearException(JNIEnv* env) {
    if (!env->ExceptionCheck()) return false;
    env->ExceptionDescribe();
    env->ExceptionClear();
    return true;
}

} // namespace platform
