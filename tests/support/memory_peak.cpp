#include "memory_peak.h"

#include <fstream>
#include <string>

namespace {

// A "Vm...:   1234 kB" line of /proc/self/status, in bytes; -1 when missing.
std::int64_t statusBytes(const std::string& field) {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind(field + ":", 0) == 0) return std::stoll(line.substr(field.size() + 1)) * 1024;
    return -1;
}

} // namespace

std::int64_t PeakMemoryGrowth(const std::function<void()>& call) {
    {
        // "5" lowers the peak (VmHWM) to the present resident set.
        std::ofstream reset("/proc/self/clear_refs");
        if (!(reset << "5" << std::flush)) return -1;
    }
    const std::int64_t before = statusBytes("VmRSS");
    call();
    const std::int64_t peak = statusBytes("VmHWM");
    if (before < 0 || peak < 0) return -1;
    return peak > before ? peak - before : 0;
}
