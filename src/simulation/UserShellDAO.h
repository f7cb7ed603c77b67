#pragma once
// Accessor of `userShell`: the shell ledger. Every creature that leaves the terrace leaves a gift
// of normal or gold shells, one row each, waiting until the player collects it; collecting moves
// the shells into the totals of `userStatus`. Also pays the presents for sharing, reviewing and
// watching a video.

#include "data/SQLiteDAO.h"
#include "data/Singleton.h"

class UserShellDAO : public SQLiteDAO, public Singleton<UserShellDAO> {
public:
    // getInstance(): created on first use, kept for the process (Singleton.h)
    virtual ~UserShellDAO() = default;

    // --- schema ---
    void initParam();                     // declares the columns, creates the table when missing
    int createTable();                    // when the table holds no row: creates it

    // --- gifts (one row per gift waiting to be collected) ---
    static constexpr int kNormalShell = 0;          // shell_type of normal shells
    static constexpr int kGoldShell = 1;            // shell_type of gold shells
    static constexpr int kMoviePresentShells = 3;   // gold shells for watching a video, always
    void insertOnePresentShell(const int& tag, const int& creature, const int& stayMinutes);  // computes one gift and records it
    void setShell(const int& creature, const int& num, const int& type, const int& tag);      // records one gift as given
    void getLastFieldDataShell(const int& place);   // the visitors shown on the place leave their gifts

    // --- collecting (pay and remove together) ---
    // 0 when the shells are in the totals and the gifts gone; else why neither changed.
    [[nodiscard]] int getOneShell(const int& id);   // one gift into the player's totals (0 also for no such gift)
    [[nodiscard]] int getAllShell();                // every gift into the totals; the ledger is empty after

    // --- presents: 0 not done, 1 done and present waiting, 2 present taken ---
    int isGotSharePresentShell();                   // is_shared_today
    int isGotReviewPresentShell();                  // is_reviewed
    int isGotShowMoviePresentShell();               // is_showed_movie
    void didSharePresentShell();                    // shared: present waiting
    void didReviewPresentShell();                   // reviewed: present waiting
    void getSharePresentShell();                    // pays the share present
    void getReviewPresentShell();                   // pays the review present
    void getShowMoviePresentShell();                // pays 3 gold shells

private:
    friend class Singleton<UserShellDAO>;
    UserShellDAO() = default;
};
