#pragma once
// A real JVM started in the test process with the Java host classes on its class path, and the
// library's JNI_OnLoad run against it, as when Java loads the library. One per process (a JVM
// cannot be started twice); each test runs in its own process.

#include "platform/JniCaller.h"

#include <jni.h>

#include <dlfcn.h>
#include <fstream>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace testsupport {

class JavaVm {
public:
    static JavaVm& shared() {
        static JavaVm vm;
        return vm;
    }

    JNIEnv* env() { return env_; }
    bool started() const { return env_ != nullptr; }

    // A static call into the host classes for the test's own steering (not the library's helper).
    void call(const char* cls, const char* method, const char* sig, std::vector<jvalue> args = {}) {
        jclass c = env_->FindClass(cls);
        ASSERT_TRUE(c) << cls;
        jmethodID m = env_->GetStaticMethodID(c, method, sig);
        ASSERT_TRUE(m) << method << sig;
        env_->CallStaticVoidMethodA(c, m, args.data());
        ASSERT_FALSE(env_->ExceptionCheck()) << method << " threw";
        env_->DeleteLocalRef(c);
    }
    void callWithText(const char* cls, const char* method, const std::string& text) {
        jvalue v;
        v.l = platform::JniCaller::toJava(env_, text);
        call(cls, method, "(Ljava/lang/String;)V", {v});
        env_->DeleteLocalRef(v.l);
    }
    void callWithNull(const char* cls, const char* method) {
        jvalue v;
        v.l = nullptr;
        call(cls, method, "(Ljava/lang/String;)V", {v});
    }

    // The calls the library made since the last take, as the host classes recorded them.
    std::vector<std::string> takeCalls() {
        jclass c = env_->FindClass("com/zururiva/game/HostRecorder");
        jmethodID m = env_->GetStaticMethodID(c, "takeCalls", "()[Ljava/lang/String;");
        auto array = static_cast<jobjectArray>(env_->CallStaticObjectMethod(c, m));
        std::vector<std::string> out;
        for (jsize i = 0; array && i < env_->GetArrayLength(array); ++i) {
            auto s = static_cast<jstring>(env_->GetObjectArrayElement(array, i));
            out.push_back(platform::JniCaller::fromJava(env_, s));
            env_->DeleteLocalRef(s);
        }
        env_->DeleteLocalRef(array);
        env_->DeleteLocalRef(c);
        return out;
    }

private:
    JavaVm() {
        std::ifstream paths(std::string(ZURURIVA_BINARY_DIR) + "/java/jvm.txt");
        std::string libjvm, jar;
        std::getline(paths, libjvm);
        std::getline(paths, jar);
        void* lib = dlopen(libjvm.c_str(), RTLD_NOW | RTLD_GLOBAL);
        if (!lib) {
            ADD_FAILURE() << "libjvm not loaded: " << dlerror();
            return;
        }
        using Create = jint (*)(JavaVM**, void**, void*);
        auto create = reinterpret_cast<Create>(dlsym(lib, "JNI_CreateJavaVM"));
        std::string classPath = "-Djava.class.path=" + jar;
        JavaVMOption options[2];
        options[0].optionString = classPath.data();
        options[1].optionString = const_cast<char*>("-Xrs");   // leave the process's signals alone
        JavaVMInitArgs init{};
        init.version = JNI_VERSION_1_8;
        init.nOptions = 2;
        init.options = options;
        init.ignoreUnrecognized = JNI_FALSE;
        JavaVM* vm = nullptr;
        if (!create || create(&vm, reinterpret_cast<void**>(&env_), &init) != JNI_OK) {
            ADD_FAILURE() << "the JVM did not start";
            env_ = nullptr;
            return;
        }
        EXPECT_EQ(JNI_OnLoad(vm, nullptr), JNI_VERSION_1_6);
    }

    JNIEnv* env_ = nullptr;
};

} // namespace testsupport
