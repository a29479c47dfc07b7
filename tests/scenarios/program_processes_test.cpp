// The program as separate processes: a second one in a directory where one
// already runs leaves it alone, a killed one holds nothing, and a file-size
// limit ends a write with the system's reason instead of a signal.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <fcntl.h>
#include <filesystem>
#include <map>
#include <string>
#include <string_view>
#include <thread>
#include <utility>
#include <vector>

#include "runtime/text_file.h"
#include "tests/support/temp_dir.h"

namespace curvola {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

// A started program: its own process, in its own directory, its standard
// output in a file.
class Process {
public:
    Process(const std::string& program, const std::vector<std::string>& args, const fs::path& directory,
            const fs::path& output, rlim_t file_size_limit = RLIM_INFINITY) {
        std::vector<std::string> words{program};
        words.insert(words.end(), args.begin(), args.end());
        std::vector<char*> argv;
        for (std::string& w : words) argv.push_back(w.data());
        argv.push_back(nullptr);
        // The environment is made here: between fork and exec only calls that
        // are safe there.
        std::vector<std::string> environment{"QT_QPA_PLATFORM=offscreen"};
        for (char** e = environ; *e; ++e) {
            if (std::string_view(*e).starts_with("QT_QPA_PLATFORM=")) continue;
            environment.emplace_back(*e);
        }
        std::vector<char*> envp;
        for (std::string& e : environment) envp.push_back(e.data());
        envp.push_back(nullptr);
        const std::string dir = directory.string(), out = output.string();
        pid_ = ::fork();
        if (pid_ == 0) {
            const int fd = ::open(out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
            if (fd < 0 || ::dup2(fd, 1) < 0 || ::chdir(dir.c_str()) != 0) ::_exit(120);
            const rlimit limit{file_size_limit, file_size_limit};
            if (file_size_limit != RLIM_INFINITY && ::setrlimit(RLIMIT_FSIZE, &limit) != 0) ::_exit(121);
            ::execve(argv[0], argv.data(), envp.data());
            ::_exit(122);
        }
        // A program that could not be started has ended at once.
        if (pid_ < 0) finish_unstarted();
    }
    ~Process() {
        if (running()) kill();
    }
    Process(const Process&) = delete;
    Process& operator=(const Process&) = delete;

    bool running() {
        if (done_) return false;
        int status = 0;
        if (::waitpid(pid_, &status, WNOHANG) != pid_) return true;
        finish(status);
        return false;
    }

    // The exit status, -1 for a program that did not end in time (it is then
    // killed), -2 for one that could not be started, 1000 + n for one ended
    // by signal n.
    int wait() {
        const auto deadline = std::chrono::steady_clock::now() + 120s;
        while (running()) {
            if (std::chrono::steady_clock::now() > deadline) {
                kill();
                return -1;
            }
            std::this_thread::sleep_for(10ms);
        }
        return status_;
    }

    void kill() {
        if (done_) return;
        ::kill(pid_, SIGKILL);
        int status = 0;
        ::waitpid(pid_, &status, 0);
        finish(status);
    }

private:
    void finish_unstarted() {
        done_ = true;
        status_ = -2;
    }
    void finish(int status) {
        done_ = true;
        status_ = WIFEXITED(status) ? WEXITSTATUS(status) : 1000 + WTERMSIG(status);
    }
    pid_t pid_ = -1;
    bool done_ = false;
    int status_ = -1;
};

// Every entry with its content (empty for one that is not a plain file) and
// its time of last change.
std::map<std::string, std::pair<std::string, long long>> snapshot(const fs::path& directory) {
    const FolderFiles contents = files_in(directory);
    std::map<std::string, std::pair<std::string, long long>> out;
    for (const auto& entry : fs::directory_iterator(directory)) {
        struct stat st {};
        ::stat(entry.path().c_str(), &st);
        const std::string name = entry.path().filename().string();
        const auto content = contents.find(name);
        out[name] = {content == contents.end() ? std::string() : content->second,
                     st.st_mtim.tv_sec * 1'000'000'000LL + st.st_mtim.tv_nsec};
    }
    return out;
}

// The directory once two snapshots taken 250 ms apart agree (longer than
// any pause of start-up).
std::map<std::string, std::pair<std::string, long long>> settled_snapshot(const fs::path& directory) {
    auto last = snapshot(directory);
    const auto deadline = std::chrono::steady_clock::now() + 60s;
    for (;;) {
        std::this_thread::sleep_for(250ms);
        auto now = snapshot(directory);
        if (now == last || std::chrono::steady_clock::now() > deadline) return now;
        last = std::move(now);
    }
}

bool wait_for_file(const fs::path& path, Process& process) {
    const auto deadline = std::chrono::steady_clock::now() + 120s;
    while (!fs::exists(path)) {
        if (!process.running() || std::chrono::steady_clock::now() > deadline) return false;
        std::this_thread::sleep_for(10ms);
    }
    return true;
}

TEST(ProgramProcesses, ASecondProgramInTheSameDirectoryEndsWithoutTouchingIt) {
    TempDir work(false), logs(false);
    const fs::path directory = fs::canonical(work.path());
    Process first(CURVOLA_PROGRAM, {}, directory, logs.path() / "first.txt");
    // Start-up creates the missing curve files, the last of them after the lock
    // is taken; then the directory stays as it is while the program waits.
    ASSERT_TRUE(wait_for_file(directory / "PREDICT_INF.DAT", first)) << logs.read("first.txt");
    const auto before = settled_snapshot(directory);

    Process second(CURVOLA_PROGRAM_WITH_ANSWERS, {"viewer"}, directory, logs.path() / "second.txt");
    EXPECT_EQ(second.wait(), 1);
    const std::string said = logs.read("second.txt");
    EXPECT_EQ(said, "message: Curvola is already running in the directory\n" + directory.string() +
                        "\nThis one ends now.\n");
    EXPECT_EQ(snapshot(directory), before);
    EXPECT_TRUE(first.running());

    // A killed program holds nothing: the directory is free at once.
    first.kill();
    EXPECT_EQ(DirectoryLock::acquire(directory.string()).state(), DirectoryLock::State::held);
    // And the next program works there.
    Process third(CURVOLA_PROGRAM_WITH_ANSWERS, {"viewer"}, directory, logs.path() / "third.txt");
    const auto deadline = std::chrono::steady_clock::now() + 120s;
    while (logs.read("third.txt").empty() && third.running() &&
           std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(10ms);
    EXPECT_EQ(logs.read("third.txt").substr(0, 8), "entered\n");
    EXPECT_TRUE(third.running());
}

TEST(ProgramProcesses, AFileSizeLimitEndsTheWriteWithItsReason) {
    TempDir work(false), logs(false);
    Process writer(CURVOLA_PROGRAM_WITH_ANSWERS, {"write", "GRAFIC3.DAT", "100000"}, work.path(),
                   logs.path() / "out.txt", 4096);
    EXPECT_EQ(writer.wait(), 2);
    EXPECT_EQ(logs.read("out.txt"),
              "message: Run-time error: file cannot be written\nFile: GRAFIC3.DAT\nFile too large\n");
    // Nothing half written stays behind.
    EXPECT_TRUE(fs::is_empty(work.path()));
}

}  // namespace
}  // namespace curvola
