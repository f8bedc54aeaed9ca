// jitter-proxy: a TCP forwarder that delays every chunk by a random time, for testing network
// play under uneven delays.

#include "tools/jitter-proxy/JitterProxy.h"

#include <charconv>
#include <cstdio>
#include <cstring>
#include <optional>
#include <string>

namespace {

const char* const kUsage =
    "usage: jitter-proxy --target [HOST:]PORT [--listen PORT] [--max-delay MS] [--seed S]\n"
    "Forwards TCP connections made to 127.0.0.1:PORT (0 or none picks a free port) to the\n"
    "target, delaying each chunk of either direction by a random 0 to MS milliseconds (300 by\n"
    "default) while keeping its order. Prints the listening port on the first line.\n";

// The whole text has to be a number no greater than high. std::from_chars stops at the first
// character that doesn't fit, so "80x" leaves result.ptr short of end and is refused, and 70000
// for a 16-bit port comes back as an out-of-range error.
template <typename Number> std::optional<Number> number(const std::string& text, Number high) {
    Number value{};
    const char* end = text.data() + text.size();
    const auto result = std::from_chars(text.data(), end, value);
    if (text.empty() || result.ec != std::errc() || result.ptr != end || value > high)
        return std::nullopt;
    return value;
}

bool parse(int argc, char** argv, jitterproxy::ProxyOptions& options) {
    // Arguments are read in pairs of name and value, so a name at the very end fails. A repeated
    // option overwrites the earlier one, and after a failure options may be partly filled.
    bool targetGiven = false;
    for (int i = 1; i < argc; ++i) {
        const std::string name = argv[i];
        if (i + 1 >= argc)
            return false;
        const std::string value = argv[++i];
        if (name == "--listen") {
            const auto port = number<std::uint16_t>(value, 65535);
            if (!port)
                return false;
            options.listenPort = *port;
        } else if (name == "--target") {
            // The last colon splits host from port. Without one, npos + 1 wraps to 0, so the
            // substr below takes the whole value as the port and the default host stays.
            const auto colon = value.rfind(':');
            if (colon != std::string::npos)
                options.targetHost = value.substr(0, colon);
            const auto port = number<std::uint16_t>(value.substr(colon + 1), 65535);
            // Port 0 means "pick one" for listening, but there is nothing to connect to on it.
            if (!port || *port == 0)
                return false;
            options.targetPort = *port;
            targetGiven = true;
        } else if (name == "--max-delay") {
            const auto delay = number<int>(value, 60000);
            if (!delay)
                return false;
            options.maxDelayMilliseconds = *delay;
        } else if (name == "--seed") {
            const auto seed = number<std::uint64_t>(value, UINT64_MAX);
            if (!seed)
                return false;
            options.seed = *seed;
        } else {
            return false;
        }
    }
    return targetGiven;
}

} // namespace

int main(int argc, char** argv) {
    jitterproxy::ProxyOptions options;
    // Checked before parse, which would refuse a lone --help as a name without a value.
    if (argc == 2 && (std::strcmp(argv[1], "--help") == 0 || std::strcmp(argv[1], "-h") == 0)) {
        std::fputs(kUsage, stdout);
        return 0;
    }
    if (!parse(argc, argv, options)) {
        std::fputs(kUsage, stderr);
        return 2;
    }
    jitterproxy::JitterProxy proxy(options);
    if (!proxy.listen()) {
        // Reports the errno that listen() left, so no other call may come between the two.
        std::perror("jitter-proxy: listen");
        return 1;
    }
    std::printf("%u\n", unsigned(proxy.port()));
    // run() never returns, and a piped stdout is buffered: without the flush a program waiting for
    // the port would not see it.
    std::fflush(stdout);
    proxy.run();
}
