// The kernel files built for AVX2 and AVX-512 must not define any symbol the
// linker could share with baseline code: an inline helper compiled there and
// kept as the one out-of-line copy would fault on a processor without those
// instructions. Each may export only its own entry point.
#include <gtest/gtest.h>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

fs::path FindObject(const std::string& name) {
    fs::path root = fs::path(ZEST_TEST_BINARY_DIR) / "framework";
    std::error_code ec;
    for (fs::recursive_directory_iterator it(root, ec), end; !ec && it != end; it.increment(ec))
        if (it->path().filename() == name) return it->path();
    return {};
}

// Lines of `nm --defined-only` whose symbol is visible outside the object
// (upper-case type letters: global, weak, unique). The unwinder's
// `DW.ref.*` words are data (a pointer to the personality routine), not
// code, so sharing them cannot run a wrong instruction; unoptimised and
// sanitizer builds emit one.
std::vector<std::string> ExternalSymbols(const fs::path& object, bool& ran) {
    std::vector<std::string> out;
    std::string cmd = "nm --defined-only -C '" + object.string() + "' 2>/dev/null";
    FILE* f = popen(cmd.c_str(), "r");
    ran = f != nullptr;
    if (!f) return out;
    char line[4096];
    size_t lines = 0;
    while (fgets(line, sizeof line, f)) {
        ++lines;
        std::string s(line);
        if (!s.empty() && s.back() == '\n') s.pop_back();
        // "<address> <type> <name>"
        size_t sp = s.find(' ');
        if (sp == std::string::npos || sp + 2 >= s.size()) continue;
        char type = s[sp + 1];
        std::string name = s.substr(sp + 3);
        if (name.rfind("DW.ref.", 0) == 0) continue;
        if (type >= 'A' && type <= 'Z' && type != 'U') out.push_back(name);
    }
    ran = pclose(f) == 0 && lines > 0;
    return out;
}

TEST(KernelLinkage, VectorKernelFilesExportOnlyTheirEntryPoint) {
    struct Case {
        const char* object;
        const char* entry;
    } cases[] = {
        {"PixelKernelsAvx2.cpp.o", "Zest::Pixel::Avx2Kernels()"},
        {"PixelKernelsAvx512.cpp.o", "Zest::Pixel::Avx512Kernels()"},
    };
    int checked = 0;
    for (const Case& c : cases) {
        fs::path object = FindObject(c.object);
        if (object.empty()) continue;
        bool ran = false;
        std::vector<std::string> symbols = ExternalSymbols(object, ran);
        if (!ran) continue;
        ++checked;
        EXPECT_EQ(symbols, std::vector<std::string>{c.entry}) << object;
    }
    if (checked == 0) GTEST_SKIP() << "kernel objects or nm not found under " << ZEST_TEST_BINARY_DIR;
}

}  // namespace
