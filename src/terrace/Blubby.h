#pragma once
// A creature as a node of its own: its scene file with the shared "blubby.csb" over it, idling.

#include "terrace/GameObject.h"

#include <string>

class Blubby : public GameObject {
public:
    static Blubby* create(const std::string& file, int id);   // null when the creature's file is missing
    bool initialize(const std::string& file, int id);         // both files at (2, 2), "blubby.csb" looping

    int width = 100;                                          // the creature's usual size on the terrace
    int height = 70;
    std::string name;
    std::string description;
    std::string filePath;
    int id = 0;

protected:
    Blubby() = default;
};
