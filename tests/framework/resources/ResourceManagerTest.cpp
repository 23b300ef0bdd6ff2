/*
 * Checks ResourceManager from manifest text through to loaded objects. ParseResourcesText fills
 * per-type tables of images, sounds and fonts, keyed by id and grouped by the Resources id.
 * LoadResources, or StartLoadResources followed by repeated LoadNextResource calls, then loads one
 * group through the callbacks given to SetLoaders. The Get calls look up what was loaded. The
 * Fakes loaders stand in for image and sound files and record every path they are asked for, while
 * fonts are read from a temporary directory set with SetBaseDir. Errors are reported through
 * HadError and one kept error text.
 */
#include <gtest/gtest.h>
#include <map>
#include "framework/fonts/ImageFont.h"
#include "framework/graphics/MemoryImage.h"
#include "framework/resources/ResourceManager.h"
#include "tests/support/TestSupport.h"

namespace Zest {
namespace {

// Written with a backslash. Parse errors report it as 'properties/resources.xml', but the
// missing-file message repeats it unchanged.
const char* kFile = "properties\\resources.xml";

std::string Manifest(const std::string& body) { return "<ResourceManifest>\n" + body + "\n</ResourceManifest>\n"; }

// A solid opaque grey picture of the given size, used for every fake image load.
std::shared_ptr<MemoryImage> Picture(int w, int h) {
    auto image = std::make_shared<MemoryImage>();
    std::vector<uint32_t> bits(size_t(w) * h, 0xFF808080u);
    image->SetBits(bits.data(), w, h);
    return image;
}

// Images are 16 x 8 ("grid" ones 4 x 2, "wide" 17 x 8), sounds take ids from
// a counter, and anything named "missing" fails.
struct Fakes {
    // Every path passed to loadImage or loadSound, in call order, including alpha pictures fetched
    // through getSharedImage.
    std::vector<std::string> loaded;
    // Sound id to the value of each setBaseVolume call. The pans map does the same for setBasePan.
    std::map<int, double> volumes;
    std::map<int, int> pans;
    // The next id loadSound hands out. It keeps counting across unload and reload.
    int nextId = 0;

    // The lambdas capture this, so the Fakes object must outlive any manager holding these
    // loaders. The tests declare it first so that it is destroyed last.
    ResourceLoaders Make() {
        ResourceLoaders l;
        l.loadImage = [this](const std::string& path) -> std::shared_ptr<MemoryImage> {
            loaded.push_back(path);
            if (path.find("missing") != std::string::npos) return nullptr;
            if (path.find("grid") != std::string::npos) return Picture(4, 2);
            if (path.find("wide") != std::string::npos) return Picture(17, 8);
            return Picture(16, 8);
        };
        // Keeps its own copy of loadImage, ignores the second string and the number, and always
        // reports the picture as new. Shared loads are therefore recorded in loaded as well.
        l.getSharedImage = [this, img = l.loadImage](const std::string& path, const std::string&, uint32_t,
                                                     bool& isNew) {
            isNew = true;
            return img(path);
        };
        l.loadSound = [this](const std::string& path) -> int32_t {
            loaded.push_back(path);
            // A path containing "missing" gives -1. Other paths take ids 0, 1, 2 and so on in load
            // order.
            return path.find("missing") != std::string::npos ? -1 : nextId++;
        };
        l.setBaseVolume = [this](int32_t id, double v) { volumes[id] = v; };
        l.setBasePan = [this](int32_t id, int32_t p) { pans[id] = p; };
        return l;
    }
};

// A manifest text and the exact error text its parse must produce.
struct ParseCase {
    const char* body;
    const char* error;
};

class ManifestErrorTest : public ::testing::TestWithParam<ParseCase> {};

// Parsing must fail, the manager must report an error, and the text must match in full, including
// line and file.
TEST_P(ManifestErrorTest, FirstErrorWithLineAndFile) {
    ResourceManager rm;
    EXPECT_FALSE(rm.ParseResourcesText(GetParam().body, kFile));
    EXPECT_TRUE(rm.HadError());
    EXPECT_EQ(rm.GetErrorText(), GetParam().error);
}

INSTANTIATE_TEST_SUITE_P(
    Table, ManifestErrorTest,
    ::testing::Values(
        ParseCase{"<Other/>", "Expecting ResourceManifest tag on Line 1 in File 'properties/resources.xml'"},
        ParseCase{"<ResourceManifest>\n<Resources>\n</Resources></ResourceManifest>",
                  "No id specified. on Line 2 in File 'properties/resources.xml'"},
        ParseCase{"<ResourceManifest>\n<Stuff/></ResourceManifest>",
                  "Invalid Section 'Stuff' on Line 2 in File 'properties/resources.xml'"},
        ParseCase{"<ResourceManifest>\nhello there\n</ResourceManifest>",
                  "Element Not Expected 'hello there' on Line 3 in File 'properties/resources.xml'"},
        ParseCase{
            "<ResourceManifest><Resources id=\"G\">\n<Image path=\"x\">text</Image>\n</Resources></ResourceManifest>",
            "Unexpected element found. on Line 2 in File 'properties/resources.xml'"},
        ParseCase{"<ResourceManifest><Resources id=\"G\">\n<Image path=\"x\" nopal/>\n<Image path=\"y\"/>"
                  "</Image></Resources></ResourceManifest>",
                  "Unexpected element found. on Line 3 in File 'properties/resources.xml'"},
        ParseCase{"<ResourceManifest><Resources id=\"G\">\n<Sound id=\"s\"/>\n</Resources></ResourceManifest>",
                  "No path specified. on Line 2 in File 'properties/resources.xml'"},
        ParseCase{"<ResourceManifest><Resources id=\"G\">\n<Image path=\"a/x.png\"/>\n<Image path=\"b/x.gif\"/>"
                  "</Resources></ResourceManifest>",
                  "Resource already defined. on Line 3 in File 'properties/resources.xml'"},
        ParseCase{"<ResourceManifest><Resources id=\"G\">\n<Image path=\"x\" anim=\"bounce\"/>"
                  "</Resources></ResourceManifest>",
                  "Invalid animation type. on Line 2 in File 'properties/resources.xml'"},
        ParseCase{"<ResourceManifest><Resources id=\"G\">\n<Image path=\"x\" rows=\"6666666666666666\" "
                  "anim=\"loop\" enddelay=\"20\"/></Resources></ResourceManifest>",
                  "Invalid rows or cols. on Line 2 in File 'properties/resources.xml'"},
        ParseCase{"<ResourceManifest><Resources id=\"G\">\n<Image path=\"x\" cols=\"16385\"/>"
                  "</Resources></ResourceManifest>",
                  "Invalid rows or cols. on Line 2 in File 'properties/resources.xml'"},
        ParseCase{"<ResourceManifest><Resources id=\"G\">\n<Image path=\"x\">\n</Resources>",
                  "End 'Resources' Doesn't Match Start 'Image' on Line 3 in File 'properties/resources.xml'"},
        ParseCase{"<ResourceManifest>\n<Resources id=\"G\">\nx > y",
                  "Unexpected '>' on Line 3 in File "
                  "'properties/resources.xml'"}));

// The temporary directory is empty, so the manifest cannot be found under the base directory.
TEST(ResourceManager, MissingManifest) {
    TestSupport::TempDir dir;
    ResourceManager rm;
    rm.SetBaseDir(dir.Path());
    EXPECT_FALSE(rm.ParseResourcesFile(kFile));
    EXPECT_EQ(rm.GetErrorText(), std::string("Resource file not found: ") + kFile);
}

// CRLF line ends are accepted. SetDefaults sets a path prefix, whose backslash becomes a slash,
// and an id prefix; both stay in force until the next SetDefaults, even into another group. An
// Image without an id takes the stem of its file name, so a/b.png gives P_b.
TEST(ResourceManager, IdsPathsAndDefaultsAcrossGroups) {
    ResourceManager rm;
    ASSERT_TRUE(rm.ParseResourcesText(Manifest("<Resources id=\"A\">\r\n"
                                               "  <SetDefaults path=\"images\\\" idprefix=\"P_\"/>\r\n"
                                               "  <Image path=\"a/b.png\"/>\r\n"
                                               "  <Image id=\"named\" path=\"x\" rows=\"0\" cols=\"abc\"/>\r\n"
                                               "  <Image id=\"prog\" path=\"!program\"/>\r\n"
                                               "  <Sound id=\"b\" path=\"s.ogg\"/>\r\n"  // another type may reuse an id
                                               "</Resources>\r\n"
                                               "<Resources id=\"B\">\r\n"
                                               "  <Font id=\"f\" path=\"fonts/f.txt\" tags=\"x, y\"/>\r\n"
                                               "  <SetDefaults path=\"\" idprefix=\"\"/>\r\n"
                                               "  <Image path=\"plain.png\"/>\r\n"
                                               "</Resources>"),
                                      kFile))
        << rm.GetErrorText();
    // Each table is keyed by the final id, prefix included, and holds pointers to the parsed
    // entries.
    const auto& images = rm.Images();
    ASSERT_EQ(images.count("P_b"), 1u);
    EXPECT_EQ(images.at("P_b")->path, "images/a/b.png");
    EXPECT_EQ(images.at("P_named")->path, "images/x");
    EXPECT_EQ(images.at("P_named")->rows, 1);  // below one becomes one
    EXPECT_EQ(images.at("P_named")->cols, 1);
    // A path starting with '!' gets no default prefix and marks the entry as made by the program.
    EXPECT_EQ(images.at("P_prog")->path, "!program");
    EXPECT_TRUE(images.at("P_prog")->fromProgram);
    EXPECT_EQ(rm.Sounds().at("P_b")->path, "images/s.ogg");
    EXPECT_EQ(rm.Fonts().at("P_f")->path, "images/fonts/f.txt");  // defaults persist into group B
    // The empty SetDefaults also cleared the id prefix, so the id is just "plain".
    EXPECT_EQ(images.at("plain")->path, "plain.png");             // an empty path stays relative
    // An empty group name counts every group.
    EXPECT_EQ(rm.GetNumResources(""), 6);
    EXPECT_EQ(rm.GetNumResources("A"), 3);
    EXPECT_EQ(rm.GetNumResources("B"), 2);
}

TEST(ResourceManager, AnimationAttributes) {
    ResourceManager rm;
    // Animation names match regardless of case ("Loop", "PINGPONG"). A framemap entry that is not
    // a number reads as 0.
    ASSERT_TRUE(rm.ParseResourcesText(
        Manifest("<Resources id=\"A\"><Image id=\"i\" path=\"x\" rows=\"2\" cols=\"5\" anim=\"Loop\" "
                 "framedelay=\"7\" perframedelay=\"\" framemap=\"1,x,3\"/>"
                 "<Image id=\"j\" path=\"x\" cols=\"3\" anim=\"PINGPONG\"/></Resources>"),
        kFile))
        << rm.GetErrorText();
    const ImageRes& r = *rm.Images().at("i");
    EXPECT_EQ(r.animation.type, AnimationType::Loop);
    // rows 2 and cols 5 give 5 cels.
    EXPECT_EQ(r.animation.numCels, 5);  // the larger of rows and cols
    EXPECT_EQ(r.animation.frameMap, (std::vector<int32_t>{1, 0, 3}));
    // An empty delay list reads as one 0, which becomes the frame delay.
    EXPECT_EQ(r.animation.perFrameDelays, (std::vector<int32_t>{7, 7, 7}));
    EXPECT_EQ(rm.Images().at("j")->animation.type, AnimationType::PingPong);
}

// Group G's sounds and images are declared out of id order, and the Other group is never loaded.
TEST(ResourceManager, LoadsInOrderAndLooksUp) {
    Fakes fakes;
    ResourceManager rm;
    rm.SetLoaders(fakes.Make());
    ASSERT_TRUE(rm.ParseResourcesText(
        Manifest("<Resources id=\"G\">\n"
                 "<Sound id=\"s2\" path=\"b.ogg\" volume=\"0\" pan=\"0\"/>\n"
                 "<Sound id=\"s1\" path=\"a.ogg\" pan=\"-300\"/>\n"
                 "<Image id=\"z\" path=\"z.png\" rows=\"4\" cols=\"4\" alphagrid=\"grid.png\" nobits=\"\"/>\n"
                 "<Image id=\"a\" path=\"a.png\" alphaimage=\"a_.png\"/>\n"
                 "<Image id=\"p\" path=\"!program\"/>\n"
                 "</Resources>\n<Resources id=\"Other\"><Image id=\"o\" path=\"o.png\"/></Resources>"),
        kFile));
    ASSERT_TRUE(rm.LoadResources("G")) << rm.GetErrorText();
    EXPECT_TRUE(rm.IsGroupLoaded("G"));
    // Images load before sounds, each kind in id order (a, then z for images; s1's a.ogg, then
    // s2's b.ogg for sounds). Each image's alpha picture loads right after it, and the program
    // image p loads nothing.
    EXPECT_EQ(fakes.loaded, (std::vector<std::string>{"a.png", "a_.png", "z.png", "grid.png", "a.ogg", "b.ogg"}));
    EXPECT_EQ(rm.GetSound("s1"), 0);
    // s1 loads first and gets id 0, so s2 gets id 1.
    EXPECT_EQ(rm.GetSound("s2"), 1);
    // A volume given as 0 is still passed on, while s2's pan of 0 never reaches setBasePan.
    EXPECT_EQ(fakes.volumes, (std::map<int, double>{{1, 0.0}}));
    EXPECT_EQ(fakes.pans, (std::map<int, int>{{0, -300}}));
    auto z = rm.GetImage("z");
    ASSERT_NE(z, nullptr);
    // The alpha grid is one cel in size: the 16 x 8 image with 4 rows and 4 cols has 4 x 2 cels,
    // matching the 4 x 2 grid picture.
    EXPECT_EQ(z->numCols, 4);
    EXPECT_FALSE(z->HasBits());
    // o belongs to the unloaded group Other, and p has no loaded picture, so both lookups return
    // null.
    EXPECT_EQ(rm.GetImage("o"), nullptr);
    EXPECT_EQ(rm.GetImage("p"), nullptr);

    // The throwing lookups record an error text as well as throwing.
    EXPECT_THROW(rm.GetImageThrow("o"), ResourceManagerException);
    EXPECT_EQ(rm.GetErrorText(), "Image resource not found: o");
    EXPECT_THROW(rm.GetSoundThrow("nope"), ResourceManagerException);
    EXPECT_EQ(rm.GetErrorText(), "Image resource not found: o");  // only the first is kept

    // Unloading forgets the sound id; loading again takes a new one.
    rm.DeleteResources("G");
    EXPECT_FALSE(rm.IsGroupLoaded("G"));
    EXPECT_EQ(rm.GetSound("s1"), -1);
    ASSERT_TRUE(rm.LoadResources("G"));
    // The counter has reached 2, and s1 again loads first, so it now gets 2.
    EXPECT_EQ(rm.GetSound("s1"), 2);
}

// Each case has a fresh manager and fakes. Loading steps one resource at a time, until
// LoadNextResource returns false.
TEST(ResourceManager, IncrementalLoadingStopsAtTheFirstFailure) {
    struct Case {
        const char* body;
        const char* error;
    } cases[] = {
        {"<Image id=\"a\" path=\"missing.png\"/>", "Failed to load image: missing.png"},
        {"<Image id=\"a\" path=\"a.png\" alphaimage=\"wide.png\"/>",
         "AlphaImage size mismatch between a.png and wide.png"},
        {"<Image id=\"a\" path=\"a.png\" cols=\"2\" alphagrid=\"wide.png\"/>",
         "GridAlphaImage size mismatch between a.png and wide.png"},
        {"<Sound id=\"s\" path=\"missing.ogg\"/>", "Failed to load sound: missing.ogg"},
        {"<Font id=\"a\" path=\"!ref:b\"/><Font id=\"b\" path=\"x.txt\" image=\"f.png\"/>", "Ref font not found: b"},
        {"<Font id=\"a\" path=\"nowhere.txt\"/>", "Failed to load font: nowhere.txt"},
    };
    // Mismatch cases: a.png is 16 x 8 but wide.png is 17 x 8. With cols 2 the grid must be one 8 x
    // 8 cel. In the font case, a is reached before b, so its reference to b finds nothing.
    for (const Case& c : cases) {
        Fakes fakes;
        ResourceManager rm;
        rm.SetLoaders(fakes.Make());
        ASSERT_TRUE(rm.ParseResourcesText(Manifest(std::string("<Resources id=\"G\">") + c.body + "</Resources>"),
                                          kFile))
            << c.body;
        rm.StartLoadResources("G");
        while (rm.LoadNextResource()) {
        }
        EXPECT_TRUE(rm.HadError()) << c.body;
        EXPECT_EQ(rm.GetErrorText(), c.error);
        // After a failure, loading stays stopped.
        EXPECT_FALSE(rm.LoadNextResource());
    }
}

// Font images come from the global hook set here, which is reset once loading ends so that no
// other test sees it.
TEST(ResourceManager, FontsFromDescriptorTwoFileFormAndRef) {
    TestSupport::TempDir dir;
    SetFontImageLoader([](const std::string&) { return Picture(16, 8); });
    dir.Write("fonts/d.txt",
              "CreateLayer L; LayerSetImage L g.png; LayerSetCharWidths L ('a') (5);"
              "LayerSetImageMap L ('a') ((0,0,5,8)); LayerRequireTags L ('BIG');");
    // The two-file form: widths come from this text file, and the picture is named by the image
    // attribute.
    dir.Write("fonts/w.txt", "3 6 a 4 b 5");
    Fakes fakes;
    ResourceManager rm;
    rm.SetLoaders(fakes.Make());
    rm.SetBaseDir(dir.Path());
    ASSERT_TRUE(rm.ParseResourcesText(Manifest("<Resources id=\"G\">"
                                               "<Font id=\"a\" path=\"fonts/d.txt\" tags=\"big\"/>"
                                               "<Font id=\"b\" path=\"!ref:a\"/>"
                                               "<Font id=\"c\" path=\"fonts/w.txt\" image=\"fonts/w.png\"/>"
                                               "</Resources>"),
                                      kFile));
    EXPECT_TRUE(rm.LoadResources("G")) << rm.GetErrorText();
    SetFontImageLoader(nullptr);
    ASSERT_NE(rm.GetFont("a"), nullptr);
    // The lower-case tag "big" satisfies the layer's 'BIG' requirement, so the layer's width of 5
    // for 'a' applies.
    EXPECT_EQ(rm.GetFont("a")->StringWidth("a"), 5);  // tag added: the layer is active
    // A "!ref:" font measures like the font it names: two 'a's at 5 each.
    EXPECT_EQ(rm.GetFont("b")->StringWidth("aa"), 10);
    // The expected width is the per-character sum for a, b, the space and A.
    EXPECT_EQ(rm.GetFont("c")->StringWidth("ab A"), 4 + 5 + 3 + 4);
    EXPECT_EQ(rm.GetFontThrow("c"), rm.GetFont("c"));
}

}  // namespace
}  // namespace Zest
