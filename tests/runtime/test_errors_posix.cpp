// SPDX-License-Identifier: GPL-3.0-or-later
// The run-time errors of a POSIX system: errno's mapping onto the run time's codes, and the end
// of a program that runs out of memory, watched from a forked child.
#include <cerrno>
#include <csignal>
#include <new>
#include <stdexcept>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include "runtime/OutOfMemory.h"
#include "runtime/RunTimeError.h"
#include "support/Fixtures.h"

using namespace tavrin;

TEST(InOutError, MapsErrnoOntoCodes) {
    tavrin::testing::ScratchDir dir;
    tavrin::testing::writeFile("plain", "x");
    const std::pair<int, int> cases[] = {
        {EMFILE, 4}, {ENFILE, 4},  {EACCES, 5},   {EPERM, 5},    {EROFS, 5},
        {EISDIR, 5}, {ETXTBSY, 5}, {ENOSPC, 101}, {EDQUOT, 101}, {ENOTDIR, 3},
    };
    for (const auto& [err, code] : cases) {
        SCOPED_TRACE(err);
        EXPECT_EQ(InOutError::fromSystemError(err, "plain").code(), code);
    }
    EXPECT_EQ(InOutError::fromSystemError(ENOENT, "missing").code(), 2);
    EXPECT_EQ(InOutError::fromSystemError(ENOENT, dir.path() + "/missing").code(), 2);
    EXPECT_EQ(InOutError::fromSystemError(ENOENT, "nofolder/missing").code(), 3);
    EXPECT_STREQ(InOutError::fromSystemError(ENOENT, "nofolder/missing").what(), "Invalid filename");
    // An errno that equals a table code keeps its own number in the message.
    const InOutError io = InOutError::fromSystemError(EIO, "plain");
    EXPECT_EQ(io.code(), EIO);
    EXPECT_EQ(std::string(io.what()), "I/O error " + std::to_string(EIO));
}

namespace {

// Runs `body` in a child process whose standard error is kept; returns its wait status and what
// it wrote there.
std::pair<int, std::string> inChild(void (*body)()) {
    int pipeEnds[2];
    if (::pipe(pipeEnds) != 0) return {-1, "pipe failed"};
    const pid_t pid = ::fork();
    if (pid == 0) {
        ::dup2(pipeEnds[1], STDERR_FILENO);
        ::close(pipeEnds[0]);
        body();
        ::_exit(0);
    }
    ::close(pipeEnds[1]);
    std::string err;
    char buffer[256];
    for (ssize_t got; (got = ::read(pipeEnds[0], buffer, sizeof buffer)) > 0;) err.append(buffer, std::size_t(got));
    ::close(pipeEnds[0]);
    int status = 0;
    ::waitpid(pid, &status, 0);
    return {status, err};
}

void throwBadAlloc() { throw std::bad_alloc(); }
void throwOther() { throw std::runtime_error("other"); }
// Throws through a noexcept function: no handler can be found, so the program terminates.
void throwsThrough(void (*thrower)()) noexcept { thrower(); }

} // namespace

TEST(OutOfMemory, AnUncaughtBadAllocEndsWithAMessageAndStatusOne) {
    const auto [status, err] = inChild([] {
        exitOnUncaughtOutOfMemory("tavrin-test");
        throwsThrough(throwBadAlloc);
    });
    ASSERT_TRUE(WIFEXITED(status)) << "ended by signal " << WTERMSIG(status) << ": " << err;
    EXPECT_EQ(WEXITSTATUS(status), 1);
    EXPECT_EQ(err, "tavrin-test: Not enough memory.\n");
    // Any other exception that escapes still ends the program as before: an abort.
    const auto [otherStatus, otherErr] = inChild([] {
        exitOnUncaughtOutOfMemory("tavrin-test");
        throwsThrough(throwOther);
    });
    EXPECT_TRUE(WIFSIGNALED(otherStatus) && WTERMSIG(otherStatus) == SIGABRT) << otherErr;
    EXPECT_EQ(otherErr.find("Not enough memory"), std::string::npos);
}
