// What quelvaro-sim prints, against the golden files in golden/: every shipped level and fixture level
// with several placements and options, and go-phase traces. A run that prints other lines, other keys,
// keys in another order or other values fails here, naming the run; only the spelling of a number may
// differ (numbers are the game's floats, compared as such).
//
// QUELVARO_UPDATE_GOLDEN=1 writes what the runs print now into the golden files instead (after an
// intended change of the rules or the levels; read the diff before committing it).

#include <gtest/gtest.h>
#include <sys/wait.h>

#include <nlohmann/json.hpp>

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

namespace {

namespace fs = std::filesystem;
using Json = nlohmann::ordered_json;

struct SimRun {
    std::vector<std::string> lead;  // comment and blank lines above the run
    std::string levels;             // "shipped", or a folder under tests/ given as --resources
    std::string args;
    std::vector<std::string> expected;
    std::vector<std::string> actual;
    int status = -1;

    std::string header() const { return "$ " + levels + " " + args; }
};

struct GoldenFile {
    std::vector<SimRun> runs;
    std::vector<std::string> trailer;
};

bool parseGolden(const fs::path& path, GoldenFile& file, std::string& error) {
    std::ifstream in(path);
    if (!in) {
        error = "cannot read " + path.string();
        return false;
    }
    std::vector<std::string> pending;
    int number = 0;
    for (std::string line; std::getline(in, line);) {
        ++number;
        if (line.empty() || line[0] == '#') {
            pending.push_back(line);
        } else if (line.rfind("$ ", 0) == 0) {
            SimRun r;
            r.lead = std::move(pending);
            pending.clear();
            std::istringstream words(line.substr(2));
            words >> r.levels;
            std::getline(words >> std::ws, r.args);
            if (r.levels.empty()) {
                error = path.string() + ":" + std::to_string(number) + ": a run names its levels";
                return false;
            }
            file.runs.push_back(std::move(r));
        } else if (file.runs.empty() || !pending.empty()) {
            error = path.string() + ":" + std::to_string(number) + ": output outside a run";
            return false;
        } else {
            file.runs.back().expected.push_back(line);
        }
    }
    file.trailer = std::move(pending);
    return true;
}

void writeGolden(const fs::path& path, const GoldenFile& file) {
    std::ofstream out(path, std::ios::trunc);
    for (const SimRun& r : file.runs) {
        for (const std::string& l : r.lead) {
            out << l << "\n";
        }
        out << r.header() << "\n";
        for (const std::string& l : r.actual) {
            out << l << "\n";
        }
    }
    for (const std::string& l : file.trailer) {
        out << l << "\n";
    }
    ASSERT_TRUE(out.good()) << "cannot write " << path;
}

void play(SimRun& r) {
    std::string cmd = std::string("'") + QUELVARO_SIM + "'";
    if (r.levels != "shipped") {
        cmd += " --resources '" + (fs::path(QUELVARO_TESTS_DIR) / r.levels).string() + "'";
    }
    cmd += " " + r.args + " 2>/dev/null";
    std::FILE* pipe = popen(cmd.c_str(), "r");
    if (pipe == nullptr) {
        return;
    }
    std::string current;
    for (int c = std::fgetc(pipe); c != EOF; c = std::fgetc(pipe)) {
        if (c == '\n') {
            r.actual.push_back(current);
            current.clear();
        } else {
            current += static_cast<char>(c);
        }
    }
    if (!current.empty()) {
        r.actual.push_back(current);
    }
    const int raw = pclose(pipe);
    r.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
}

// Runs are separate processes: a few at a time side by side.
void playAll(std::vector<SimRun>& runs) {
    const unsigned workers = std::clamp(std::thread::hardware_concurrency(), 2u, 8u);
    std::atomic<std::size_t> next{0};
    std::vector<std::thread> pool;
    for (unsigned i = 0; i < workers; ++i) {
        pool.emplace_back([&] {
            for (std::size_t at = next++; at < runs.size(); at = next++) {
                play(runs[at]);
            }
        });
    }
    for (std::thread& t : pool) {
        t.join();
    }
}

// Equal as printed values: the same keys in the same order, the same texts, and numbers equal as the
// floats the game holds (an integer and its float spelling are the same number).
bool same(const Json& a, const Json& b) {
    if (a.is_number() && b.is_number()) {
        if (a.is_number_float() || b.is_number_float()) {
            return static_cast<float>(a.get<double>()) == static_cast<float>(b.get<double>());
        }
        return a.get<std::int64_t>() == b.get<std::int64_t>();
    }
    if (a.type() != b.type() || a.size() != b.size()) {
        return false;
    }
    if (a.is_object()) {
        for (auto ia = a.begin(), ib = b.begin(); ia != a.end(); ++ia, ++ib) {
            if (ia.key() != ib.key() || !same(ia.value(), ib.value())) {
                return false;
            }
        }
        return true;
    }
    if (a.is_array()) {
        return std::equal(a.begin(), a.end(), b.begin(),
                          [](const Json& x, const Json& y) { return same(x, y); });
    }
    return a == b;
}

// The first line at which a run's output differs from its golden output, described; empty when none.
std::string firstDifference(const SimRun& r) {
    const std::size_t n = std::max(r.expected.size(), r.actual.size());
    for (std::size_t i = 0; i < n; ++i) {
        const std::string want = i < r.expected.size() ? r.expected[i] : "<no line>";
        const std::string got = i < r.actual.size() ? r.actual[i] : "<no line>";
        const Json w = Json::parse(want, nullptr, false);
        const Json g = Json::parse(got, nullptr, false);
        if (g.is_discarded() || w.is_discarded() || !same(w, g)) {
            return "line " + std::to_string(i + 1) + " of " + std::to_string(n) + "\n  golden: " + want +
                   "\n  now:    " + got;
        }
    }
    return {};
}

class SimGolden : public ::testing::TestWithParam<const char*> {};

TEST_P(SimGolden, OutputsAreTheGoldenOnes) {
    const fs::path path = fs::path(QUELVARO_GOLDEN_DIR) / (std::string(GetParam()) + ".txt");
    GoldenFile file;
    std::string error;
    ASSERT_TRUE(parseGolden(path, file, error)) << error;
    ASSERT_FALSE(file.runs.empty()) << path << " holds no run";
    playAll(file.runs);

    for (const SimRun& r : file.runs) {
        SCOPED_TRACE(r.header());
        ASSERT_EQ(r.status, 0) << "the run failed";
        ASSERT_FALSE(r.actual.empty()) << "the run printed nothing";
    }
    if (std::getenv("QUELVARO_UPDATE_GOLDEN") != nullptr) {
        writeGolden(path, file);
        std::printf("wrote %s (%zu runs)\n", path.c_str(), file.runs.size());
        return;
    }
    int failures = 0;
    for (const SimRun& r : file.runs) {
        if (r.expected.empty()) {
            ADD_FAILURE() << r.header() << ": no golden output yet (QUELVARO_UPDATE_GOLDEN=1 writes it)";
        } else if (const std::string diff = firstDifference(r); !diff.empty()) {
            ADD_FAILURE() << r.header() << ": " << diff;
        } else {
            continue;
        }
        if (++failures == 10) {
            FAIL() << "and maybe more runs differ";
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Files, SimGolden, ::testing::Values("shipped", "fixtures", "traces"),
                         [](const ::testing::TestParamInfo<const char*>& p) { return std::string(p.param); });

// The comparison itself: spelling may change, nothing else may.
TEST(SimGoldenCompare, OnlyTheSpellingOfANumberMayDiffer) {
    struct Case {
        const char *golden, *now;
        bool same;
    };
    const Case cases[] = {
        {R"({"pos":[184.5,432],"ok":true})", R"({"pos":[184.5,432.0],"ok":true})", true},
        {R"({"x":0.100000001})", R"({"x":0.1})", true},
        {R"({"x":1e2})", R"({"x":100})", true},
        {R"({"x":0.1})", R"({"x":0.2})", false},
        {R"({"x":184.5})", R"({"x":184.50002})", false},
        {R"({"a":1,"b":2})", R"({"b":2,"a":1})", false},
        {R"({"a":1})", R"({"a":1,"b":2})", false},
        {R"({"a":[1,2]})", R"({"a":[1,2,3]})", false},
        {R"({"a":null})", R"({"a":0})", false},
        {R"({"a":"door"})", R"({"a":"goal"})", false},
        {R"({"a":true})", R"({"a":1})", false},
        {R"({"a":1})", R"({"a":1)", false},
    };
    for (const Case& c : cases) {
        SimRun r;
        r.expected = {c.golden};
        r.actual = {c.now};
        EXPECT_EQ(firstDifference(r).empty(), c.same) << c.golden << " vs " << c.now;
    }
    SimRun shorter;
    shorter.expected = {"{}", "{}"};
    shorter.actual = {"{}"};
    EXPECT_NE(firstDifference(shorter), "");
}

}  // namespace
