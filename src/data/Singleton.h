#pragma once
// The one instance of a table accessor: made by the first getInstance() and kept for the process.
// Deleting it (a test's fresh start) clears the slot, so the next getInstance() makes a new one.
//
//     class ToyDAO : public SQLiteDAO, public Singleton<ToyDAO> {
//         friend class Singleton<ToyDAO>;
//         ToyDAO() = default;               // only getInstance() makes one
//     };

template <class Accessor>
class Singleton {
public:
    static Accessor* getInstance() {          // created on first use, kept for the process
        if (!instance_) instance_ = new Accessor();
        return instance_;
    }

protected:
    Singleton() = default;
    ~Singleton() { instance_ = nullptr; }     // the accessor's destructor clears the slot

private:
    static inline Accessor* instance_ = nullptr;
};
