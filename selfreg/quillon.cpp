// Quillon registers nothing. Each entry point asks the user whether to go on
// and reports the answer to its caller. There is no message box a library can
// show here, so the question is put on the controlling terminal; without one
// the question cannot be put and the answer is a refusal, at once.
//
// Nothing is kept between calls and nothing outside the call is changed: no
// terminal modes, no signal handlers, no files other than the terminal itself.
#define QUILLON_BUILDING
#include "quillon.h"

#include <fcntl.h>
#include <unistd.h>
#include <cerrno>
#include <cstddef>
#include <cstring>

namespace {

constexpr char kCaption[] = "Self_Registering DLL";

// Writes all of text, riding out interrupted and partial writes.
bool write_all(int fd, const char* text) {
    std::size_t left = std::strlen(text);
    while (left > 0) {
        ssize_t n = ::write(fd, text, left);
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        text += n;
        left -= static_cast<std::size_t>(n);
    }
    return true;
}

bool is_space(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\v' || c == '\f'; }

char lower(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

// Reads one answer line. The whole line is consumed even when it is longer
// than we keep, so nothing of it is left over to answer the next question;
// length is the full length, which may exceed size. Returns false when the
// terminal gives no line at all (end of input, error).
bool read_line(int fd, char* buffer, std::size_t size, std::size_t& length) {
    length = 0;
    bool got_any = false;
    for (;;) {
        char c;
        ssize_t n = ::read(fd, &c, 1);
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        if (n == 0) return got_any;  // end of input: an unterminated line still counts
        got_any = true;
        if (c == '\n') return true;
        if (length < size) buffer[length] = c;
        ++length;
    }
}

// Only an explicit OK agrees. An empty line is not taken as a default: the
// safe outcome of a question the user did not really answer is a refusal. A
// line too long to have been kept whole is not judged by its first part.
bool is_ok(const char* line, std::size_t length, std::size_t kept) {
    if (length > kept) return false;
    std::size_t begin = 0;
    while (begin < length && is_space(line[begin])) ++begin;
    while (length > begin && is_space(line[length - 1])) --length;
    return length - begin == 2 && lower(line[begin]) == 'o' && lower(line[begin + 1]) == 'k';
}

quillon::Status ask(const char* text) {
    // /dev/tty is the controlling terminal whatever stdin and stdout are; a
    // process without one (a service, an installer run detached) gets ENXIO,
    // and we must not wait for an answer nobody can give.
    int fd = ::open("/dev/tty", O_RDWR | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) return quillon::kRefused;

    quillon::Status status = quillon::kRefused;
    if (write_all(fd, "\n") && write_all(fd, kCaption) && write_all(fd, "\n") && write_all(fd, text) &&
        write_all(fd, "\n[OK/Cancel]? ")) {
        char line[64];
        std::size_t length = 0;
        if (read_line(fd, line, sizeof line, length) && is_ok(line, length, sizeof line)) status = quillon::kOk;
    }
    ::close(fd);
    return status;
}

}  // namespace

extern "C" quillon::Status DllRegisterServer() { return ask(quillon::kRegisterName); }

extern "C" quillon::Status DllUnregisterServer() { return ask(quillon::kUnregisterName); }
