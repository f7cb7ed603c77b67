#pragma once
// The disk is full while this lives: no file of this process can grow past `bytes` (a file-size
// limit stands in for the full disk). SIGXFSZ is ignored meanwhile, so a write past the limit
// fails with an error, as on a full disk, instead of ending the process. With no size, nothing
// at all can be written; with the database's size, what fits in the file's pages still can.
//
//     {
//         testsupport::FullDisk full;
//         terrace->feed(nullptr, engine::TouchEventType::ended);   // every write fails
//     }                                                            // the disk has room again
//
// Keep the scope to the action under test: what the test prints to a file meanwhile is lost.

#include <csignal>
#include <sys/resource.h>

namespace testsupport {

class FullDisk {
public:
    explicit FullDisk(rlim_t bytes = 0) {
        getrlimit(RLIMIT_FSIZE, &before_);
        previous_ = std::signal(SIGXFSZ, SIG_IGN);
        const rlim_t soft = before_.rlim_max != RLIM_INFINITY && bytes > before_.rlim_max ? before_.rlim_max : bytes;
        const rlimit limit{soft, before_.rlim_max};   // the hard limit stays, so the soft one can be raised again
        setrlimit(RLIMIT_FSIZE, &limit);
    }
    ~FullDisk() {
        setrlimit(RLIMIT_FSIZE, &before_);
        std::signal(SIGXFSZ, previous_);
    }
    FullDisk(const FullDisk&) = delete;
    FullDisk& operator=(const FullDisk&) = delete;

private:
    rlimit before_{};
    void (*previous_)(int) = SIG_DFL;
};

} // namespace testsupport
