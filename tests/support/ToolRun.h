#pragma once

#include <sys/wait.h>

#include <unistd.h>
#include <cstdio>
#include <string>
#include <vector>

// A program of the project run as a shell runs it: its exit status, its output lines and what it said
// on standard error.
struct ToolRun {
    int status = -1;
    std::vector<std::string> lines;
    std::string err;

    // `command` is a shell command line; standard error is collected through a file in the build tree.
    static ToolRun of(const std::string& command) {
        const std::string errFile =
            std::string(QUELVARO_BINARY_DIR) + "/tool_stderr_" + std::to_string(getpid());
        ToolRun r;
        std::FILE* pipe = popen((command + " 2>'" + errFile + "'").c_str(), "r");
        if (pipe == nullptr) {
            return r;
        }
        std::string current;
        for (int c = std::fgetc(pipe); c != EOF; c = std::fgetc(pipe)) {
            if (c == '\n') {
                r.lines.push_back(current);
                current.clear();
            } else {
                current += static_cast<char>(c);
            }
        }
        const int status = pclose(pipe);
        r.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        if (std::FILE* f = std::fopen(errFile.c_str(), "r")) {
            for (int c = std::fgetc(f); c != EOF; c = std::fgetc(f)) {
                r.err += static_cast<char>(c);
            }
            std::fclose(f);
            std::remove(errFile.c_str());
        }
        return r;
    }
};
