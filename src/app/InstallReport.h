#pragma once
// "foxFlag": whether the install tracker's first trip out of the app is behind the player.
// Until it is, no scene starts at launch and no planning run happens on the way to the
// background; the first return from that trip shows the logo scene and sets it.
//
// The tracker takes the player out once only, and a kill or a full disk at the very first start
// can leave the flag unwritten after it did (keyvalue.json damaged, emptied or gone on an
// established player does the same). A launch that waited for that trip again would show
// nothing, for ever. So the flag is decided once per launch, before the launch writes anything:
//   - a flag stored as true or false holds;
//   - a missing or damaged one reads as reported, and is stored so, in a folder that already
//     holds the game data (blubby.db) or the tracker's marker (fox-conversion-sent);
//   - a folder with neither is a first launch, with the tracker's trip.

class InstallReport {
public:
    static void decideAtLaunch();     // first thing at launch, before anything of it is written
    static bool reported();           // the flag as decided (and set since)
    static void markReported();       // the first return (or a launch that shows the logo anyway): stored at once

    static constexpr const char* kFlag = "foxFlag";
};
