// What the library does when Java loads it: keep the VM, cache the activity class and the
// plug-in wrapper classes as global references, register the native entries, and serve the
// bridges through JNI from then on.

#include "platform/ApppPlayVideoAdSDKPlugin.h"
#include "platform/JavaNames.h"
#include "platform/JniActivityHost.h"
#include "platform/JniCaller.h"
#include "platform/JniPluginHost.h"
#include "platform/NativeEvents.h"
#include "platform/PlatformServices.h"
#include "platform/PlatformSettings.h"

#include <cstdio>
#include <memory>

using platform::JniCaller;

namespace {

// AppActivity.cbShare(): a share has been completed.
void JNICALL nativeCbShare(JNIEnv*, jclass) { NativeEvents::postShareFinished(); }

// AppActivity.savedImage(String result): the gallery save has finished.
void JNICALL nativeSavedImage(JNIEnv* env, jclass, jstring result) {
    NativeEvents::postImageSaved(JniCaller::fromJava(env, result));
}

// The video wrapper's onVideoEvent(String event, String a, String b, String c).
void JNICALL nativeVideoEvent(JNIEnv* env, jclass, jstring event, jstring a, jstring b, jstring c) {
    ApppPlayVideoAdSDKPlugin::post(JniCaller::fromJava(env, event), JniCaller::fromJava(env, a),
                                   JniCaller::fromJava(env, b), JniCaller::fromJava(env, c));
}

bool registerOn(JNIEnv* env, const std::string& className, const JNINativeMethod* methods, int count) {
    jclass cls = JniCaller::findClass(env, className);
    if (!cls) return false;
    if (env->RegisterNatives(cls, methods, count) != JNI_OK || JniCaller::clearException(env)) {
        std::fprintf(stderr, "jni: natives of %s cannot be registered\n", className.c_str());
        return false;
    }
    return true;
}

} // namespace

extern "C" JNIEXPORT jint JNICALL JNI_OnLoad(JavaVM* vm, void*) {
    JNIEnv* env = nullptr;
    if (vm->GetEnv(reinterpret_cast<void**>(&env), JNI_VERSION_1_6) != JNI_OK) return JNI_ERR;
    JniCaller::attachVm(vm);

    static const JNINativeMethod activityNatives[] = {
        {const_cast<char*>("cbShare"), const_cast<char*>("()V"), reinterpret_cast<void*>(nativeCbShare)},
        {const_cast<char*>("savedImage"), const_cast<char*>("(Ljava/lang/String;)V"),
         reinterpret_cast<void*>(nativeSavedImage)},
    };
    registerOn(env, platform::JavaNames::appActivity(), activityNatives, 2);

    static const JNINativeMethod videoNatives[] = {
        {const_cast<char*>("onVideoEvent"), const_cast<char*>(platform::JniPluginHost::kVideoEventSignature),
         reinterpret_cast<void*>(nativeVideoEvent)},
    };
    registerOn(env, platform::PlatformSettings::get("jni_class_video"), videoNatives, 1);
    // Looked up here, on a thread Java made, where the app's class loader finds them.
    for (const char* setting : {"jni_class_wall", "jni_class_nend", "jni_class_fox", "jni_class_push"})
        JniCaller::cacheClass(env, platform::PlatformSettings::get(setting));

    platform::PlatformServices::install(std::make_shared<platform::JniActivityHost>(),
                                        std::make_shared<platform::JniPluginHost>());
    return JNI_VERSION_1_6;
}
