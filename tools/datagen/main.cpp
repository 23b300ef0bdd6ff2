// datagen: writes the game's complete data set (pictures, fonts, sounds,
// music and data files) into a folder, the same bytes on every run.
//
//   datagen --out DIR [--threads N] [--contact-sheet SHEET.png] [--verbose]
#include "tools/datagen/ContactSheet.h"
#include "tools/datagen/Fonts.h"
#include "tools/datagen/Inventory.h"
#include "tools/datagen/Music.h"
#include "tools/datagen/Synth.h"

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>

using namespace Zest::DataGen;

namespace {

// Prints the options to standard error and returns 2, which main hands straight back as the exit
// status for any argument it cannot use.
int Usage() {
    std::fprintf(stderr,
                 "usage: datagen --out DIR [--threads N] [--contact-sheet SHEET.png] [--verbose]\n"
                 "  --out DIR              write the data set into DIR (created if missing)\n"
                 "  --threads N            worker threads (default: all cores)\n"
                 "  --contact-sheet FILE   also draw every picture on one labelled sheet\n"
                 "  --verbose              name each file as it is written\n");
    return 2;
}

// Reads the whole file as raw bytes. A file that cannot be opened gives an empty string, so a
// missing manifest shows no tags to CheckManifest and passes.
std::string ReadAll(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

// Every path the manifest names must exist, with the extension the loaders find.
bool CheckManifest(const std::string& root) {
    const std::string xml = ReadAll(root + "/properties/resources.xml");
    bool ok = true;
    size_t pos = 0;
    // Walks the text tag by tag, from each '<' to the next '>'. Image tags are checked with ".png"
    // added to their path, Sound tags with ".wav", and Font tags as named; every other tag is
    // skipped. For example, path="images/bee" must exist as root/images/bee.png. Every missing
    // file is reported, not just the first.
    while ((pos = xml.find('<', pos)) != std::string::npos) {
        const size_t end = xml.find('>', pos);
        const std::string tag = xml.substr(pos, end - pos);
        pos = end;
        const char* ext = tag.rfind("<Image", 0) == 0   ? ".png"
                          : tag.rfind("<Sound", 0) == 0 ? ".wav"
                          : tag.rfind("<Font", 0) == 0  ? ""
                                                        : nullptr;
        if (!ext) continue;
        const size_t p = tag.find("path=\"");
        const std::string path = tag.substr(p + 6, tag.find('"', p + 6) - p - 6);
        if (!std::filesystem::exists(root + "/" + path + ext)) {
            std::fprintf(stderr, "datagen: manifest names missing file %s%s\n", path.c_str(), ext);
            ok = false;
        }
    }
    return ok;
}

}  // namespace

int main(int argc, char** argv) {
    std::string out, sheet;
    // hardware_concurrency may report 0, so the default is at least one thread. A --threads value
    // below 1, or one atoi cannot read, also becomes 1.
    int threads = static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
    bool verbose = false;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        if (a == "--out" && i + 1 < argc)
            out = argv[++i];
        else if (a == "--contact-sheet" && i + 1 < argc)
            sheet = argv[++i];
        else if (a == "--threads" && i + 1 < argc)
            threads = std::max(1, std::atoi(argv[++i]));
        else if (a == "--verbose")
            verbose = true;
        else
            return Usage();
    }
    // At least one of --out and --contact-sheet is required. With only a sheet, the pictures go to
    // a fixed folder under the system temp directory.
    if (out.empty() && sheet.empty()) return Usage();
    if (out.empty()) out = std::filesystem::temp_directory_path() / "meadowmash-contact-sheet-data";

    std::vector<Job> jobs;
    const auto images = AllImages();
    // Each job carries a weight, and a picture weighs its area over 40000. An 800 by 600 picture
    // therefore weighs 12, against 0.1 for a text file and 400 for a tune. Every lambda holds out
    // by reference, and out stays alive until RunJobs returns.
    for (const auto& im : images)
        jobs.push_back({im.path, im.width * double(im.height) / 40000.0, [&out, im] {
                            Canvas c(im.width, im.height);
                            im.draw(c);
                            WriteFile(out, im.path + ".png", EncodePng(c.surface()));
                        }});
    // The sheet needs only pictures, so the other assets are skipped when writing into that temp
    // folder. Given an explicit --out, everything is written.
    if (sheet.empty() || out != std::filesystem::temp_directory_path() / "meadowmash-contact-sheet-data") {
        for (const auto& f : TextFiles()) jobs.push_back({f.path, 0.1, [&out, f] { WriteFile(out, f.path, f.bytes); }});
        for (const auto& f : AllFonts())
            jobs.push_back({"fonts/" + f.name, 1, [&out, f] {
                                const FontSheet s = RenderFont(f);
                                WriteFile(out, "fonts/" + f.name + ".png", EncodePngRgba(s.width, s.height, s.rgba));
                                WriteFile(out, "fonts/" + f.name + ".txt", s.descriptor);
                            }});
        for (const auto& s : AllSounds())
            jobs.push_back({s.path, 2, [&out, s] { WriteFile(out, s.path + ".wav", EncodeWav(s.synth(), 1)); }});
        for (const auto& file : TuneFiles())
            jobs.push_back({file, 400, [&out, file] {
                                const auto ogg = EncodeTune(RenderTune(file), file);
                                WriteFile(out, file, ogg);
                                // Loaded at start-up and always replaced before it plays.
                                if (file == "music/gameMusic1.ogg") WriteFile(out, "music/gameMusic.ogg", ogg);
                            }});
        jobs.push_back({"licenses", 0.1, [&out] {
                            const std::pair<const char*, const char*> docs[] = {
                                {"/usr/share/doc/fonts-quicksand/copyright", "licenses/Quicksand.txt"},
                                {"/usr/share/doc/fonts-lobstertwo/copyright", "licenses/LobsterTwo.txt"},
                                {"/usr/share/doc/fonts-dejavu-core/copyright", "licenses/DejaVu.txt"},
                            };
                            for (const auto& [from, to] : docs)
                                if (std::filesystem::exists(from)) WriteFile(out, to, ReadAll(from));
                        }});
    }
    // The manifest is checked only on a run without a sheet, and the sheet is drawn only after
    // every job has succeeded. The exit status is 0 on success and 1 on any failure.
    bool ok = RunJobs(std::move(jobs), threads, verbose);
    if (ok && sheet.empty()) ok = CheckManifest(out);
    if (ok && !sheet.empty()) ok = DrawContactSheet(out, images, sheet);
    return ok ? 0 : 1;
}
