// zest-res check [--datadir DIR] [--groups G1,G2,...]
#include <cstdio>
#include <set>
#include <sstream>
#include <string>
#include <vector>
#include "framework/resources/ResourceManager.h"

using namespace Zest;

static int Usage() {
    std::fprintf(stderr, "usage: zest-res check [--datadir DIR] [--groups G1,G2,...]\n");
    return 2;
}

int main(int argc, char** argv) {
    if (argc < 2 || std::string(argv[1]) != "check") return Usage();
    std::string dataDir = ".";
    std::vector<std::string> groups;
    for (int i = 2; i < argc; ++i) {
        const std::string arg = argv[i];
        // An option given as the last argument has no value, so it falls through to Usage.
        if (arg == "--datadir" && i + 1 < argc) {
            dataDir = argv[++i];
        } else if (arg == "--groups" && i + 1 < argc) {
            // Splits on commas and drops empty entries: "a,,b" yields a and b.
            std::stringstream list(argv[++i]);
            std::string g;
            while (std::getline(list, g, ','))
                if (!g.empty()) groups.push_back(g);
        } else {
            return Usage();
        }
    }
    ResourceManager rm;
    rm.SetBaseDir(dataDir);
    // Parse errors go to stdout with exit status 1, like the failures list at the end.
    if (!rm.ParseResourcesFile("properties\\resources.xml")) {
        std::printf("%s\n", rm.GetErrorText().c_str());
        return 1;
    }
    // With no --groups, checks every group named by any image, sound or font, in first-seen order,
    // with the set removing repeats.
    if (groups.empty()) {
        std::set<std::string> seen;
        auto collect = [&](const auto& map) {
            for (const auto& [id, r] : map)
                if (seen.insert(r->group).second) groups.push_back(r->group);
        };
        collect(rm.Images());
        collect(rm.Sounds());
        collect(rm.Fonts());
    }
    std::vector<std::string> failures;
    for (const std::string& group : groups) {
        rm.StartLoadResources(group);
        // Loads until LoadNextResource returns false; if that was an error, it is recorded and
        // cleared so the rest of the group still loads, otherwise the group is done.
        for (;;) {
            if (rm.LoadNextResource()) continue;
            if (!rm.HadError()) break;
            failures.push_back(rm.GetErrorText());
            rm.ClearError();  // go on with the next resource
        }
        // Counts this group's images, sounds and fonts in slots 0, 1 and 2, leaving out those
        // marked fromProgram.
        int counts[3] = {0, 0, 0};
        auto count = [&](const auto& map, int slot) {
            for (const auto& [id, r] : map)
                if (r->group == group && !r->fromProgram) ++counts[slot];
        };
        count(rm.Images(), 0);
        count(rm.Sounds(), 1);
        count(rm.Fonts(), 2);
        // A group with nothing counted and no resources reported by GetNumResources is treated as
        // unknown.
        if (counts[0] + counts[1] + counts[2] == 0 && !rm.GetNumResources(group))
            failures.push_back("No such group: " + group);
        std::printf("%s: images=%d sounds=%d fonts=%d\n", group.c_str(), counts[0], counts[1], counts[2]);
    }
    if (failures.empty()) {
        std::printf("ok\n");
        return 0;
    }
    // Every failure is printed, one per line, after all groups are done, and the exit status is 1.
    for (const auto& f : failures) std::printf("%s\n", f.c_str());
    return 1;
}
