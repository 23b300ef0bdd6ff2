// Shared plumbing of the data generator: seeded randomness, file output and
// the list of jobs that make up the data set.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace Zest::DataGen {

// A small, fully specified generator (SplitMix64) so that every machine and
// every standard library produces the same numbers from the same seed.
class Rng {
public:
    explicit Rng(std::uint64_t seed) : state(seed) {}
    explicit Rng(std::string_view name) : state(HashName(name)) {}

    std::uint64_t Next() {
        std::uint64_t z = (state += 0x9E3779B97F4A7C15ull);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        return z ^ (z >> 31);
    }
    // Uniform in [0, 1).
    double Unit() { return static_cast<double>(Next() >> 11) * (1.0 / 9007199254740992.0); }
    double Range(double lo, double hi) { return lo + (hi - lo) * Unit(); }
    int Int(int lo, int hiInclusive) {
        return lo + static_cast<int>(Next() % static_cast<std::uint64_t>(hiInclusive - lo + 1));
    }
    bool Chance(double p) { return Unit() < p; }

    static std::uint64_t HashName(std::string_view name) {
        std::uint64_t h = 1469598103934665603ull;
        for (unsigned char c : name) {
            h ^= c;
            h *= 1099511628211ull;
        }
        return h;
    }

private:
    std::uint64_t state;
};

// Writes bytes to root/relPath, creating folders on the way. Throws on failure.
void WriteFile(const std::string& root, const std::string& relPath, std::string_view bytes);
void WriteFile(const std::string& root, const std::string& relPath, const std::vector<std::uint8_t>& bytes);

// Joins lines with CR LF and ends the last one too: the INI reader finds
// nothing in a file with bare LF line ends.
std::string CrLf(const std::vector<std::string>& lines);

struct Job {
    std::string name;  // shown in progress and error messages
    double cost = 1;   // rough relative cost, heaviest jobs start first
    std::function<void()> run;
};

// Runs the jobs on `threads` workers; returns false when any job threw.
bool RunJobs(std::vector<Job> jobs, int threads, bool verbose);

}  // namespace Zest::DataGen
