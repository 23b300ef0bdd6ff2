/*
 * Writes data-set files through a temporary file and a rename, joins text lines with CR LF, and
 * runs the generator's jobs on a pool of threads. RunJobs orders the jobs heaviest first. Workers,
 * including the calling thread, then take the next index from a shared atomic counter until none
 * are left, and any failure clears a shared flag.
 */
#include "tools/datagen/Common.h"

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <stdexcept>
#include <thread>

namespace Zest::DataGen {

void WriteFile(const std::string& root, const std::string& relPath, std::string_view bytes) {
    const std::filesystem::path path = std::filesystem::path(root) / relPath;
    // Missing parent folders are created first.
    std::filesystem::create_directories(path.parent_path());
    // Write beside and rename, so an interrupted build never leaves half a file.
    const std::filesystem::path tmp = path.string() + ".part";
    {
        std::ofstream out(tmp, std::ios::binary | std::ios::trunc);
        out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        if (!out) throw std::runtime_error("cannot write " + tmp.string());
    }
    // The rename replaces any older file at the same path.
    std::filesystem::rename(tmp, path);
}

void WriteFile(const std::string& root, const std::string& relPath, const std::vector<std::uint8_t>& bytes) {
    WriteFile(root, relPath, std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
}

// An empty list gives an empty string.
std::string CrLf(const std::vector<std::string>& lines) {
    std::string out;
    for (const auto& line : lines) {
        out += line;
        out += "\r\n";
    }
    return out;
}

bool RunJobs(std::vector<Job> jobs, int threads, bool verbose) {
    // Sorting by falling cost starts long jobs first, so they are less likely to finish last. The
    // stable sort keeps the given order among equal costs.
    std::stable_sort(jobs.begin(), jobs.end(), [](const Job& a, const Job& b) { return a.cost > b.cost; });
    std::atomic<size_t> next{0};
    std::atomic<bool> ok{true};
    std::mutex printLock;
    auto worker = [&] {
        for (;;) {
            // Each index is handed to exactly one worker.
            const size_t i = next.fetch_add(1);
            if (i >= jobs.size()) return;
            try {
                jobs[i].run();
                if (verbose) {
                    std::lock_guard lock(printLock);
                    std::printf("datagen: %s\n", jobs[i].name.c_str());
                }
            } catch (const std::exception& e) {
                // The lock keeps the lines of different workers from mixing.
                std::lock_guard lock(printLock);
                std::fprintf(stderr, "datagen: %s failed: %s\n", jobs[i].name.c_str(), e.what());
                ok = false;
            }
        }
    };
    std::vector<std::thread> pool;
    // The calling thread is one of the workers, so a threads value of 1 or less runs everything on
    // it with no extra threads.
    for (int t = 1; t < std::max(1, threads); ++t) pool.emplace_back(worker);
    worker();
    for (auto& t : pool) t.join();
    return ok;
}

}  // namespace Zest::DataGen
