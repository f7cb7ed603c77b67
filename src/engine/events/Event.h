#pragma once
// What a listener is called with besides the touch: the kind of event, and a way to keep the
// listeners after this one from seeing it.

#include <string>

namespace engine {

class Node;

class Event {
public:
    enum class Type { touch, custom };

    explicit Event(Type type) : type_(type) {}
    virtual ~Event() = default;

    Type getType() const { return type_; }
    void stopPropagation() { stopped_ = true; }          // later listeners do not get it
    bool isStopped() const { return stopped_; }
    Node* getCurrentTarget() const { return current_; }  // node of the listener being called (null for fixed priority)
    void setCurrentTarget(Node* n) { current_ = n; }

private:
    Type type_;
    bool stopped_ = false;
    Node* current_ = nullptr;
};

// A named event with the sender's data, see EventDispatcher::dispatchCustomEvent.
class CustomEvent : public Event {
public:
    CustomEvent(const std::string& name, void* data) : Event(Type::custom), name_(name), data_(data) {}
    const std::string& getEventName() const { return name_; }
    void* getUserData() const { return data_; }

private:
    std::string name_;
    void* data_;
};

} // namespace engine
