// Every program of the game answers --help, --version and a wrong option the same way.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>

namespace {

namespace fs = std::filesystem;

// The status stays -1 unless a normal exit was seen, a value no exit code can have.
struct ProgramRun {
    int status = -1;
    std::string out, err;
};

// A file that cannot be opened reads as an empty string.
std::string slurp(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

// The programs by name, from the build.
std::map<std::string, std::string> programs() {
    std::map<std::string, std::string> found;
    std::istringstream list(QUELVARO_PROGRAMS);
    for (std::string entry; std::getline(list, entry, '|');) {
        // Entries have the form name=path and are separated by '|'. The cut is at the first '=',
        // so a path may contain that sign but not a '|'.
        const std::size_t eq = entry.find('=');
        found[entry.substr(0, eq)] = entry.substr(eq + 1);
    }
    return found;
}

// The arguments go into the shell command as they stand, so the shell splits them into words and a
// caller may add quotes of its own. The program and the folder are put in single quotes, so
// neither may contain one.
ProgramRun run(const std::string& program, const std::string& args) {
    // The process id keeps test programs running at the same time apart. Runs within one process
    // share the name, which works because each run ends before the next begins and removes the
    // folder.
    const fs::path dir = fs::temp_directory_path() / ("quelvaro-clitest-" + std::to_string(::getpid()));
    fs::create_directories(dir);
    // From a folder of its own, so that nothing a program might write lands in the build.
    const std::string command =
        "cd '" + dir.string() + "' && '" + program + "' " + args + " >out 2>err </dev/null";
    ProgramRun r;
    const int raw = std::system(command.c_str());
    // The result of system() is a wait status, not an exit code: on Linux an exit with 2 arrives
    // as 512. If the shell could not be started or was killed, the status is -1.
    r.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    // Both files must be read before the folder is removed below.
    r.out = slurp(dir / "out");
    r.err = slurp(dir / "err");
    fs::remove_all(dir);
    return r;
}

// Counts newlines, so a text without a final newline has its last piece left out: "a\nb" gives 1.
std::size_t lines(const std::string& text) {
    std::size_t n = 0;
    for (const char c : text) {
        n += c == '\n' ? 1 : 0;
    }
    return n;
}

// An option of each program that takes a value, and a value it refuses.
const std::map<std::string, std::pair<std::string, std::string>> kValueOption = {
    {"quelvaro", {"--level", "0"}},          {"quelvaro-sim", {"--cell", "33"}},
    {"quelvaro-solve", {"--jobs", "0"}},     {"quelvaro-levels", {"--jobs", "257"}},
    {"quelvaro-artgen", {"--class", "321"}}, {"quelvaro-audiogen", {"--jobs", "0"}},
};

}  // namespace

TEST(Programs, EveryOneAnswersHelpAndVersionOnStandardOutput) {
    // A program added to the build without a row in the table fails here, before the lookup by
    // name would throw.
    ASSERT_EQ(programs().size(), kValueOption.size());
    for (const auto& [name, path] : programs()) {
        SCOPED_TRACE(name);
        for (const char* help : {"--help", "-h"}) {
            const ProgramRun r = run(path, help);
            EXPECT_EQ(r.status, 0);
            EXPECT_EQ(r.err, "");
            // The space after the name matters: without it the help of "quelvaro-sim" would also
            // pass for "quelvaro".
            EXPECT_EQ(r.out.rfind("Usage: " + name + " ", 0), 0u) << r.out;
            for (const std::string& option :
                 {std::string("-h, --help"), std::string("--version"), kValueOption.at(name).first}) {
                // The newline and two spaces require the option to begin a line of the option
                // list; a mention in the running text does not count.
                EXPECT_NE(r.out.find("\n  " + option + " "), std::string::npos) << option << " in\n" << r.out;
            }
            EXPECT_NE(r.out.find("Exit status:"), std::string::npos) << r.out;
        }
        const ProgramRun v = run(path, "--version");
        EXPECT_EQ(v.status, 0);
        EXPECT_EQ(v.err, "");
        // Only the first line is fixed, so a program may print more below it.
        EXPECT_EQ(v.out.substr(0, v.out.find('\n')), name + " " + QUELVARO_VERSION);
    }
}

TEST(Programs, EveryOneHasAManualPageMadeFromItsHelp) {
    for (const auto& [name, path] : programs()) {
        SCOPED_TRACE(name);
        // Manual section 6 is for games and section 1 for user commands, so the game's page and
        // the tools' pages differ in file name and header.
        const std::string section = name == "quelvaro" ? "6" : "1";
        const fs::path page = fs::path(QUELVARO_BINARY_DIR) / "man" / (name + "." + section + ".gz");
        ASSERT_TRUE(fs::is_regular_file(page)) << page;
        // The page is unpacked by the same helper; the name has no folder, so the shell finds gzip
        // on the search path.
        const ProgramRun r = run("gzip", "-dc '" + page.string() + "'");
        ASSERT_EQ(r.status, 0) << r.err;
        const std::string header = ".TH " + name + " \"" + section + "\"";
        std::string upper = header;
        // The first 4 characters are ".TH " and stay, so only the name is raised: .TH quelvaro "6"
        // becomes .TH QUELVARO "6". The cast is needed because toupper is undefined for negative
        // values.
        for (std::size_t i = 4; i < 4 + name.size(); ++i) {
            upper[i] = static_cast<char>(std::toupper(static_cast<unsigned char>(upper[i])));
        }
        EXPECT_NE(r.out.find(upper), std::string::npos) << r.out.substr(0, 300);
        for (const char* part : {".SH SYNOPSIS", ".SH DESCRIPTION", ".SH OPTIONS", "Exit status"}) {
            EXPECT_NE(r.out.find(part), std::string::npos) << part;
        }
        // The option as help2man marks it up: \fB\-\-jobs\fR.
        std::string option = "\\fB";
        for (const char c : kValueOption.at(name).first) {
            option += c == '-' ? std::string("\\-") : std::string(1, c);
        }
        // The closing \fR is left out of the search, so only the start of the markup and the
        // option's name have to match.
        EXPECT_NE(r.out.find(option), std::string::npos) << option;
    }
}

TEST(Programs, EveryOneRefusesAWrongOptionInOneLineWithStatusTwo) {
    for (const auto& [name, path] : programs()) {
        SCOPED_TRACE(name);
        const auto& [option, refused] = kValueOption.at(name);
        const struct {
            std::string args, says;
            bool refusedValue;  // the two forms of one refused value: the same line, naming it
        } cases[] = {
            {"--no-such-option", "unknown option '--no-such-option'", false},
            {"--help=me", "--help takes no value", false},
            {"--help=", "--help takes no value", false},
            {"--version=1", "--version takes no value", false},
            {option, option + ": needs a value", false},
            {option + "=", option + ": ", false},
            {option + " " + refused, option + ": ", true},
            {option + "=" + refused, option + ": ", true},
        };
        // Declared inside the loop over the programs, so each program's refusal is compared only
        // with its own.
        std::string refusal;
        for (const auto& c : cases) {
            SCOPED_TRACE(c.args);
            const ProgramRun r = run(path, c.args);
            EXPECT_EQ(r.status, 2);
            EXPECT_EQ(r.out, "");
            EXPECT_EQ(lines(r.err), 1u) << r.err;
            // The expected text is only the start of the line, since the reason after the option's
            // name differs from program to program.
            EXPECT_EQ(r.err.rfind(name + ": " + c.says, 0), 0u) << r.err;
            if (c.refusedValue) {
                EXPECT_NE(r.err.find("'" + refused + "'"), std::string::npos) << r.err;
                // The first of the two forms finds refusal empty and only stores its line; the
                // second must repeat it exactly. So "--jobs 257" and "--jobs=257" may not differ
                // in a single character.
                EXPECT_TRUE(refusal.empty() || refusal == r.err) << refusal << r.err;
                refusal = r.err;
            }
        }
    }
}
