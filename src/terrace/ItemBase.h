#pragma once
// Something the player owns or can buy: id, name, description and picture file.

#include "terrace/GameObject.h"

#include <string>

class ItemBase : public GameObject {
public:
    virtual int getId() const { return id_; }
    virtual void setId(int id) { id_ = id; }
    virtual void setName(const std::string& name) { itemName_ = name; }
    virtual void setDescription(const std::string& description) { description_ = description; }
    virtual const std::string& getFilePath() const { return filePath_; }
    virtual void setFilePath(const std::string& path) { filePath_ = path; }
    const std::string& getName() const { return itemName_; }             // the item's name (not the node's)
    const std::string& getDescription() const { return description_; }

protected:
    ItemBase() = default;

private:
    int id_ = 0;
    std::string itemName_;
    std::string description_;
    std::string filePath_;
};
