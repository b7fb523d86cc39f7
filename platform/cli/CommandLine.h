#pragma once

#include <CLI/CLI.hpp>

#include <functional>
#include <iosfwd>
#include <string>
#include <vector>

// How every program of the game reads its command line, so that they all behave alike: `--help`
// (the usage on standard output, status 0), `--version`, `--name value` and `--name=value`, and
// anything wrong said in one line on standard error that names the option, with status 2.
class CommandLine {
  public:
    // What reading a command line came to.
    struct Outcome {
        enum Kind { Run, Help, Version, Error };
        Kind kind = Run;
        // What to print before the program ends: the usage, the version, or the error line (which
        // starts with the program's name).
        std::string text;
    };
    // Checks one value and keeps it; returns what is wrong with it, or "" when nothing is.
    using Reader = std::function<std::string(const std::string&)>;

    // `synopsis`: the usage after the program's name (more lines start with the name again);
    // `about`: what the program does; `notes`: what the usage says after the options.
    CommandLine(std::string program, const std::string& synopsis, const std::string& about,
                const std::string& notes = "");
    CommandLine(const CommandLine&) = delete;
    CommandLine& operator=(const CommandLine&) = delete;

    // An option with a value. It may be given again: each value goes through `read` in the order of
    // the command line, so a later one wins or adds to the others, as `read` decides.
    CLI::Option* value(const std::string& name, const std::string& valueName, const std::string& help,
                       Reader read);
    // An option without a value; `--name=...` is refused.
    CLI::Option* flag(const std::string& name, bool& target, const std::string& help);

    // The parser itself, for what the two helpers above do not cover.
    CLI::App& app() { return app_; }

    Outcome parse(const std::vector<std::string>& args);
    // A fault found once the options are read (options that do not go together), said as the parser
    // says its own.
    Outcome error(const std::string& message) const;
    std::string help() const;

    // Prints what the outcome says where it belongs; returns the exit status: 0 after the usage or
    // the version, 2 after an error.
    static int finish(const Outcome& outcome);
    static int finish(const Outcome& outcome, std::ostream& out, std::ostream& err);

    // "PROGRAM VERSION", the first line of every program's --version.
    static std::string version(const std::string& program);

    // Readers the programs share.
    // Keeps any value but an empty one, which "needs `what`" ("a directory").
    static Reader nonEmpty(std::string& target, const std::string& what);
    // Adds the value to `list` if it names a directory that exists: a misspelt resource directory
    // would otherwise fall back to the built-in assets without a word.
    static Reader existingDirectories(std::vector<std::string>& list);
    // A whole number as digits with an optional minus and nothing else: no space, no plus, no
    // fraction, and none that `long` cannot hold.
    static bool wholeNumber(const std::string& text, long& out);
    // "" for a directory that exists, or what is wrong with the name.
    static std::string existingDirectory(const std::string& path);
    // The text in quotes, with every byte that is not printable ASCII shown as \xNN, so that an error
    // line never sends control codes to the terminal.
    static std::string quoted(const std::string& text);

  private:
    Outcome failure(const std::string& message) const;

    std::string program_;
    CLI::App app_;
};
