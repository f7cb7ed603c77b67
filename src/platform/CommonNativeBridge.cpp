#include "platform/CommonNativeBridge.h"

#include "platform/PlatformServices.h"

using platform::PlatformServices;

void CommonNativeBridge::cancelLocalNotification(Tag tag) { PlatformServices::activity().cancelLocalNotification(tag); }

void CommonNativeBridge::showIndicator(const std::string& message) {
    PlatformServices::activity().onShowIndicator(message);
}

void CommonNativeBridge::removeIndicator() { PlatformServices::activity().onRemoveIndicator(); }

void CommonNativeBridge::saveImage(const std::string& path) { PlatformServices::activity().onSaveImageToPhotos(path); }
