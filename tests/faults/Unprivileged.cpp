// SPDX-License-Identifier: GPL-3.0-or-later
#include "faults/Unprivileged.h"

#include <cerrno>
#include <cstring>
#include <exception>
#include <grp.h>
#include <sys/wait.h>
#include <unistd.h>

namespace tavrin::testing {

namespace {

// Runs a step in a forked child and brings its text back through a pipe, so that giving up root
// there leaves the test process unchanged. The id serves as both user and group.
constexpr uid_t Nobody = 65534;
// Tells the parent that the step never ran and the text is a skip reason.
constexpr int CannotDropExit = 77;

// Loops because write may take only part of the text; an error ends it silently.
void writeAll(int fd, const std::string& text) {
    std::size_t done = 0;
    while (done < text.size()) {
        const ssize_t put = ::write(fd, text.data() + done, text.size() - done);
        if (put <= 0) return;
        done += static_cast<std::size_t>(put);
    }
}

} // namespace

// Root bypasses file permission checks, so only then must the child change user.
bool childDropsRoot() { return ::geteuid() == 0; }

namespace {

ChildOutcome runChild(const std::function<std::string()>& step, bool dropRoot) {
    ChildOutcome outcome;
    int channel[2];
    if (::pipe(channel) != 0) {
        outcome.skipReason = std::string("pipe failed: ") + std::strerror(errno);
        return outcome;
    }
    const pid_t child = ::fork();
    if (child < 0) {
        ::close(channel[0]);
        ::close(channel[1]);
        outcome.skipReason = std::string("fork failed: ") + std::strerror(errno);
        return outcome;
    }
    if (child == 0) {
        ::close(channel[0]);
        // Groups and gid go first, since after setuid the child no longer has the right to change
        // them.
        if (dropRoot && (::setgroups(0, nullptr) != 0 || ::setgid(Nobody) != 0 || ::setuid(Nobody) != 0)) {
            writeAll(channel[1], std::string("cannot switch to user nobody: ") + std::strerror(errno));
            ::_exit(CannotDropExit);
        }
        std::string text;
        try {
            text = step();
        } catch (const std::exception& e) {
            // An exception becomes ordinary text and must not unwind into the parent's copied
            // stack.
            text = std::string("exception: ") + e.what();
        }
        writeAll(channel[1], text);
        ::_exit(0);
    }
    ::close(channel[1]);
    std::string text;
    char chunk[4096];
    // Reads to end of file before waiting: a child with more text than the pipe holds would
    // otherwise block forever.
    for (;;) {
        const ssize_t got = ::read(channel[0], chunk, sizeof chunk);
        if (got < 0 && errno == EINTR) continue;
        if (got <= 0) break;
        text.append(chunk, static_cast<std::size_t>(got));
    }
    ::close(channel[0]);
    int status = 0;
    while (::waitpid(child, &status, 0) < 0 && errno == EINTR) {
    }
    if (WIFEXITED(status) && WEXITSTATUS(status) == CannotDropExit) {
        outcome.skipReason = text;
        return outcome;
    }
    // A crash counts as a run, so it shows up in the text and not as a skip.
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        outcome.ran = true;
        outcome.text = "child ended abnormally: " + text;
        return outcome;
    }
    outcome.ran = true;
    outcome.text = text;
    return outcome;
}

} // namespace

ChildOutcome runWithPermissionsEnforced(const std::function<std::string()>& step) {
    return runChild(step, childDropsRoot());
}

ChildOutcome runInChild(const std::function<std::string()>& step) { return runChild(step, false); }

} // namespace tavrin::testing
