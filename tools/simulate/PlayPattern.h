#pragma once
// How the player plays, for the designer's simulation: how long they stay away, how long they
// stay in the game, when they sleep, which toys stand where and which food is put out and when
// it is refilled. Read from a small text file, one setting a line, '#' starting a comment:
//
//     away 180            # minutes between leaving the game and coming back
//     stay 5              # minutes spent in the game each time
//     sleep 23:00 07:00   # no returns at night; the first one comes when it ends
//     start 08:00         # time of day of the first launch
//     food 3002           # food put out at the start
//     refill 720          # put it out again after this many minutes; "refill empty": when empty
//     expansion 2         # terrace expansion level
//     toy 0 2008          # place and toy tag; a big toy is listed on both places of its pair
//     toy 1 2008

#include <string>
#include <utility>
#include <vector>

struct PlayPattern {
    int awayMinutes = 180;                   // between leaving and coming back
    int stayMinutes = 5;                     // in the game each time
    int sleepFrom = -1;                      // minute of the day the night starts; -1: no night
    int sleepTo = -1;                        // minute of the day it ends
    int startMinuteOfDay = 8 * 60;           // first launch
    int foodTag = 3001;                      // put out at the start
    int refillMinutes = 0;                   // 0: put out again when empty
    int expansionLevel = 0;
    std::vector<std::pair<int, int>> toys;   // place 0..13, toy tag

    // Reads the text; false and a sentence naming the line when something is wrong.
    static bool parse(const std::string& text, PlayPattern& pattern, std::string& error);
};
