#pragma once
// Who visits one place of the terrace during one visit window, and the planning of one place.
//
// Whether anybody comes depends on how crowded the whole terrace already is during the window
// (the occupancy timeline, one counter per minute of the run); who comes depends on the toy
// (favourites first), a rarity draw and the conditions each creature carries in table `blubby`.
// Every draw is lrand48(), taken in a fixed order, so a run seeded from the same microseconds
// over the same data chooses the same visitors.
//
// Master rows (creatures, toys, foods) are read into a parsed snapshot by resetBlubbyNumVec(),
// i.e. at the start of every planning run. The player's values the conditions need (expansion
// level, friend points) are read from the accessors' copies once and read again only when one
// of those copies has changed, so a run reads them once, not once per creature checked.

#include <vector>

class SelectBlubbyAlgorithm {
public:
    static SelectBlubbyAlgorithm* getInstance();     // created on first use

    virtual int getIdxMotherAppeared() const;        // place where the mother came in the first pass
    virtual void setIdxMotherAppeared(int place);    // recorded by the planning run
    virtual ~SelectBlubbyAlgorithm();

    // --- planning ---
    bool ExecuteBlubbyAlgorithmByOneToy(const int& toyTag, const int& place, const int& minutes);  // plans one place; true when the mother came
    int selectStayTimeMin();                          // length in minutes of the next window

    // --- one window ---
    std::vector<int> selectBlubbys(const int& toyTag, const int& foodRest, const int& foodTag, const int& place,
                                   const int& hour, const int& startMinute, const int& stayMinutes);  // five tags, 0 = empty slot

    // --- occupancy timeline ---
    void resetBlubbyNumVec(const int& minutes);       // that many minutes, all zero; re-reads the master rows
    void addBlubbyNumVec(const int& tag, const int& startMinute, const int& stayMinutes);  // one more creature over the window
    bool isExistBlubby(const int& startMinute, const int& stayMinutes, const int& foodTag); // the crowding draw

    // --- choice of one creature ---
    int selectBlubby(const int& toyTag, const int& foodRest, const int& foodTag, const int& place, const int& hour);  // a tag or 0
    int selectBlubby4FavoriteToy(const int& toyTag, const int& foodRest, const int& foodTag, const int& place,
                                 const int& hour);    // a favourite of the toy, or 0
    int selectRareLevel(const int& toyTag, const int& foodRest, const int& foodTag, const int& place,
                        const int& hour);             // the rarity drawn, lowered until somebody qualifies
    int selectBlubbyByRareLevel(const int& level, const int& toyTag, const int& foodRest, const int& foodTag,
                                const int& place, const int& hour);  // a selectable creature of that rarity, or 0

    // --- conditions (id is the creature's master id) ---
    bool isSelectableBlubby(const int& id, const int& toyTag, const int& foodRest, const int& foodTag,
                            const int& place, const int& hour);      // all conditions below, in this order
    bool isSatisfiedExpansionLevelCondition(const int& id);          // terrace expanded far enough
    bool isSatisfiedToyCondition(const int& id, const int& toyTag);  // no toy condition, or this toy
    bool isSatisfiedVisitTimeCondition(const int& id, const int& hour);  // start <= hour <= end, no wrap
    bool isSatisfiedFriendPointCondition(const int& id);             // friends with the creatures it names
    bool isSatisfiedSpecialCondition(const int& id, const int& foodRest, const int& foodTag, const int& place);  // mother, carried one
    bool isAbleExistCarryBlubby(const int& place);                   // places 4, 5, 9, 10, 11
    bool isNotNeedPutToy(const int& place);                          // places 1, 7, 10, 13: only size-1 toys bring visitors

    // --- the visitor list ---
    std::vector<int> orderFieldData(const std::vector<int>& list, const int& toyTag);  // 1026 alone at toys 2024..2027
    bool isSelectedMotherBlubby(const std::vector<int>& list);       // the list holds the mother

    // --- state of the running plan (meaningful only during the planning run) ---
    std::vector<int> blubbyNumVec;   // creatures on the terrace per minute, minute 0 = start of the run
    bool isMotherSelected = false;   // the mother has been scheduled in this run
    int motherEndMinute = 0;         // minute at which her window ends

private:
    // The master columns the selection reads, parsed once per run.
    struct Creature {
        int id = 0;
        int rareLevel = 0;
        int expansionLevel = 0;                // condition_expansion_level
        int startHour = 0;                     // condition_start_time
        int endHour = 0;                       // condition_end_time
        std::vector<int> conditionToys;        // toy numbers; {0} = any toy
        std::vector<int> conditionForBlubby;   // pairs of creature id and friend points; one number = none
        std::vector<int> favoriteToys;         // toy numbers; {0} = none
    };
    struct Toy {
        int toyTag = 0;
        int size = 0;
        int existBlubbyNum = 0;                // arrival attempts per window
    };
    struct Food {
        int foodTag = 0;
        int minBlubbyNum = 0;                  // crowding below this: somebody comes
        int maxBlubbyNum = 0;                  // crowding above this: nobody comes
        int minStayTime = 1;
        int maxStayTime = 1;
    };

    // The player's values the conditions read, and the copies they were read from.
    struct Player {
        long statusGeneration = -1;
        long blubbyGeneration = -1;
        int expansionLevel = 0;
        std::vector<int> friendPoints;         // by creature record id (position in userBlubby)
    };

    SelectBlubbyAlgorithm() = default;
    int expansionLevel();                      // read again when userStatus's copy changed
    const std::vector<int>& friendPoints();    // read again when userBlubby's copy changed
    void readMasterRows();
    const std::vector<Creature>& allCreatures();  // in table order
    const Creature* creature(int id);   // nullptr when the master has no such row
    const Toy* toy(int toyTag);
    const Food* food(int foodTag);

    int idxMotherAppeared = -1;

    std::vector<Creature> creatures;  // table order (position = id - 1); read on first use if no run started
    std::vector<Toy> toys;
    std::vector<Food> foods;
    bool masterRowsRead = false;
    Player playerValues;
};
