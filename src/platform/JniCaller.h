#pragma once
// The one way the game calls Java: class lookup (cached as global references), method lookup,
// argument conversion, the call, release of every local reference it made, and an exception
// check after every step. A step that fails (class or method missing, a Java exception) clears
// the exception and makes the call do nothing; a text result is then "". Texts cross as UTF-16,
// so every character (emoji included) arrives intact; a null Java string reads as "".

#include <jni.h>

#include <initializer_list>
#include <string>

namespace platform {

class JniCaller {
public:
    // One argument of a static call: text, int, float or bool, matching the signature.
    struct Arg {
        enum Kind { Text, Int, Float, Bool } kind;
        std::string text;
        jvalue value{};
        Arg(const std::string& s) : kind(Text), text(s) {}
        Arg(const char* s) : kind(Text), text(s ? s : "") {}
        Arg(int i) : kind(Int) { value.i = i; }
        Arg(float f) : kind(Float) { value.f = f; }
        Arg(bool b) : kind(Bool) { value.z = b ? JNI_TRUE : JNI_FALSE; }
    };

    // --- the Java VM (set when the library loads) ---
    static void attachVm(JavaVM* vm);                        // the VM every call goes through
    static JavaVM* vm();                                     // null before the library was loaded
    static JNIEnv* env();                                    // this thread's env, attached if needed; null without a VM
    static bool cacheClass(JNIEnv* env, const std::string& name);  // look up once, keep as a global reference
    static jclass findClass(JNIEnv* env, const std::string& name); // cached, else looked up and cached; null when missing
    static void forgetAll();                                 // drop cached classes and the VM (tests, unload)

    // --- calls of static methods; false when anything was missing or threw ---
    static bool callVoid(const std::string& className, const char* method, const char* signature,
                         std::initializer_list<Arg> args = {});
    static bool callString(const std::string& className, const char* method, const char* signature,
                           std::string& result, std::initializer_list<Arg> args = {});

    // --- texts ---
    static jstring toJava(JNIEnv* env, const std::string& utf8);    // new local reference (UTF-16)
    static std::string fromJava(JNIEnv* env, jstring text);         // UTF-8; "" for null
    static bool clearException(JNIEnv* env);                        // true when one was pending (it is printed and cleared)
};

} // namespace platform
