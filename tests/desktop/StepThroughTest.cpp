// Stepping through a run in the real launcher, through the script driver's keys and fingers: a step
// back or forth lands on exactly the picture a run paused at that step shows.
#include "LauncherRun.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <fstream>
#include <functional>
#include <sstream>
#include <vector>

namespace fs = std::filesystem;
using namespace launcherrun;

namespace {

// Level 33: the player and an enemy pirate walk, the enemy catches him after 321 steps at the normal
// speed (161 at the fast one). A gold on the player's way makes him flash his exclamation mark, a fade
// on real time. GO is pressed once both stand in the wait phase.
constexpr int kLevel = 33;
constexpr int kGoFrame = 100;

std::string goldOnHisWay() {
    const auto [x, y] = cellTap(5, 3);
    return "tap " + std::to_string(x) + " " + std::to_string(y);
}

struct Script {
    std::ostringstream text;
    void at(int frame, const std::string& command) { text << frame << " " << command << "\n"; }
};

// Runs the script on level 33 at 480 x 320 and gives back the tree dumps it named, in order.
std::vector<std::string> play(const std::string& name, Script& s, int dumps, int lastFrame) {
    s.at(lastFrame + 1, "quit");
    const fs::path script = scratch() / (name + ".txt");
    std::ofstream(script) << s.text.str();
    const LaunchResult r =
        launch("--headless --window 480x320 --level " + std::to_string(kLevel) + " --writable " +
               (scratch() / name).string() + " --script " + script.string());
    EXPECT_EQ(r.status, 0) << r.err;
    std::vector<std::string> trees;
    for (int i = 0; i < dumps; ++i) {
        trees.push_back(slurp(scratch() / (name + "_" + std::to_string(i) + ".json")));
    }
    return trees;
}

std::string treeCommand(const std::string& name, int index) {
    return "tree " + (scratch() / (name + "_" + std::to_string(index) + ".json")).string();
}

// The first node for which `match` holds, depth first.
const nlohmann::json* findNode(const nlohmann::json& node,
                               const std::function<bool(const nlohmann::json&)>& match) {
    if (match(node)) {
        return &node;
    }
    if (!node.contains("children")) {
        return nullptr;
    }
    for (const nlohmann::json& child : node["children"]) {
        if (const nlohmann::json* found = findNode(child, match)) {
            return found;
        }
    }
    return nullptr;
}

// The paused step the badge shows ("" when no badge is shown).
std::string badge(const std::string& tree) {
    const nlohmann::json root = nlohmann::json::parse(tree);
    const nlohmann::json* label = findNode(root, [](const nlohmann::json& n) {
        return n.value("class", "") == "Label" && n.value("text", "").rfind("Step ", 0) == 0;
    });
    return label != nullptr && label->value("visible", false) ? label->value("text", "") : "";
}

// Where two dumps first differ, with a little of each around it.
std::string firstDifference(const std::string& a, const std::string& b) {
    std::size_t i = 0;
    while (i < a.size() && i < b.size() && a[i] == b[i]) {
        ++i;
    }
    const std::size_t from = i < 200 ? 0 : i - 200;
    return "at " + std::to_string(i) + ":\n" + a.substr(from, 320) + "\n--- fresh ---\n" +
           b.substr(from, 320);
}

}  // namespace

TEST(StepThrough, AStepBackOrForthEqualsARunPausedAtThatStep) {
    constexpr int kPausedAt = 120;
    // From step 120: one forward, then back to 119, 80 and 30, and one forward again. (Not before step
    // 25: until then the GO button's press pulse, which runs on real time, differs between the runs.)
    struct Move {
        const char* key;
        int times;
        int step;
    };
    const Move moves[] = {
        {"Right", 1, kPausedAt + 1},  {"Left", 2, kPausedAt - 1}, {"Left", 39, kPausedAt - 40},
        {"Left", kPausedAt - 70, 30}, {"Right", 1, 31},
    };
    for (const bool fast : {false, true}) {
        SCOPED_TRACE(fast ? "fast" : "normal speed");
        const std::string tag = fast ? "fast" : "normal";

        Script stepping;
        if (fast) {
            stepping.at(kGoFrame - 10, "key F");
        }
        stepping.at(kGoFrame - 5, goldOnHisWay());
        stepping.at(kGoFrame, "key Space");
        int frame = kGoFrame + kPausedAt;
        stepping.at(frame, "key P");
        int index = 0;
        for (const Move& m : moves) {
            for (int i = 0; i < m.times; ++i) {
                stepping.at(++frame, std::string("key ") + m.key);
            }
            stepping.at(frame, treeCommand(tag + "_stepped", index++));
        }
        const std::vector<std::string> stepped = play(tag + "_stepped", stepping, index, frame);

        // The same run paused at each of those steps in turn, and let go on between them: GO's frame
        // makes step 1, and a P pressed on a frame keeps that frame from making a step.
        std::vector<int> targets;
        for (const Move& m : moves) {
            targets.push_back(m.step);
        }
        std::sort(targets.begin(), targets.end());
        Script fresh;
        if (fast) {
            fresh.at(kGoFrame - 10, "key F");
        }
        fresh.at(kGoFrame - 5, goldOnHisWay());
        fresh.at(kGoFrame, "key Space");
        int last = kGoFrame;  // the last frame that made a step
        int made = 1;         // the steps made by then
        for (std::size_t i = 0; i < targets.size(); ++i) {
            const int pause = last + (targets[i] - made) + 1;
            fresh.at(pause, "key P");
            fresh.at(pause, treeCommand(tag + "_fresh", static_cast<int>(i)));
            fresh.at(pause + 1, "key P");
            last = pause + 1;
            made = targets[i] + 1;
        }
        const std::vector<std::string> paused =
            play(tag + "_fresh", fresh, static_cast<int>(targets.size()), last);

        for (std::size_t i = 0; i < std::size(moves); ++i) {
            const int step = moves[i].step;
            SCOPED_TRACE("step " + std::to_string(step));
            const std::size_t t =
                static_cast<std::size_t>(std::find(targets.begin(), targets.end(), step) - targets.begin());
            ASSERT_EQ(badge(stepped[i]), "Step " + std::to_string(step));
            ASSERT_EQ(badge(paused[t]), "Step " + std::to_string(step));
            EXPECT_TRUE(stepped[i] == paused[t]) << firstDifference(stepped[i], paused[t]);
        }
    }
}

TEST(StepThrough, ATwoFingerTapOnTheMapPausesAndGoesOn) {
    // Fingers (ids 1 and 2) on open map cells; on the HUD strip a tap presses nothing of ours; a drag
    // is not a tap; the mouse is one pointer, never two fingers.
    const auto a = cellTap(3, 5);
    const auto b = cellTap(6, 4);
    auto finger = [](const char* what, int id, std::pair<int, int> p) {
        return std::string(what) + " " + std::to_string(id) + " " + std::to_string(p.first) + " " +
               std::to_string(p.second);
    };
    Script s;
    s.at(kGoFrame, "key Space");
    int frame = kGoFrame + 20;
    auto twoFingers = [&](std::pair<int, int> p, std::pair<int, int> q, bool drag) {
        s.at(frame, finger("down", 1, p));
        s.at(frame, finger("down", 2, q));
        if (drag) {
            s.at(frame + 1, finger("move", 1, {p.first + 60, p.second}));
        }
        s.at(frame + 2, finger("up", 1, drag ? std::pair<int, int>{p.first + 60, p.second} : p));
        s.at(frame + 2, finger("up", 2, q));
        frame += 10;
    };
    int index = 0;
    auto dump = [&] { s.at(frame - 5, treeCommand("fingers", index++)); };
    twoFingers(a, b, false);  // pauses
    dump();
    twoFingers({447, 198}, {447, 262}, false);  // on the HUD between its buttons: stays paused
    dump();
    twoFingers(a, b, true);  // a drag: stays paused
    dump();
    twoFingers(a, b, false);  // goes on
    dump();
    s.at(frame, finger("down", 1, a));  // one finger: nothing
    s.at(frame + 2, finger("up", 1, a));
    frame += 10;
    dump();
    const std::vector<std::string> trees = play("fingers", s, index, frame);
    const std::string pausedAt = badge(trees[0]);
    EXPECT_EQ(pausedAt.rfind("Step ", 0), 0u);
    EXPECT_EQ(badge(trees[1]), pausedAt);
    EXPECT_EQ(badge(trees[2]), pausedAt);
    EXPECT_EQ(badge(trees[3]), "");
    EXPECT_EQ(badge(trees[4]), "");
}
