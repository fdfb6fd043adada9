// SPDX-License-Identifier: GPL-3.0-or-later
// The least a reader of month files must do: read each named file whole
// into memory (one buffer, reused) and look at its bytes once: it counts
// the line ends with memchr, and prints the counts so that nothing can be
// left out. A yardstick for the benchmarks.
//
// Usage: read_month_files FILE...

#include <cstdio>
#include <cstring>
#include <vector>

int main(int argc, char** argv) {
    unsigned long long bytes = 0, lines = 0;
    std::vector<char> data;
    for (int i = 1; i < argc; ++i) {
        std::FILE* file = std::fopen(argv[i], "rb");
        if (!file) {
            std::fprintf(stderr, "read_month_files: cannot open %s\n", argv[i]);
            return 1;
        }
        std::fseek(file, 0, SEEK_END);
        const long size = std::ftell(file);
        std::fseek(file, 0, SEEK_SET);
        if (size > 0 && static_cast<std::size_t>(size) > data.size()) data.resize(static_cast<std::size_t>(size));
        const std::size_t got = size > 0 ? std::fread(data.data(), 1, static_cast<std::size_t>(size), file) : 0;
        std::fclose(file);
        bytes += got;
        const char* p = data.data();
        const char* const end = p + got;
        while ((p = static_cast<const char*>(std::memchr(p, '\n', static_cast<std::size_t>(end - p)))) != nullptr) {
            ++lines;
            if (++p == end) break;
        }
    }
    std::printf("%llu bytes, %llu lines\n", bytes, lines);
    return 0;
}
