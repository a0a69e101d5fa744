// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Runs a test step in a child process whose file permissions are enforced: as user nobody
// (65534) when the tests run as root, who would otherwise ignore them, else as the current user.

#include <functional>
#include <string>

namespace tavrin::testing {

struct ChildOutcome {
    bool ran = false; // false: the child could not drop its rights; see skipReason
    std::string skipReason;
    std::string text; // what the step returned
};

// The step runs in the child with the same working directory; whatever it returns comes back
// as `text`. A step that throws comes back as "exception: <what>".
ChildOutcome runWithPermissionsEnforced(const std::function<std::string()>& step);

// The step in a child process of the same user, for steps that change what only a process
// of their own may change (resource limits, say).
ChildOutcome runInChild(const std::function<std::string()>& step);

// The user the child runs as: nobody when this process is root, else this process's user.
// Files and folders a test gives to that user must be reachable by it.
bool childDropsRoot();

} // namespace tavrin::testing
