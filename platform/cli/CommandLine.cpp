#include "CommandLine.h"

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <filesystem>
#include <iostream>
#include <memory>
#include <sstream>

namespace {

// The usage as our programs have always shown it: the synopsis first, then what the program does,
// the options, and the notes after them. help2man makes the manual pages from it, so it keeps to
// the layout that tool reads: "Usage:" and "or:" lines, and options and list entries as a term and
// its text, two spaces apart.
class UsageLayout : public CLI::Formatter {
  public:
    explicit UsageLayout(std::string synopsis) : synopsis_(std::move(synopsis)) { column_width(26); }

    std::string make_help(const CLI::App* app, std::string, CLI::AppFormatMode mode) const override {
        std::string text = synopsis_;
        if (!app->get_description().empty()) {
            text += "\n" + app->get_description() + "\n";
        }
        text += make_groups(app, mode);
        if (!app->get_footer().empty()) {
            text += "\n" + app->get_footer() + "\n";
        }
        return text;
    }

    // "-h, --help" as manual pages and most programs write it.
    std::string make_option_name(const CLI::Option* option, bool positional) const override {
        const std::string names = CLI::Formatter::make_option_name(option, positional);
        std::string spaced;
        spaced.reserve(names.size() + 4);
        for (char c : names) {
            spaced += c;
            if (c == ',') {
                spaced += ' ';
            }
        }
        return spaced;
    }

  private:
    std::string synopsis_;
};

std::string synopsisLines(const std::string& program, const std::string& synopsis) {
    std::string text;
    std::istringstream lines(synopsis);
    bool first = true;
    for (std::string line; std::getline(lines, line); first = false) {
        text += (first ? "Usage: " : "  or:  ") + program + " " + line + "\n";
    }
    return text;
}

bool endsWith(const std::string& text, const std::string& end) {
    return text.size() >= end.size() && text.compare(text.size() - end.size(), end.size(), end) == 0;
}

// The parser's own words, where they are less plain than ours. Anything else it says is kept as it
// is: one line that names the option.
std::string describe(const CLI::ParseError& e) {
    const std::string what = e.what();
    const std::string flagWithValue = " was given a disallowed flag override";
    if (endsWith(what, flagWithValue)) {
        return "--" + what.substr(0, what.size() - flagWithValue.size()) + " takes no value";
    }
    if (dynamic_cast<const CLI::ArgumentMismatch*>(&e) != nullptr && endsWith(what, " missing")) {
        return what.substr(0, what.find(':')) + ": needs a value (see --help)";
    }
    return what;
}

}  // namespace

CommandLine::CommandLine(std::string program, const std::string& synopsis, const std::string& about,
                         const std::string& notes)
    : program_(std::move(program)), app_(about, program_) {
    app_.formatter(std::make_shared<UsageLayout>(synopsisLines(program_, synopsis)));
    app_.footer(notes);
    // Unknown words are reported below, in our words, with the first of them named.
    app_.allow_extras();
    app_.set_help_flag("-h,--help", "this text")->disable_flag_override();
    app_.set_version_flag("--version", version(program_), "the version")->disable_flag_override();
}

CLI::Option* CommandLine::value(const std::string& name, const std::string& valueName,
                                const std::string& help, Reader read) {
    CLI::Option* option = app_.add_option_function<std::string>(
        name,
        [name, read = std::move(read)](const std::string& v) {
            if (const std::string problem = read(v); !problem.empty()) {
                throw CLI::ValidationError(name, problem);
            }
        },
        help);
    // Read at once, in command-line order: some options mean something only in their order.
    option->type_name(valueName)->trigger_on_parse();
    return option;
}

CLI::Option* CommandLine::flag(const std::string& name, bool& target, const std::string& help) {
    return app_.add_flag(name, target, help)->disable_flag_override();
}

CommandLine::Outcome CommandLine::parse(const std::vector<std::string>& args) {
    // "--name=" is an empty value. The parser would take the next word as the value instead, so it
    // gets the empty word itself; a flag has none to take.
    std::vector<std::string> words;
    for (const std::string& word : args) {
        if (word.size() > 3 && word.rfind("--", 0) == 0 && word.find('=') == word.size() - 1) {
            const std::string name = word.substr(0, word.size() - 1);
            const CLI::Option* option = app_.get_option_no_throw(name);
            if (option != nullptr && option->get_expected_max() == 0) {
                return failure(name + " takes no value");
            }
            words.push_back(name);
            words.emplace_back();
            continue;
        }
        words.push_back(word);
    }
    // The parser takes the words last first.
    std::reverse(words.begin(), words.end());
    try {
        app_.parse(words);
    } catch (const CLI::CallForHelp&) {
        return {Outcome::Help, help()};
    } catch (const CLI::CallForVersion& v) {
        return {Outcome::Version, std::string(v.what()) + "\n"};
    } catch (const CLI::ParseError& e) {
        return failure(describe(e));
    }
    const std::vector<std::string> rest = app_.remaining();
    if (!rest.empty()) {
        const std::string& word = rest.front();
        return failure((word.size() > 1 && word[0] == '-' ? "unknown option " : "unexpected argument ") +
                       quoted(word) + " (see --help)");
    }
    return {};
}

CommandLine::Outcome CommandLine::error(const std::string& message) const {
    return failure(message);
}

CommandLine::Outcome CommandLine::failure(const std::string& message) const {
    std::string line = program_ + ": " + message;
    for (char& c : line) {
        c = c == '\n' ? ' ' : c;
    }
    return {Outcome::Error, line + "\n"};
}

std::string CommandLine::help() const {
    return app_.help();
}

int CommandLine::finish(const Outcome& outcome) {
    return finish(outcome, std::cout, std::cerr);
}

int CommandLine::finish(const Outcome& outcome, std::ostream& out, std::ostream& err) {
    if (outcome.kind == Outcome::Error) {
        err << outcome.text << std::flush;
        return 2;
    }
    out << outcome.text << std::flush;
    return 0;
}

std::string CommandLine::version(const std::string& program) {
    return program + " " + QUELVARO_VERSION;
}

bool CommandLine::wholeNumber(const std::string& text, long& out) {
    const char* end = text.data() + text.size();
    // from_chars takes a minus sign but neither a plus nor a leading space: the form wanted.
    const auto [ptr, ec] = std::from_chars(text.data(), end, out);
    return !text.empty() && ec == std::errc() && ptr == end;
}

CommandLine::Reader CommandLine::nonEmpty(std::string& target, const std::string& what) {
    return [&target, what](const std::string& v) -> std::string {
        target = v;
        return v.empty() ? "needs " + what : "";
    };
}

CommandLine::Reader CommandLine::existingDirectories(std::vector<std::string>& list) {
    return [&list](const std::string& v) {
        std::string problem = existingDirectory(v);
        if (problem.empty()) {
            list.push_back(v);
        }
        return problem;
    };
}

std::string CommandLine::existingDirectory(const std::string& path) {
    if (path.empty()) {
        return "needs a directory";
    }
    std::error_code ec;
    return std::filesystem::is_directory(path, ec) ? "" : "no directory " + quoted(path);
}

std::string CommandLine::quoted(const std::string& text) {
    std::string out = "'";
    for (const char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte >= 0x20 && byte < 0x7f) {
            out += c;
        } else {
            char escaped[5];
            std::snprintf(escaped, sizeof escaped, "\\x%02x", byte);
            out += escaped;
        }
    }
    return out + "'";
}
