// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A program run as a child process and measured by the system (wait4): its CPU time and peak
// memory, for the benchmarks that time whole programs.

#include <string>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

struct ChildRun {
    bool ok = false; // ran and exited with status 0
    double cpuMilliseconds = 0;
    double peakKiB = 0;
};

// Runs `argv` (argv[0] a path) in `folder` and measures it.
inline ChildRun runChild(const std::vector<std::string>& argv, const std::string& folder) {
    ChildRun run;
    const pid_t child = ::fork();
    if (child < 0) return run;
    if (child == 0) {
        if (::chdir(folder.c_str()) != 0) ::_exit(127);
        std::vector<char*> args;
        for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
        args.push_back(nullptr);
        ::execv(args[0], args.data());
        ::_exit(127);
    }
    int status = 0;
    rusage usage{};
    if (::wait4(child, &status, 0, &usage) != child || !WIFEXITED(status) || WEXITSTATUS(status) != 0) return run;
    run.ok = true;
    const auto ms = [](const timeval& t) {
        return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_usec) / 1e3;
    };
    run.cpuMilliseconds = ms(usage.ru_utime) + ms(usage.ru_stime);
    run.peakKiB = static_cast<double>(usage.ru_maxrss);
    return run;
}
