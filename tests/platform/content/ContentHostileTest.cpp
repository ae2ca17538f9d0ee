/*
 * Feeds the content loader folders with extreme numbers, deep nesting, multiplying templates,
 * oversized text, special files and paths that lead outside, and checks that each is refused with
 * a fitting error. A table row holds a function that damages an otherwise valid folder, plus the
 * file, place and message to expect. Small helpers build the JSON and the links for those
 * functions. The test writes the valid folder and an outside file first, applies the row, then
 * runs Content::open and Content::checkAll. It also limits the length of each message and looks
 * for the outside file's text in it.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "platform/content/Content.h"
#include "platform/content/ContentFolder.h"
#include "platform/content/ContentTestTypes.h"
#include "platform/content/SmallContent.h"

using namespace hunt;
using hunt::test::ContentFolder;

namespace {

// Content the loader must refuse with a clear error (exit 2 from the game) before it spends the
// memory, the stack or the time the input asks for, and without reading anything outside the folder.
// The content folder is <tmp>/content; <tmp>/secret.json lies beside it, outside.
struct Hostile {
    const char* name;
    // Called once the valid files and secret.json are in place, so it can overwrite, delete or
    // link to them.
    std::function<void(const ContentFolder&)> make;  // writes the hostile files over the small folder
    std::string file;                                // the file the error names
    std::string where;                               // the start of its place
    std::string message;                             // a part of its message
};

void PrintTo(const Hostile& c, std::ostream* os) { *os << c.name; }

// Deliberately not JSON and used in no expected message, so finding it in an error means the
// contents of an outside file were quoted.
const char* const kSecret = "SECRET-BYTES-OF-A-FILE-OUTSIDE";

// Paths here are relative to the content folder, while f.write itself starts one level higher,
// where secret.json lies.
void put(const ContentFolder& f, const std::string& file, const std::string& text) { f.write("content/" + file, text); }
std::string in(const ContentFolder& f, const std::string& file) { return f.dir() + "/content/" + file; }
void link(const ContentFolder& f, const std::string& target, const std::string& file) {
    // Creating a symlink fails if the name is taken, so an existing file goes first; removing a
    // missing one is harmless. The target is stored as given, and a relative one is resolved from
    // the link's own folder: "../../secret.json" in content/templates climbs to content, then to
    // the temporary folder.
    std::filesystem::remove(in(f, file));
    std::filesystem::create_symlink(target, in(f, file));
}
void sceneList(const ContentFolder& f, const std::string& file) {
    // The path is pasted into the JSON unescaped, so it must not contain quotation marks or
    // backslashes.
    put(f, "scenes.json", R"({"scenes": [{"index": 0, "name": "Main", "file": ")" + file + R"("}]})");
}
void scene(const ContentFolder& f, const std::string& objects) { put(f, "scenes/main.json", "{\"objects\": [" + objects + "]}"); }
// A CtMedia on object M (at /objects/0) with the given fields.
void media(const ContentFolder& f, const std::string& fields) {
    scene(f, R"({"name": "M", "components": [{"type": "CtMedia", )" + fields + "}]}");
}

// children nested n deep below one object.
std::string nested(int n) {
    std::string s;
    for (int i = 0; i < n; ++i) s += R"({"name": "N", "children": [)";
    s += R"({"name": "Leaf"})";
    for (int i = 0; i < n; ++i) s += "]}";
    return s;
}

// Template files: each listed name maps to templates/<name>.json holding text.
void templates(const ContentFolder& f, const std::vector<std::pair<std::string, std::string>>& files) {
    // Replaces templates.json as a whole, so a template that the scenes still use, such as Hole,
    // must be among the files passed in. The entries keep the order given.
    std::string list;
    for (const auto& [name, text] : files) {
        list += (list.empty() ? "" : ", ") + ("\"" + name + "\": \"templates/" + name + ".json\"");
        put(f, "templates/" + name + ".json", text);
    }
    put(f, "templates.json", "{\"templates\": {" + list + "}}");
}
// An object holding `copies` copies of a template.
std::string copies(const std::string& name, const std::string& of, int copies) {
    // copies("t", "t2", 2) gives {"name": "t", "children": [{"template": "t2"}, {"template":
    // "t2"}]}. Zero copies leave an empty array.
    std::string children;
    for (int i = 0; i < copies; ++i) children += (i ? ", " : "") + ("{\"template\": \"" + of + "\"}");
    return "{\"name\": \"" + name + "\", \"children\": [" + children + "]}";
}

const char* const kHole = R"({"name": "Hole", "components": [{"type": "CtTarget"}]})";  // as the scene needs it

// Templates <p>1 to <p>n, each holding `each` copies of the next, the last a single object; and Hole.
void chain(const ContentFolder& f, const std::string& p, int n, int each) {
    std::vector<std::pair<std::string, std::string>> files;
    // Stops before n, since the last template has no next one to copy. With "c", 20 and 1, c1
    // holds c2 and so on up to c19, which holds c20. Counting c1 as the first level, c16 is the
    // sixteenth, so its child c17 is the one that passes the limit of 16 and the error is expected
    // in c16.json.
    for (int i = 1; i < n; ++i) files.push_back({p + std::to_string(i), copies(p, p + std::to_string(i + 1), each)});
    files.push_back({p + std::to_string(n), R"({"name": "End"})"});
    files.push_back({"Hole", kHole});
    templates(f, files);
}

// Rows aim at one limit each and stay clear of the others. 1e400 exceeds a double and is refused
// with line and column, while 1e39 fits a double but not a float (about 3.4e38) and is refused at
// the field's pointer. A string of 1 << 20 bytes breaks the 4096-byte string limit yet keeps the
// file below 4194304 bytes; 10 << 20 bytes exceeds the file limit itself.
const std::vector<Hostile> kHostile = {
    // Numbers beyond a double's range, anywhere.
    {"NumberBeyondDoubleInScene", [](auto& f) { scene(f, "{\"name\": \"A\",\n \"position\": [1e400, 0, 0]}"); },
     "scenes/main.json", "line 2, column 15", "\"1e400\" is out of range"},
    {"NegativeNumberBeyondDoubleInTemplate",
     [](auto& f) { put(f, "templates/hole.json", R"({"name": "Hole", "scale": [1, -2e999, 1]})"); },
     "templates/hole.json", "line 1, column 31", "\"-2e999\" is out of range"},
    {"IntegerOf400DigitsInSceneList",
     [](auto& f) { put(f, "scenes.json", R"({"scenes": [{"index": )" + std::string(400, '9') + "}]}"); },
     "scenes.json", "line 1, column 23", "out of range"},
    {"NumberBeyondDoubleInSettings", [](auto& f) { put(f, "settings.json", R"({"adsGameId": 1e400})"); },
     "settings.json", "line 1, column 15", "out of range"},
    {"NumberBeyondFloatInAFloatField",
     [](auto& f) { scene(f, R"({"name": "C", "components": [{"type": "CtProbe", "speed": 1e300}]})"); },
     "scenes/main.json", "/objects/0/components/0/speed", "beyond the range of a float"},
    {"NumberBeyondFloatInAVectorField",
     [](auto& f) { scene(f, R"({"name": "C", "components": [{"type": "CtProbe", "offset": [0, -1e39, 0]}]})"); },
     "scenes/main.json", "/objects/0/components/0/offset/1", "beyond the range of a float"},
    {"NumberBeyondFloatInAPosition", [](auto& f) { scene(f, R"({"name": "C", "position": [1e39, 0, 0]})"); },
     "scenes/main.json", "/objects/0/position", "3 numbers"},
    // Nesting: 10,000 and 20,000 deep once took gigabytes and overflowed the stack.
    {"Children10000Deep", [](auto& f) { scene(f, nested(10000)); }, "scenes/main.json", "line 1, column",
     "nested more than 64 deep"},
    {"Children20000DeepInATemplate", [](auto& f) { put(f, "templates/hole.json", nested(20000)); },
     "templates/hole.json", "line 1, column", "nested more than 64 deep"},
    {"TemplatesInsideTemplates17Deep", [](auto& f) { chain(f, "c", 20, 1); },
     "templates/c16.json", "/children/0/template", "nest more than 16 deep"},
    // Eight tiny files, each copying the next ten times: ten million objects.
    {"TemplatesCopiedTenfoldEightTimes",
     [](auto& f) {
         // Counted in objects, t8 is 1, t7 is 1 + 10 = 11, then 111, 1111, and t4 is 11111. In t3,
         // four copies of t4 make 1 + 44444 = 44445, and the fifth, /children/4, passes 50000.
         // Fully expanded, t1 would hold 11111111 objects.
         chain(f, "t", 8, 10);
         scene(f, R"({"name": "A", "components": [{"type": "CtTarget"}]}, {"template": "t1"})");
     },
     "templates/t3.json", "/children/4", "more than 50000 parts"},
    {"ManyTemplatesTogetherPastTheFolderLimit",
     [](auto& f) {
         std::vector<std::pair<std::string, std::string>> files = {{"l0", R"({"name": "L"})"}};
         // l1 to l4 expand to 11, 111, 1111 and 11111 objects, which with l0 makes 12345 in total.
         for (int i = 1; i <= 4; ++i) files.push_back({"l" + std::to_string(i), copies("L", "l" + std::to_string(i - 1), 10)});
         // Each of these has 1 + 2 * 11111 = 22223 objects, well under the limit for one template.
         // The sum reaches 12345 + 10 * 22223 = 234575 after b10, and b11 takes it to 256798, past
         // 250000. This relies on the templates being counted in the order listed.
         for (int i = 1; i <= 14; ++i) files.push_back({"b" + std::to_string(i), copies("B", "l4", 2)});
         files.push_back({"Hole", kHole});
         templates(f, files);
     },
     "templates/b11.json", "", "more than 250000 parts"},
    // Long strings and large files.
    {"NameOfAMegabyte", [](auto& f) { scene(f, "{\"name\": \"" + std::string(1 << 20, 'n') + "\"}"); },
     "scenes/main.json", "line 1, column 23", "a string longer than 4096 bytes"},
    {"KeyOfAMegabyte", [](auto& f) { scene(f, "{\"name\": \"A\", \"" + std::string(1 << 20, 'k') + "\": 1}"); },
     "scenes/main.json", "line 1, column 28", "a string longer than 4096 bytes"},
    {"NameOfTenMegabytes", [](auto& f) { scene(f, "{\"name\": \"" + std::string(10 << 20, 'n') + "\"}"); },
     "scenes/main.json", "", "larger than 4194304 bytes"},
    {"LongTypeNameIsCutInTheMessage",
     [](auto& f) { scene(f, "{\"name\": \"A\", \"components\": [{\"type\": \"" + std::string(4000, 'T') + "\"}]}"); },
     "scenes/main.json", "/objects/0/components/0/type", "unknown component type \"TTTT"},
    // Files that are not regular files, or lie outside the folder.
    {"SceneFileIsAFolder", [](auto& f) { sceneList(f, "scenes"); }, "scenes.json", "/scenes/0/file", "is a folder"},
    {"SceneFileIsAFifo",
     [](auto& f) {
         // Opening a FIFO for reading normally blocks until a writer appears, and there is none
         // here, so a loader that opened it before looking at its type would hang the test.
         mkfifo(in(f, "scenes/pipe.json").c_str(), 0600);
         sceneList(f, "scenes/pipe.json");
     },
     "scenes.json", "/scenes/0/file", "is not a regular file"},
    {"SceneFileAbsolute", [](auto& f) { sceneList(f, f.dir() + "/secret.json"); }, "scenes.json", "/scenes/0/file",
     "is an absolute path"},
    {"SceneFileUpAndOut", [](auto& f) { sceneList(f, "scenes/../../secret.json"); }, "scenes.json", "/scenes/0/file",
     "leaves the content folder"},
    {"SceneListLinkedOut", [](auto& f) { link(f, f.dir() + "/secret.json", "scenes.json"); }, "scenes.json", "",
     "leaves the content folder"},
    {"TemplateFileLinkedOut", [](auto& f) { link(f, "../../secret.json", "templates/hole.json"); }, "templates.json",
     "/templates/Hole", "leaves the content folder"},
    {"TemplateFolderLinkedOut",
     [](auto& f) {
         // The whole folder is swapped for a link. The file reached through it is a regular one,
         // so checking only the last part of the path for a link wouldn't notice.
         std::filesystem::remove_all(in(f, "templates"));
         std::filesystem::create_directories(f.dir() + "/elsewhere");
         f.write("elsewhere/hole.json", kSecret);
         std::filesystem::create_symlink(f.dir() + "/elsewhere", in(f, "templates"));
     },
     "templates.json", "/templates/Hole", "leaves the content folder"},
    {"SettingsAFifo",
     [](auto& f) {
         // mkfifo fails if the name already exists, so the regular settings file has to go first.
         std::filesystem::remove(in(f, "settings.json"));
         mkfifo(in(f, "settings.json").c_str(), 0600);
     },
     "settings.json", "", "is not a regular file"},
    // Pictures and sounds a field names.
    {"PictureMissing", [](auto& f) { media(f, R"("picture": "textures/gone.png")"); }, "scenes/main.json",
     "/objects/0/components/0/picture", "picture \"textures/gone.png\" does not exist"},
    {"PictureUpAndOut", [](auto& f) { media(f, R"("picture": "../secret.json")"); }, "scenes/main.json",
     "/objects/0/components/0/picture", "leaves the content folder"},
    {"PictureAbsolute", [](auto& f) { media(f, R"("picture": "/etc/hostname")"); }, "scenes/main.json",
     "/objects/0/components/0/picture", "is an absolute path"},
    {"PictureLinkedOut",
     [](auto& f) {
         // Makes sure the textures folder exists; link() then replaces this file with the symlink.
         put(f, "textures/x", "");
         link(f, f.dir() + "/secret.json", "textures/x");
         media(f, R"("picture": "textures/x")");
     },
     "scenes/main.json", "/objects/0/components/0/picture", "leaves the content folder"},
    {"PictureAFolder", [](auto& f) { media(f, R"("picture": "scenes")"); }, "scenes/main.json",
     "/objects/0/components/0/picture", "is a folder"},
    {"SoundUpAndOut",
     [](auto& f) {
         // Creates the sounds folder, through which the second entry climbs out, and gives the
         // first entry a file that exists. The error should therefore fall on index 1. Entries are
         // looked up below sounds/, as the expected message shows.
         put(f, "sounds/ok.wav", "");
         media(f, R"("sounds": ["ok.wav", "../../secret.json"])");
     },
     "scenes/main.json", "/objects/0/components/0/sounds/1", "sound \"sounds/../../secret.json\" leaves the content folder"},
    {"ModelUpAndOut", [](auto& f) { media(f, R"("model": "models/../../secret.json")"); }, "scenes/main.json",
     "/objects/0/components/0/model", "model \"models/../../secret.json\" leaves the content folder"},
    {"SoundInATemplateMissing",
     [](auto& f) { put(f, "templates/hole.json", R"({"name": "Hole", "components": [{"type": "CtTarget"}, {"type": "CtMedia", "sounds": ["gone.wav"]}]})"); },
     "templates/hole.json", "/components/1/sounds/0", "sound \"sounds/gone.wav\" does not exist"},
};

struct ContentHostile : ::testing::TestWithParam<Hostile> {
    void SetUp() override { test::registerContentTestTypes(); }
};

std::string listed(const std::vector<ContentError>& errors) {
    std::string s;
    // Cut to 300 characters, so a message that wrongly quoted a megabyte of input wouldn't flood
    // the test output.
    for (const auto& e : errors) s += "\n  " + e.text().substr(0, 300);
    return s;
}

bool matches(const ContentError& e, const Hostile& c) {
    // rfind with position 0 can only match at the start, which makes it a prefix test.
    return e.file == c.file && e.where.rfind(c.where, 0) == 0 && e.message.find(c.message) != std::string::npos;
}

}  // namespace

TEST_P(ContentHostile, IsRefusedWithFileAndPlaceAndNothingFromOutside) {
    const Hostile& c = GetParam();
    ContentFolder folder;
    for (const auto& [file, text] : test::kBase) put(folder, file, text);
    // The file really exists, so a path leading to it must be refused for leaving the folder and
    // not merely because nothing is there.
    folder.write("secret.json", kSecret);
    c.make(folder);
    const std::string dir = folder.dir() + "/content";
    std::vector<ContentError> errors;
    EXPECT_EQ(Content::open(dir, "scenes.json", errors), nullptr);
    EXPECT_TRUE(std::any_of(errors.begin(), errors.end(), [&](const ContentError& e) { return matches(e, c); }))
        << "expected " << c.file << ": " << c.where << "...: ..." << c.message << "...\ngot:" << listed(errors);
    // Applies to all errors of the run, not just the expected one: 400 bytes is the ceiling for
    // place and message together, even when the input holds a name of thousands of characters.
    for (const auto& e : errors) {
        EXPECT_LT(e.text().size(), 400u) << "a message quotes long input whole: " << e.text().substr(0, 300);
        EXPECT_EQ(e.text().find(kSecret), std::string::npos) << e.text();
    }
    // checkAll reports it as well, once.
    const auto all = Content::checkAll(dir, {"scenes.json", "classic/scenes.json"});
    // Exactly one match: checking two scene lists must not repeat an error, and the error must not
    // get lost either.
    EXPECT_EQ(std::count_if(all.begin(), all.end(), [&](const ContentError& e) { return matches(e, c); }), 1) << listed(all);
}

INSTANTIATE_TEST_SUITE_P(Content, ContentHostile, ::testing::ValuesIn(kHostile),
                         [](const ::testing::TestParamInfo<Hostile>& info) { return std::string(info.param.name); });
