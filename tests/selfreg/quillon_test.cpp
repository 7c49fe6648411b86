// Quillon is exercised the way its users meet it: the built library is loaded
// by path and its entry points are called in child processes whose controlling
// terminal is a pseudo-terminal, with the test typing the user's answers at
// the master side. Every wait has a deadline, so a child stuck on a question
// fails its test instead of hanging the suite.
#include "quillon.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <functional>
#include <optional>
#include <set>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include <dlfcn.h>
#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

using quillon::Status;

constexpr int kTimeoutMs = 5000;
constexpr char kCaption[] = "Self_Registering DLL";
constexpr char kPrompt[] = "[OK/Cancel]? ";

// A child that outlives its test would hold the terminal and keep running.
// alarm() is the child's own backstop should the parent die before reaping it.
void arm_child_backstop() { ::alarm(30); }

// Waits for pid to exit; the exit code, or nullopt on a deadline or a signal.
std::optional<int> wait_exit(pid_t pid, int timeout_ms) {
    auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeout_ms);
    for (;;) {
        int status = 0;
        pid_t r = ::waitpid(pid, &status, WNOHANG);
        if (r == pid) {
            if (WIFEXITED(status)) return WEXITSTATUS(status);
            return std::nullopt;
        }
        if (r < 0 && errno != EINTR) return std::nullopt;
        if (std::chrono::steady_clock::now() > deadline) return std::nullopt;
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
}

// Kills and reaps a child unless it has already been reaped.
struct Reaper {
    pid_t pid = -1;
    ~Reaper() {
        if (pid > 0 && ::waitpid(pid, nullptr, WNOHANG) == 0) {
            ::kill(pid, SIGKILL);
            ::waitpid(pid, nullptr, 0);
        }
    }
};

// Reads whatever fd offers until it ends or the deadline passes.
std::string read_all(int fd, int timeout_ms) {
    std::string out;
    auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeout_ms);
    for (;;) {
        auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
        if (left.count() <= 0) return out;
        pollfd p{fd, POLLIN, 0};
        int r = ::poll(&p, 1, static_cast<int>(left.count()));
        if (r < 0 && errno == EINTR) continue;
        if (r <= 0) return out;
        char buffer[512];
        ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return out;  // end, or EIO from a pty master whose child is gone
        out.append(buffer, static_cast<std::size_t>(n));
    }
}

// A child process in a session of its own, controlled by a fresh
// pseudo-terminal. The body runs in the child and gets the write end of a pipe
// on which to report the statuses it sees; its return value is the exit code.
class TerminalChild {
public:
    explicit TerminalChild(const std::function<int(int report_fd)>& body) {
        int fds[2];
        if (::pipe2(fds, O_CLOEXEC) != 0) return;
        pid_t pid = ::forkpty(&master_, nullptr, nullptr, nullptr);
        if (pid == 0) {
            arm_child_backstop();
            ::close(fds[0]);
            ::_exit(body(fds[1]));
        }
        ::close(fds[1]);
        report_ = fds[0];
        reaper_.pid = pid;
    }
    ~TerminalChild() {
        if (master_ >= 0) ::close(master_);
        if (report_ >= 0) ::close(report_);
    }
    TerminalChild(const TerminalChild&) = delete;
    TerminalChild& operator=(const TerminalChild&) = delete;

    bool started() const { return reaper_.pid > 0; }

    // Reads the terminal until the question's prompt shows; returns what the
    // terminal showed since the previous question, or nullopt if it never came.
    std::optional<std::string> await_question() {
        auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(kTimeoutMs);
        for (;;) {
            std::size_t at = screen_.find(kPrompt);
            if (at != std::string::npos) {
                std::string shown = screen_.substr(0, at + std::strlen(kPrompt));
                screen_.erase(0, shown.size());
                return shown;
            }
            auto left =
                std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
            if (left.count() <= 0) return std::nullopt;
            pollfd p{master_, POLLIN, 0};
            int r = ::poll(&p, 1, static_cast<int>(left.count()));
            if (r < 0 && errno == EINTR) continue;
            if (r <= 0) return std::nullopt;
            char buffer[512];
            ssize_t n = ::read(master_, buffer, sizeof buffer);
            if (n < 0 && errno == EINTR) continue;
            if (n <= 0) return std::nullopt;
            screen_.append(buffer, static_cast<std::size_t>(n));
        }
    }

    // Types at the keyboard, byte for byte.
    bool type(const std::string& keys) {
        return ::write(master_, keys.data(), keys.size()) == static_cast<ssize_t>(keys.size());
    }

    // The next status the child reported, or nullopt if none came in time.
    std::optional<Status> next_status() {
        pollfd p{report_, POLLIN, 0};
        if (::poll(&p, 1, kTimeoutMs) <= 0) return std::nullopt;
        Status status;
        if (::read(report_, &status, sizeof status) != sizeof status) return std::nullopt;
        return status;
    }

    // Whatever the terminal shows from now until the child closes it.
    std::string rest_of_screen() { return screen_ + read_all(master_, kTimeoutMs); }

    std::optional<int> wait() {
        auto code = wait_exit(reaper_.pid, kTimeoutMs);
        if (code) reaper_.pid = -1;
        return code;
    }

private:
    int master_ = -1;
    int report_ = -1;
    std::string screen_;
    Reaper reaper_;
};

class QuillonTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        library_ = ::dlopen(QUILLON_LIBRARY, RTLD_NOW | RTLD_LOCAL);
        if (library_ != nullptr) {
            register_ = reinterpret_cast<quillon::EntryPoint>(::dlsym(library_, quillon::kRegisterName));
            unregister_ = reinterpret_cast<quillon::EntryPoint>(::dlsym(library_, quillon::kUnregisterName));
        }
    }
    void SetUp() override {
        ASSERT_NE(library_, nullptr) << "cannot load " << QUILLON_LIBRARY;
        ASSERT_NE(register_, nullptr);
        ASSERT_NE(unregister_, nullptr);
    }

    static quillon::EntryPoint entry(const std::string& name) {
        return name == quillon::kRegisterName ? register_ : unregister_;
    }

    // One question put and answered: which entry point, what the user types
    // (line end included, so end of input can be typed too), and the status.
    struct Call {
        std::string name;
        std::string typed;
        Status expected;
    };

    // Makes the calls in order in one child process, answering each question
    // as it appears, and checks each question and each status.
    static void run_calls(const std::vector<Call>& calls) {
        std::vector<quillon::EntryPoint> entries;
        for (const Call& call : calls) entries.push_back(entry(call.name));
        TerminalChild child([&](int report) {
            for (quillon::EntryPoint e : entries) {
                Status status = e();
                if (::write(report, &status, sizeof status) != sizeof status) return 3;
            }
            return 0;
        });
        ASSERT_TRUE(child.started());
        for (std::size_t i = 0; i < calls.size(); ++i) {
            const Call& call = calls[i];
            SCOPED_TRACE("call " + std::to_string(i) + ": " + call.name + " answered " +
                         ::testing::PrintToString(call.typed));
            auto shown = child.await_question();
            ASSERT_TRUE(shown) << "no question on the terminal";
            EXPECT_NE(shown->find(kCaption), std::string::npos) << *shown;
            // The question names the entry point being called, and only that one.
            std::string other = call.name == quillon::kRegisterName ? quillon::kUnregisterName : quillon::kRegisterName;
            EXPECT_NE(shown->find(call.name), std::string::npos) << *shown;
            EXPECT_EQ(shown->find(other), std::string::npos) << *shown;
            ASSERT_TRUE(child.type(call.typed));
            auto status = child.next_status();
            ASSERT_TRUE(status) << "no status reported";
            EXPECT_EQ(*status, call.expected);
        }
        EXPECT_EQ(child.wait(), 0);
    }

    static inline void* library_ = nullptr;
    static inline quillon::EntryPoint register_ = nullptr;
    static inline quillon::EntryPoint unregister_ = nullptr;
};

// Only an explicit OK agrees; everything else, including no answer at all, is
// a refusal. Each answer is tried on both entry points, each in a fresh
// process.
TEST_F(QuillonTest, AnswersDecideTheStatusForBothEntryPoints) {
    struct Answer {
        std::string typed;
        Status expected;
    };
    const Answer answers[] = {
        {"OK\n", quillon::kOk},
        {"ok\n", quillon::kOk},
        {"  Ok \t\n", quillon::kOk},
        {"Cancel\n", quillon::kRefused},
        {"\n", quillon::kRefused},
        {"o\n", quillon::kRefused},
        {"okay\n", quillon::kRefused},
        {"no\n", quillon::kRefused},
        {"OK" + std::string(200, ' ') + "x\n", quillon::kRefused},
        {"\x04", quillon::kRefused},  // end of input (Ctrl-D) on an empty line
    };
    for (const char* name : {quillon::kRegisterName, quillon::kUnregisterName})
        for (const Answer& answer : answers) run_calls({{name, answer.typed, answer.expected}});
}

// Nothing is remembered between calls: unregistering first, repeating a call,
// and a refusal in between change nothing about the next answer. A long
// answer is consumed whole, so none of it leaks into the next question.
TEST_F(QuillonTest, CallsInAnyOrderAreIndependent) {
    const std::string reg = quillon::kRegisterName;
    const std::string unreg = quillon::kUnregisterName;
    run_calls({
        {unreg, "OK\n", quillon::kOk},
        {unreg, "Cancel\n", quillon::kRefused},
        {reg, "Cancel\n", quillon::kRefused},
        {reg, "OK\n", quillon::kOk},
        {reg, "OK\n", quillon::kOk},
        {unreg, std::string(300, 'n') + "\n", quillon::kRefused},
        {unreg, "ok\n", quillon::kOk},
        {reg, "\x04", quillon::kRefused},
        {reg, "OK\n", quillon::kOk},
    });
}

// Without a controlling terminal the question cannot be put: both entry
// points refuse at once. Standard input and output are a socket that offers an
// OK and takes any prompt, so a fallback to them would be caught: the answer
// is never taken from anywhere but a terminal.
TEST_F(QuillonTest, WithoutTerminalBothRefuseWithoutWaiting) {
    int input[2];
    int report[2];
    ASSERT_EQ(::socketpair(AF_UNIX, SOCK_STREAM, 0, input), 0);
    ASSERT_EQ(::pipe(report), 0);
    // The answers wait in the socket before the child starts: written after the
    // fork, they could meet a child that had already refused and exited.
    ASSERT_EQ(::write(input[1], "OK\nOK\n", 6), 6);
    Reaper child;
    child.pid = ::fork();
    ASSERT_GE(child.pid, 0);
    if (child.pid == 0) {
        arm_child_backstop();
        // A new session has no controlling terminal until it opens one.
        if (::setsid() < 0) ::_exit(10);
        int tty = ::open("/dev/tty", O_RDWR);
        if (tty >= 0) ::_exit(11);
        ::dup2(input[0], STDIN_FILENO);
        ::dup2(input[0], STDOUT_FILENO);
        Status statuses[2] = {register_(), unregister_()};
        ::_exit(::write(report[1], statuses, sizeof statuses) == sizeof statuses ? 0 : 12);
    }
    ::close(input[0]);
    ::close(report[1]);

    auto start = std::chrono::steady_clock::now();
    auto code = wait_exit(child.pid, kTimeoutMs);
    auto took = std::chrono::steady_clock::now() - start;
    ASSERT_TRUE(code) << "the entry points waited for an answer with no terminal";
    child.pid = -1;
    ASSERT_EQ(*code, 0) << "10: setsid failed, 11: child still had a terminal, 12: no report";
    EXPECT_LT(took, std::chrono::seconds(2));

    Status statuses[2] = {};
    EXPECT_EQ(::read(report[0], statuses, sizeof statuses), static_cast<ssize_t>(sizeof statuses));
    ::close(report[0]);
    ::close(input[1]);
    EXPECT_EQ(statuses[0], quillon::kRefused);
    EXPECT_EQ(statuses[1], quillon::kRefused);
}

// The exported dynamic symbols are the two entry points, both functions, and
// nothing else: no runtime helpers, no inline instances, no data.
TEST(QuillonExports, ExactlyTheTwoEntryPoints) {
    std::string command = std::string(QUILLON_NM) + " -D --defined-only '" QUILLON_LIBRARY "'";
    FILE* nm = ::popen(command.c_str(), "r");
    ASSERT_NE(nm, nullptr) << command;
    std::string listing;
    char buffer[512];
    while (std::fgets(buffer, sizeof buffer, nm) != nullptr) listing += buffer;
    ASSERT_EQ(::pclose(nm), 0) << command << "\n" << listing;

    std::set<std::string> names;
    std::istringstream lines(listing);
    std::string line;
    while (std::getline(lines, line)) {
        std::istringstream fields(line);
        std::string address, type, name;
        fields >> address >> type >> name;
        if (name.empty()) continue;
        EXPECT_EQ(type, "T") << line;
        names.insert(name);
    }
    EXPECT_EQ(names, (std::set<std::string>{quillon::kRegisterName, quillon::kUnregisterName})) << listing;
}

// The host end to end, on a terminal: it calls the entry point the flag picks,
// prints the status, and exits 0 only on success.
TEST(QuillonHost, CallsTheEntryPointAndReportsTheStatus) {
    struct Case {
        bool unregister;
        std::string typed;
        std::string printed;
        int exit_code;
    };
    const Case cases[] = {
        {false, "OK\n", "DllRegisterServer: 0x00000000", 0},
        {true, "Cancel\n", "DllUnregisterServer: 0x80040200", 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.printed);
        TerminalChild host([&](int) {
            if (c.unregister) ::execl(QUILLON_HOST, QUILLON_HOST, "-u", QUILLON_LIBRARY, static_cast<char*>(nullptr));
            else ::execl(QUILLON_HOST, QUILLON_HOST, QUILLON_LIBRARY, static_cast<char*>(nullptr));
            return 127;
        });
        ASSERT_TRUE(host.started());
        auto shown = host.await_question();
        ASSERT_TRUE(shown) << "the host put no question";
        ASSERT_TRUE(host.type(c.typed));
        std::string screen = host.rest_of_screen();
        EXPECT_NE(screen.find(c.printed), std::string::npos) << screen;
        EXPECT_EQ(host.wait(), c.exit_code);
    }
}

// Misuse and libraries that cannot serve are errors with their own exit
// codes and a message on stderr, and never reach a question. The host runs in
// a session without a terminal so that a wrongly reached question cannot wait.
TEST(QuillonHost, RejectsBadUseAndUnusableLibraries) {
    struct Case {
        std::vector<std::string> args;
        int exit_code;
        std::string message;  // part of what stderr must say
    };
    const Case cases[] = {
        {{}, 2, "usage"},
        {{"-x", QUILLON_LIBRARY}, 2, "-x"},
        {{QUILLON_LIBRARY, QUILLON_LIBRARY}, 2, "usage"},
        {{"/nonexistent/libNothing.so"}, 3, "/nonexistent/libNothing.so"},
        // A real shared library that is not a self-registering one.
        {{"libm.so.6"}, 4, "DllRegisterServer"},
        {{"-u", "libm.so.6"}, 4, "DllUnregisterServer"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::PrintToString(c.args));
        int out[2];
        int err[2];
        ASSERT_EQ(::pipe(out), 0);
        ASSERT_EQ(::pipe(err), 0);
        Reaper host;
        host.pid = ::fork();
        ASSERT_GE(host.pid, 0);
        if (host.pid == 0) {
            arm_child_backstop();
            ::setsid();
            ::dup2(out[1], STDOUT_FILENO);
            ::dup2(err[1], STDERR_FILENO);
            std::vector<char*> argv{const_cast<char*>(QUILLON_HOST)};
            for (const std::string& a : c.args) argv.push_back(const_cast<char*>(a.c_str()));
            argv.push_back(nullptr);
            ::execv(QUILLON_HOST, argv.data());
            ::_exit(127);
        }
        ::close(out[1]);
        ::close(err[1]);
        std::string printed = read_all(out[0], kTimeoutMs);
        std::string complaint = read_all(err[0], kTimeoutMs);
        ::close(out[0]);
        ::close(err[0]);
        auto code = wait_exit(host.pid, kTimeoutMs);
        ASSERT_TRUE(code);
        host.pid = -1;
        EXPECT_EQ(*code, c.exit_code) << complaint;
        EXPECT_NE(complaint.find(c.message), std::string::npos) << complaint;
        EXPECT_EQ(printed, "") << "no status is printed when nothing was called";
    }
}

}  // namespace
