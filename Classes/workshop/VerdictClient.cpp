/*
 * Talks to the solver through a child process: requests go in as text, and each line that comes
 * back is read as one JSON object and turned into an event. judge() starts the child when needed
 * and numbers the request; poll() raises `answered` towards `lastId`, and isBusy() compares the
 * two. A child that ends by itself sets `broken`, which makes start() refuse until stop() clears
 * it. The command has to be set before the first start.
 */
#include "workshop/VerdictClient.h"

#include "engine/ChildProcess.h"

#include <nlohmann/json.hpp>

#include <algorithm>

namespace {
VerdictClient* gInstance = nullptr;
std::vector<std::string> gCommand;
// The program ends by itself once its input closes; it is given this long before it is made to.
const int kEndWaitMs = 2000;
}  // namespace

VerdictClient* VerdictClient::getInstance() {
    if (gInstance == nullptr) {
        gInstance = new VerdictClient();
    }
    return gInstance;
}

void VerdictClient::destroyInstance() {
    delete gInstance;
    gInstance = nullptr;
}

void VerdictClient::setProgram(std::vector<std::string> command) {
    gCommand = std::move(command);
}

VerdictClient::VerdictClient() : child(std::make_unique<engine::ChildProcess>()) {}

VerdictClient::~VerdictClient() {
    stop();
}

bool VerdictClient::isRunning() const {
    return child->running();
}

bool VerdictClient::start() {
    if (child->running()) {
        return true;
    }
    ready = false;
    if (broken) {
        return false;
    }
    if (gCommand.empty()) {
        why = "The solver is not part of this game";
        return false;
    }
    std::vector<std::string> command = gCommand;
    // Goes in straight after the program's own name, so {"a", "b"} runs as a --serve b. The empty
    // check above keeps begin() + 1 within range.
    command.insert(command.begin() + 1, "--serve");
    std::string error;
    if (!child->start(command, error)) {
        why = "The solver cannot start: " + error;
        return false;
    }
    why.clear();
    return true;
}

bool VerdictClient::isBusy() const {
    // With lastId 3 and answered 2, this is true while the child runs; once it has ended, only
    // `expected` can keep it true.
    return !broken && (expected || answered < lastId) && (child->running() || expected);
}

long VerdictClient::judge(const std::string& source) {
    expected = false;
    if (!start()) {
        return 0;
    }
    ++lastId;
    // The byte count goes ahead of the source because the source has line breaks of its own, so a
    // line end cannot mark where it stops.
    child->send("judge " + std::to_string(lastId) + " " + std::to_string(source.size()) + "\n" + source);
    return lastId;
}

std::vector<VerdictClient::Event> VerdictClient::poll() {
    std::vector<Event> events;
    if (!child->running() && why.empty() && lastId == 0) {
        return events;
    }
    const bool wasRunning = child->running();
    for (const std::string& line : child->readLines()) {
        // With false as the last argument a malformed line throws nothing; it gives a discarded
        // value, which is no object and is skipped.
        const nlohmann::json j = nlohmann::json::parse(line, nullptr, false);
        if (!j.is_object()) {
            continue;
        }
        Event e;
        e.id = j.value("id", 0L);
        if (j.contains("ready")) {
            ready = true;
            e.kind = Event::Ready;
        } else if (j.contains("progress") && j["progress"].is_object()) {
            e.kind = Event::Progress;
            e.units = j["progress"].value("units", 0);
            e.of = j["progress"].value("of", 0);
            e.runs = j["progress"].value("runs", 0L);
        } else if (j.contains("verdict") && levels::LevelVerdict::fromJson(j["verdict"].dump(), e.verdict)) {
            e.kind = Event::Verdict;
            // The maximum keeps a late reply to request 2 from undoing the reply to request 3.
            answered = std::max(answered, e.id);
        } else if (j.contains("refused") && j["refused"].is_string()) {
            e.kind = Event::Refused;
            answered = std::max(answered, e.id);
            e.message = j["refused"].get<std::string>();
        } else if (j.contains("error") && j["error"].is_string()) {
            e.kind = Event::Failed;
            e.message = j["error"].get<std::string>();
            why = "The solver failed: " + e.message;
            answered = lastId;
        } else {
            continue;
        }
        events.push_back(e);
    }
    if (wasRunning && !child->running()) {
        ready = false;
        Event gone;
        gone.kind = Event::Failed;
        gone.message = why.empty() ? "the solver has stopped" : why;
        why = "The solver has stopped";
        broken = true;
        answered = lastId;
        events.push_back(gone);
    }
    return events;
}

void VerdictClient::stop() {
    child->finish(kEndWaitMs);
    ready = false;
    broken = false;
    expected = false;
    // lastId keeps counting across a stop, so ids are not reused; levelling `answered` with it
    // leaves no request open.
    answered = lastId;
}
