/*
 * Ties a database transaction to an edited copy of DataManager's field data. Callers change the
 * copy through field(), and commit() writes it back only after the transaction has returned 0. Any
 * other code shows the message box and leaves memory alone.
 */
#include "app/SaveUnit.h"

#include "base/Settings.h"
#include "engine/base/Log.h"
#include "platform/CommonNativeBridge.h"

namespace {
constexpr const char* kDefaultTitle = "没能保存";
constexpr const char* kDefaultMessage = "刚才的进度没能保存下来，露台还是原来的样子。请确认手机还有存储空间，然后再试一次。";
} // namespace

SaveUnit::SaveUnit() = default;

std::vector<DataManager::_fieldStruct>& SaveUnit::field() {
    // A flag marks the copy as taken, so later calls return the edited copy instead of overwriting
    // it.
    if (!fieldTaken_) {
        field_ = DataManager::getInstance()->fieldData;
        fieldTaken_ = true;
    }
    return field_;
}

bool SaveUnit::commit() {
    code_ = transaction_.commit();
    if (code_ != 0) {
        tellNotSaved();
        return false;
    }
    // The flag comes first: without field(), field_ is empty and must not be measured or
    // published.
    if (fieldTaken_ && engine::Log::check(field_.size() == static_cast<size_t>(DataManager::kPlaceCount), "save",
                                          "the field data keeps its 14 places"))
        DataManager::getInstance()->fieldData = field_;
    return true;
}

int SaveUnit::code() const { return code_; }

void SaveUnit::tellNotSaved() { CommonNativeBridge::showMessageBox(notSavedTitle(), notSavedMessage()); }

std::string SaveUnit::notSavedTitle() { return Settings::getInstance().get("save_failed_title", kDefaultTitle); }

std::string SaveUnit::notSavedMessage() { return Settings::getInstance().get("save_failed_message", kDefaultMessage); }
