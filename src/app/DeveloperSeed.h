#pragma once
// The developer seed: a player past every tutorial, with three toys bought and standing on the
// first places, a fresh can of mackerel served and shells left over, so that the
// terrace and every screen after it can be played without going through the tutorials. It
// goes through the game's own operations (purchases, serving, the placing write-back), exactly
// as a player's taps would.
//
// It needs the master data; asked for at launch (--seed), it waits for the start-up chain and
// is applied before the first switch to the terrace.

class DeveloperSeed {
public:
    static bool apply();            // now; false (nothing changed) without master data
    static void requestAtStart();   // apply once the start-up chain has the master data
    static bool takeRequest();      // the start-up chain asks: true once after requestAtStart

    static constexpr int kToys = 3;             // the cheapest toys in normal shells that fit a normal place
    static constexpr int kFoodId = 2;           // the mackerel can (three servings a purchase)
};
