#pragma once
// The data manager: registers every table accessor by table name, owns the field data of the
// 14 terrace places (mirrored in `userField`), and carries the few values one scene leaves for
// the next. Reached through getInstance(); everything runs on the main thread.
//
// Launch order: the data folder's open (simulation/DataFolder.h: forgetFolder(), initialize(),
// copyDB2Data(), copyDB2Field()), then the first scene.

#include "data/MasterValidatorDAO.h"
#include "data/StoreStatus.h"

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

class SQLiteDAO;
namespace engine {
class HttpClient;
class HttpResponse;
}

class DataManager {
public:
    static constexpr int kPlaceCount = 14;   // places on the terrace, numbered 0..13
    static constexpr int kSlotCount = 5;     // visitor slots per place

    // A big toy stands on a pair of places, (0, 1), (2, 7), (4, 10) or (8, 13), and is drawn and
    // visited through the first; the second place of a pair is one for normal (size 1) toys.
    static constexpr bool isSecondPlaceOfPair(int place) { return place == 1 || place == 7 || place == 10 || place == 13; }

    // What stands on one place.
    struct _fieldStruct {
        std::vector<int32_t> blubby_ids = std::vector<int32_t>(kSlotCount, 0);  // creature tags; 0 = empty slot
        std::vector<int32_t> is_played = std::vector<int32_t>(kSlotCount, 0);   // 1 = played with during this visit
        int32_t toy_tag = 0;                                                    // toy on the place; 0 = none
    };

    struct Point {
        float x = 0;
        float y = 0;
    };

    static DataManager* getInstance();   // created on first call
    virtual ~DataManager();              // clears the instance

    // --- start-up ---
    // Creates every missing table with its first rows, all in one transaction. A database that
    // cannot be read with the key, is damaged or cannot be written is reported here and left as it is.
    StoreStatus initialize();
    void copyDB2Data();                  // loads every table (and `master`) into the accessors' copies
    void copyDB2Field();                 // fills fieldData from the copy of `userField`
    // The field data, the accessors' map and every value carried between scenes back to their
    // first state, and the application's start-up hooks unset: nothing of the folder open before stays.
    void forgetFolder();

    // --- master data at start-up (DataManagerMaster.cpp) ---
    // The first scene sends the version document's request with setInitialMasterData as its
    // completion. The chain ends in masterDataReady, or, offline with nothing stored yet, in
    // masterDataMissing. The master data document is asked for with the validator stored for
    // the entry's master data version (none when the entry forces an update); a 304 imports
    // nothing and plays on the stored master data.
    void setInitialMasterData(engine::HttpClient* client, engine::HttpResponse* response);  // version document arrived
    void continueWithStoredMasterData();   // the tail of the start that downloads nothing (no server to ask)
    void setMasterData(engine::HttpClient* client, engine::HttpResponse* response);         // master data document arrived
    // Checked, then every named table rebuilt and `validator` stored (empty: not from a
    // download, so the next start fetches the document whole), in one transaction; false:
    // nothing changed.
    bool importMasterData(const std::string& body, const MasterValidatorDAO::Validator& validator = {});
    bool hasMasterData();                              // every master table holds rows: the game can be played

    // --- master data without a server (DataManagerOffline.cpp) ---
    // No server to ask: none is configured, or it did not answer within the HTTP client's
    // timeouts. The game plays on the stored master data; a first start, with none stored,
    // imports the master data document shipped with the game first (same checked import as a
    // download). `why` opens the one line on the error stream that names the source used.
    void playWithoutServer(const std::string& why);
    bool importShippedMasterData();                    // the shipped document imported; false: nothing changed
    // The shipped documents: the folder masterdata/ of the resource root, laid out as the
    // servers' paths (json/game-master.json, static/setting-master.json). A build folder's is a
    // link to server/masterdata; an installed game's resource root is share/zururiva/.
    static std::string shippedMasterDataFolder();
    static constexpr const char* kShippedMasterDataFolder = "masterdata";
    // "zururiva: " + line on the error stream, unless it is the line said last (a start that
    // tries again says it once).
    void sayWhereTheMasterDataComesFrom(const std::string& line);

    // Set by the application: start-up goes on with the switch to the terrace (scene 2), after
    // the parameter record, the visit time, the catch-up and, when `downloaded` (this start
    // fetched or imported the master data document, even if the fetch failed), the expansion
    // prices.
    std::function<void(bool downloaded)> masterDataReady;
    // Set by the application: no master data stored, none to be had from a server that answered
    // with an error and none shipped; the loading screen says so and tries again.
    std::function<void()> masterDataMissing;

    // --- field data and `userField` ---
    void copyOneDataDB2Field(const int& place);       // refills one place from its `userField` row
    int copyField2DB();                               // writes all 14 places to `userField` (one transaction): 0, or why none was
    void initializeBlubbyFieldData(const int& place); // empties the place's creatures and flags in memory; the toy stays
    void updateVisitTime();                           // `last_visit_time` of `userStatus` = now

    // --- the planning run (on the way to the background) ---
    int ExecuteBlubbyAlgorithm();                     // plans every place's visits until the food is gone: 0, or why the old plan stays

    // --- members (all public; the scenes read and write them) ---
    std::map<std::string, SQLiteDAO*> tableAccessors;   // table name -> accessor (all but `master`)
    std::string playingBlubbyKey;        // "tag,place,slot" of the creature being played with
    int selectedBlubbyId = 0;            // creature chosen for its card, album or share; -1 none
    int selectedFoodId = 0;              // food chosen in the feeding popup; -1 set by the shop
    int selectedToyId = 0;               // toy tapped on the terrace or chosen for placing
    Point terraceOffset;                 // scroll offset of the terrace view
    std::string albumReturnScene;        // "TerraceScene" or "BlubbyListScene"
    int tutorialStep = 0;                // terrace, shop and placement tutorial step
    int albumTutorialStep = 0;           // album tutorial step
    bool isPlayingWithBlubby = false;    // a play just completed: an interstitial is due
    std::vector<_fieldStruct> fieldData = std::vector<_fieldStruct>(kPlaceCount);  // index = place
    bool isMoviePlaying = false;         // a rewarded video is playing

private:
    DataManager() = default;
    void fillPlace(_fieldStruct& place, const std::vector<std::string>& row);
    void startNotWritten(const std::vector<_fieldStruct>& fieldBefore);   // the tail could not be written
    void continueAfterMasterDataDocument();   // the tail of a start that fetched or imported the document
    std::string lastSaid_;                    // the last line of sayWhereTheMasterDataComesFrom
    static DataManager* instance;
};
