#pragma once
// Static helpers shared across the game: the list texts stored in columns and parameters,
// the weighted and shuffled draws of the visitor selection, and the screen-shape test.

#include <string>
#include <vector>

namespace engine { class Node; }

class MyUtility {
public:
    // --- list texts ("1009,0,0,0,0"; structured parameters "1,10|2,20") ---
    static std::vector<int> parseString2VecInt(const std::string& s, char separator);          // pieces as integers
    static std::vector<std::string> parseString2VecStr(const std::string& s, char separator);  // pieces as texts
    static std::string parseVecInt2Str(const std::vector<int>& v);                             // joined by ","

    // --- draws (lrand48) ---
    static int getIndexByRandNum(const std::vector<int>& weights, int x);  // first index whose running sum >= x
    static std::vector<int> getRandomNumVec(int n);                        // a random permutation of 0..n-1

    // --- nodes and screens ---
    static bool isEmpty(const std::vector<engine::Node*>& nodes);  // true when the list is empty
    static bool is4InchDisplay();                                  // screen height / width >= 1.775
};
