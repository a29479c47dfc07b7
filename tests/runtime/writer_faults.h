#pragma once
// Failures of the writer's system calls, made to order: while an
// InjectedFault lives, the writer's calls are noted in `log` and the one it
// names fails with its error number; the system's calls come back after.
#include <cerrno>
#include <string>
#include <vector>

#include <fcntl.h>
#include <unistd.h>

#include "runtime/writer_system_calls.h"

namespace curvola {

enum class WriterCall { none, create, open_target, reserve, write, truncate, sync };

class InjectedFault {
public:
    explicit InjectedFault(WriterCall call = WriterCall::none, int error = 0) {
        state() = {call, error, {}};
        writer_system_calls() = {open, reserve, write, truncate, sync};
    }
    ~InjectedFault() { writer_system_calls() = system_writer_calls(); }
    InjectedFault(const InjectedFault&) = delete;
    InjectedFault& operator=(const InjectedFault&) = delete;

    // The calls made, in order: "create", "open target", "reserve 0 N",
    // "write N", "truncate N", "sync".
    const std::vector<std::string>& log() const { return state().log; }

private:
    struct State {
        WriterCall call;
        int error;
        std::vector<std::string> log;
    };
    static State& state() {
        static State s;
        return s;
    }
    static bool fails(WriterCall call, std::string note) {
        state().log.push_back(std::move(note));
        return state().call == call;
    }
    static int open(const char* path, int flags, mode_t mode) {
        const bool create = (flags & O_CREAT) != 0;
        if (fails(create ? WriterCall::create : WriterCall::open_target, create ? "create" : "open target")) {
            errno = state().error;
            return -1;
        }
        return system_writer_calls().open(path, flags, mode);
    }
    static int reserve(int fd, off_t offset, off_t length) {
        if (fails(WriterCall::reserve, "reserve " + std::to_string(offset) + " " + std::to_string(length)))
            return state().error;
        return system_writer_calls().reserve(fd, offset, length);
    }
    static ssize_t write(int fd, const void* data, std::size_t size) {
        if (fails(WriterCall::write, "write " + std::to_string(size))) {
            errno = state().error;
            return -1;
        }
        return system_writer_calls().write(fd, data, size);
    }
    static int truncate(int fd, off_t length) {
        if (fails(WriterCall::truncate, "truncate " + std::to_string(length))) {
            errno = state().error;
            return -1;
        }
        return system_writer_calls().truncate(fd, length);
    }
    static int sync(int fd) {
        if (fails(WriterCall::sync, "sync")) {
            errno = state().error;
            return -1;
        }
        return system_writer_calls().sync(fd);
    }
};

}  // namespace curvola
