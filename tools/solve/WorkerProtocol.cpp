/*
 * Turns cell sets and plans into bytes and moves them whole over file descriptors. The stream has
 * no markers, so a reader must take values in the order and sizes the writer used: readPlan
 * mirrors appendPlan, and unpack mirrors pack. After a false return, part of a value may already
 * have moved.
 */
#include "WorkerProtocol.h"

#include "Plan.h"

#include <unistd.h>
#include <cerrno>

// Cell 70, for example, becomes bit 6 of out[1]; the three words have room for 192 cells.
void WorkerProtocol::pack(const Simulator::CellSet& cells, std::uint64_t (&out)[3]) {
    out[0] = out[1] = out[2] = 0;
    for (std::size_t bit = 0; bit < cells.size(); ++bit) {
        if (cells.test(bit)) {
            out[bit / 64] |= std::uint64_t{1} << (bit % 64);
        }
    }
}

Simulator::CellSet WorkerProtocol::unpack(const std::uint64_t (&in)[3]) {
    Simulator::CellSet cells;
    for (std::size_t bit = 0; bit < cells.size(); ++bit) {
        cells.set(bit, ((in[bit / 64] >> (bit % 64)) & 1) != 0);
    }
    return cells;
}

bool WorkerProtocol::writeAll(int fd, const void* data, std::size_t size) {
    const char* p = static_cast<const char*>(data);
    while (size > 0) {
        const ssize_t n = ::write(fd, p, size);
        // A signal came before any byte moved, so the same position and size are tried again.
        if (n < 0 && errno == EINTR) {
            continue;
        }
        if (n <= 0) {
            return false;
        }
        p += n;
        size -= static_cast<std::size_t>(n);
    }
    return true;
}

bool WorkerProtocol::readAll(int fd, void* data, std::size_t size) {
    char* p = static_cast<char*>(data);
    while (size > 0) {
        const ssize_t n = ::read(fd, p, size);
        if (n < 0 && errno == EINTR) {
            continue;
        }
        // Zero means the other end closed before all the bytes came.
        if (n <= 0) {
            return false;
        }
        p += n;
        size -= static_cast<std::size_t>(n);
    }
    return true;
}

void WorkerProtocol::appendPlan(std::string& out, const Plan& plan) {
    append(out, static_cast<std::uint16_t>(plan.codes.size()));
    out.append(reinterpret_cast<const char*>(plan.codes.data()), plan.codes.size() * sizeof(std::uint16_t));
}

bool WorkerProtocol::readPlan(int fd, Plan& plan) {
    std::uint16_t n = 0;
    if (!read(fd, n)) {
        return false;
    }
    plan.codes.resize(n);
    // An empty plan is its count alone.
    return n == 0 || readAll(fd, plan.codes.data(), n * sizeof(std::uint16_t));
}
