// Runs part of a test in a child process: one that may change what the whole process
// lives with (a file size limit), or one without root's privileges, so that file
// permissions are met as a user meets them. The child answers with a text, which the
// test then checks.
#pragma once

#include <grp.h>
#include <pwd.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <string>

namespace testing_support {

inline bool RunsAsRoot() { return ::geteuid() == 0; }

// The user and group a root test hands its files to.
inline std::pair<uid_t, gid_t> Nobody() {
    const passwd* pw = ::getpwnam("nobody");
    return pw ? std::pair{pw->pw_uid, pw->pw_gid} : std::pair{uid_t(65534), gid_t(65534)};
}

// Gives the folder and everything in it to "nobody" (only when running as root).
inline void HandToNobody(const std::filesystem::path& folder) {
    if (!RunsAsRoot()) return;
    const auto [uid, gid] = Nobody();
    (void)::lchown(folder.c_str(), uid, gid);
    for (const auto& e : std::filesystem::recursive_directory_iterator(folder))
        (void)::lchown(e.path().c_str(), uid, gid);
}

// The child's text, or a text starting with "child failed" when it died or hung. With
// asNobody a root test runs the work as "nobody".
inline std::string RunInChild(const std::function<std::string()>& work, bool asNobody = false) {
    int fds[2];
    if (::pipe(fds) != 0) return "child failed: no pipe";
    const pid_t pid = ::fork();
    if (pid < 0) return "child failed: no fork";
    if (pid == 0) {
        ::close(fds[0]);
        ::alarm(20);  // a hang ends the child, and the test sees it
        if (asNobody && RunsAsRoot()) {
            const auto [uid, gid] = Nobody();
            if (::setgroups(0, nullptr) != 0 || ::setgid(gid) != 0 || ::setuid(uid) != 0) ::_exit(3);
        }
        const std::string answer = work();
        size_t done = 0;
        while (done < answer.size()) {
            const ssize_t n = ::write(fds[1], answer.data() + done, answer.size() - done);
            if (n <= 0) ::_exit(4);
            done += static_cast<size_t>(n);
        }
        ::_exit(0);
    }
    ::close(fds[1]);
    std::string answer;
    char buffer[4096];
    ssize_t n;
    while ((n = ::read(fds[0], buffer, sizeof buffer)) > 0) answer.append(buffer, static_cast<size_t>(n));
    ::close(fds[0]);
    int status = 0;
    ::waitpid(pid, &status, 0);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) return "child failed: status " + std::to_string(status);
    return answer;
}

// As root the child becomes "nobody" and the device folder is handed to it first; as
// any other user it keeps that user.
inline std::string RunUnprivileged(const std::filesystem::path& device, const std::function<std::string()>& work) {
    HandToNobody(device);
    return RunInChild(work, true);
}

}  // namespace testing_support
