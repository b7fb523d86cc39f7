// The shared parser: the forms it takes and the one line it gives for everything it refuses.
#include "CommandLine.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

namespace {

// A small program with every kind of option: a value read in order, a flag, a post-parse check.
struct Toy {
    std::vector<std::string> names;
    bool quiet = false;
    CommandLine::Outcome outcome;

    // The whole parse happens on construction, so a test only reads the three fields. The reader
    // captures this and the flag is bound to quiet, so both write into the object being built,
    // while the parser itself is a local that ends with the constructor.
    explicit Toy(const std::vector<std::string>& args) {
        CommandLine line("toy", "--name N... [--quiet]", "A toy.", "Notes after the options.");
        // A reader answers with an empty string to accept a value and with a message to refuse it.
        // For "bad" it returns "is not good: 'bad'", which the parser turns into "toy: --name: is
        // not good: 'bad'".
        line.value("--name", "N", "a name", [this](const std::string& v) -> std::string {
            if (v == "bad") {
                return "is not good: " + CommandLine::quoted(v);
            }
            names.push_back(v);
            return "";
        });
        line.flag("--quiet", quiet, "say less");
        outcome = line.parse(args);
        // Only a parse that came out as Run is checked further. Without that condition "--version"
        // alone, which leaves names empty, would have its outcome replaced by the complaint about
        // --name.
        if (outcome.kind == CommandLine::Outcome::Run && names.empty()) {
            outcome = line.error("give --name");
        }
    }
};

}  // namespace

TEST(CommandLine, BothFormsOfAValueInCommandLineOrder) {
    // "--name=" is an empty value, not a call for the next word.
    const Toy toy({"--name", "a", "--quiet", "--name=b=c", "--name", "-d", "--name=", "--name", "e"});
    ASSERT_EQ(toy.outcome.kind, CommandLine::Outcome::Run) << toy.outcome.text;
    // The split is at the first '=', so "--name=b=c" gives "b=c". A separate word is taken as the
    // value even when it starts with a dash, as "-d" does, and after "--name=" the next "--name"
    // is still read as an option, taking "e".
    EXPECT_EQ(toy.names, (std::vector<std::string>{"a", "b=c", "-d", "", "e"}));
    EXPECT_TRUE(toy.quiet);
}

// The rows cover refusals by the parser, by a reader and by the check after the parse, and all
// must have the same shape. In the row with "bad" before "a" the first refusal stands, although a
// good value follows it.
TEST(CommandLine, EveryRefusalIsOneLineNamingTheOption) {
    const struct {
        std::vector<std::string> args;
        std::string line;
    } cases[] = {
        {{"--name", "bad"}, "toy: --name: is not good: 'bad'\n"},
        {{"--name"}, "toy: --name: needs a value (see --help)\n"},
        {{"--name", "a", "--quiet="}, "toy: --quiet takes no value\n"},
        {{"--name", "a", "--quiet=yes"}, "toy: --quiet takes no value\n"},
        {{"--help=please"}, "toy: --help takes no value\n"},
        {{"--version=1"}, "toy: --version takes no value\n"},
        {{"--name", "a", "--nmae", "b"}, "toy: unknown option '--nmae' (see --help)\n"},
        {{"--name", "a", "stray"}, "toy: unexpected argument 'stray' (see --help)\n"},
        {{"--name", "bad", "--name", "a"}, "toy: --name: is not good: 'bad'\n"},
        {{"--quiet"}, "toy: give --name\n"},
    };
    for (const auto& c : cases) {
        const Toy toy(c.args);
        EXPECT_EQ(toy.outcome.kind, CommandLine::Outcome::Error) << c.args[0];
        EXPECT_EQ(toy.outcome.text, c.line);
        std::ostringstream out, err;
        // An error gives status 2 and its text goes to the error stream unchanged, so a script
        // reading standard output gets nothing.
        EXPECT_EQ(CommandLine::finish(toy.outcome, out, err), 2);
        EXPECT_EQ(out.str(), "");
        EXPECT_EQ(err.str(), c.line);
    }
}

TEST(CommandLine, HelpAndVersionGoToStandardOutputWithStatusZero) {
    for (const char* word : {"--help", "-h"}) {
        // The help wins over what else is wrong, so that it can always be had.
        const Toy toy({word, "--no-such"});
        ASSERT_EQ(toy.outcome.kind, CommandLine::Outcome::Help) << toy.outcome.text;
        std::ostringstream out, err;
        EXPECT_EQ(CommandLine::finish(toy.outcome, out, err), 0);
        EXPECT_EQ(err.str(), "");
        const std::string help = out.str();
        // Searching backwards from position 0 can only match at index 0, so this asks whether the
        // help starts with the usage line.
        EXPECT_EQ(help.rfind("Usage: toy --name N... [--quiet]\n", 0), 0u) << help;
        for (const char* part : {"A toy.", "--name N", "a name", "--quiet", "--version", "Notes after"}) {
            EXPECT_NE(help.find(part), std::string::npos) << part << " in\n" << help;
        }
    }
    const Toy toy({"--version"});
    ASSERT_EQ(toy.outcome.kind, CommandLine::Outcome::Version);
    EXPECT_EQ(toy.outcome.text, std::string("toy ") + QUELVARO_VERSION + "\n");
}

TEST(CommandLine, SharedReaders) {
    const struct {
        const char* text;
        bool whole;
        long value;
    } numbers[] = {
        {"0", true, 0},
        {"61", true, 61},
        {"-3", true, -3},
        {"+3", false, 0},
        {" 1", false, 0},
        {"1 ", false, 0},
        {"", false, 0},
        {"-", false, 0},
        {"1.0", false, 0},
        {"0x10", false, 0},
        {"1e3", false, 0},
        {"١", false, 0},
        {"9223372036854775807", true, 9223372036854775807L},
        {"9223372036854775808", false, 0},
    };
    for (const auto& n : numbers) {
        // The variable is fresh for each row, so a value read from one row cannot make the next
        // one pass. It is compared only for accepted text; what a refusal leaves in it is not part
        // of the contract.
        long v = 0;
        EXPECT_EQ(CommandLine::wholeNumber(n.text, v), n.whole) << "'" << n.text << "'";
        if (n.whole) {
            EXPECT_EQ(v, n.value) << n.text;
        }
    }
    EXPECT_EQ(CommandLine::quoted("a b"), "'a b'");
    // The length 7 is given because the text holds a zero byte, at which a plain C string would
    // end. Printable bytes stay as they are and the others become \x and two hex digits, so the
    // newline turns into \x0a.
    EXPECT_EQ(CommandLine::quoted(std::string("\x1b[2J\n\0\xff", 7)), "'\\x1b[2J\\x0a\\x00\\xff'");

    EXPECT_EQ(CommandLine::existingDirectory("/"), "");
    EXPECT_EQ(CommandLine::existingDirectory(""), "needs a directory");
    EXPECT_EQ(CommandLine::existingDirectory("/nonexistent/x"), "no directory '/nonexistent/x'");
    // On Linux this path exists but is a file, so existing is not enough: it must be a directory.
    EXPECT_EQ(CommandLine::existingDirectory("/proc/self/status"), "no directory '/proc/self/status'");
    std::vector<std::string> dirs;
    // The reader appends to dirs itself, so the vector must outlive it. The refused path below
    // leaves no entry behind.
    const CommandLine::Reader add = CommandLine::existingDirectories(dirs);
    EXPECT_EQ(add("/"), "");
    EXPECT_NE(add("/nonexistent"), "");
    EXPECT_EQ(dirs, std::vector<std::string>{"/"});
    std::string kept = "before";
    EXPECT_EQ(CommandLine::nonEmpty(kept, "a file")(""), "needs a file");
    EXPECT_EQ(CommandLine::nonEmpty(kept, "a file")("x"), "");
    EXPECT_EQ(kept, "x");
}
