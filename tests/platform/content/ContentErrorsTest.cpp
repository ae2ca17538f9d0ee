/*
 * Checks that the content loader turns down a broken content folder and says which file and which
 * place in it is at fault. Tests write the files of kBase into a fresh temporary folder, overwrite
 * a few of them with altered JSON, then run Content::open on one scene list, Content::checkAll on
 * both, or the two in turn. Open is judged by its null or non-null result and by the error vector
 * it fills, checkAll by the errors it returns. A table drives the cases that expect one particular
 * error; separate tests cover several errors at once and the scene content that components
 * require. The component types must be registered before a folder is opened, so each test does
 * that first.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "platform/content/Content.h"
#include "platform/content/ContentFolder.h"
#include "platform/content/ContentTestTypes.h"
#include "platform/content/SmallContent.h"

using namespace hunt;
using hunt::test::ContentFolder;
using hunt::test::kBase;

namespace {

// The two scene lists of kBase, as the game names them.
const std::vector<std::string> kLists = {"scenes.json", "classic/scenes.json"};

// A main scene holding A (with a CtTarget), B (bare) and the given objects after them.
std::string mainScene(const std::string& objects) {
    // The given text follows a comma, so it must hold at least one object; an empty string would
    // leave a trailing comma and turn the case into a syntax error. A is index 0 and B is index 1,
    // which puts the first given object at /objects/2, the index the expected places below rely
    // on.
    return R"({"objects": [{"name": "A", "components": [{"type": "CtTarget"}]}, {"name": "B"}, )" + objects + "]}";
}
// A probe on object C (at /objects/2) with the given fields.
std::string probe(const std::string& fields) {
    // The fields also follow a comma and can't be empty. For example probe(R"("count": 2.5)")
    // yields the component {"type": "CtProbe", "count": 2.5}, so its error belongs at
    // /objects/2/components/0/count. References in these fields are built up in steps: "@A" is an
    // object, "@A/Nope" a path below it, "@A:CtTarget" a component on it and "@A:CtTarget.Fire" a
    // handler of that component.
    return mainScene(R"({"name": "C", "components": [{"type": "CtProbe", )" + fields + "}]}");
}

// One row of the table: what to change in the valid folder, and the error that must come out of
// it.
struct ErrorCase {
    // Becomes the last part of the test's name, so it must be unique in the table and hold only
    // letters, digits and underscores, or GoogleTest rejects the suite.
    const char* name;
    // Keyed by path relative to the content folder. These are written after kBase, so an entry
    // with the same path replaces the base file and a new path adds one.
    std::map<std::string, std::string> files;  // replaced files
    std::string file;                          // the file the error names
    // Takes one of two forms: "line N, column M" when the text isn't valid JSON, and otherwise a
    // JSON pointer to the offending value, or to the enclosing object when something is missing
    // from it.
    std::string where;                         // exactly
    std::string message;                       // a part of the message
};

// GoogleTest finds this through argument-dependent lookup when it prints a parameter. Without it,
// the fallback would be a dump of the struct's raw bytes.
void PrintTo(const ErrorCase& c, std::ostream* os) { *os << c.name; }

// Place of the component that probe() writes. It has to stay above kCases, whose rows append field
// names to it while they are being built at start-up.
const std::string kProbe = "/objects/2/components/0";

const std::vector<ErrorCase> kCases = {
    {"MalformedScene", {{"scenes/main.json", "{\"objects\": [\n  {\"name\": \"A\",}\n]}"}}, "scenes/main.json",
     "line 2, column 16", "malformed JSON"},
    {"MalformedSettings", {{"settings.json", R"({"a": tru})"}}, "settings.json", "line 1, column 10", "malformed JSON"},
    {"MalformedSceneListAtEnd", {{"scenes.json", "{\"scenes\": [\n"}}, "scenes.json", "line 2, column 1",
     "malformed JSON"},
    {"UnknownTopLevelKey", {{"scenes/main.json", R"({"objects": [], "objekts": []})"}}, "scenes/main.json",
     "/objekts", "unknown key \"objekts\""},
    {"UnknownObjectKey", {{"scenes/main.json", mainScene(R"({"name": "C", "colour": [1, 0, 0]})")}},
     "scenes/main.json", "/objects/2/colour", "unknown key \"colour\""},
    {"UnknownInstanceKey", {{"scenes/main.json", mainScene(R"({"template": "Hole", "parent": "@A"})")}},
     "scenes/main.json", "/objects/2/parent", "unknown key \"parent\""},
    {"MissingName", {{"scenes/main.json", mainScene(R"({"name": "C", "children": [{"tag": "X"}]})")}},
     "scenes/main.json", "/objects/2/children/0", "no \"name\""},
    {"PositionNotAVector", {{"scenes/main.json", mainScene(R"({"name": "C", "position": [1, 2]})")}},
     "scenes/main.json", "/objects/2/position", "3 numbers"},
    {"ActiveNotABoolean", {{"scenes/main.json", mainScene(R"({"name": "C", "active": 0})")}}, "scenes/main.json",
     "/objects/2/active", "true or false"},
    {"UnknownComponentType", {{"scenes/main.json", mainScene(R"({"name": "C", "components": [{"type": "Nope"}]})")}},
     "scenes/main.json", "/objects/2/components/0/type", "unknown component type \"Nope\""},
    {"ComponentWithoutType", {{"scenes/main.json", mainScene(R"({"name": "C", "components": [{"speed": 1}]})")}},
     "scenes/main.json", "/objects/2/components/0", "\"type\""},
    {"UnknownField", {{"scenes/main.json", probe(R"("sped": 1)")}}, "scenes/main.json", kProbe + "/sped",
     "has no field \"sped\""},
    {"BoolGivenString", {{"scenes/main.json", probe(R"("flag": "yes")")}}, "scenes/main.json", kProbe + "/flag",
     "must be a boolean"},
    {"IntGivenFraction", {{"scenes/main.json", probe(R"("count": 2.5)")}}, "scenes/main.json", kProbe + "/count",
     "must be an integer"},
    {"IntBeyond32Bits", {{"scenes/main.json", probe(R"("count": 3000000000)")}}, "scenes/main.json",
     kProbe + "/count", "must be an integer"},
    {"FloatGivenString", {{"scenes/main.json", probe(R"("speed": "fast")")}}, "scenes/main.json", kProbe + "/speed",
     "must be a number"},
    {"StringGivenNumber", {{"scenes/main.json", probe(R"("label": 3)")}}, "scenes/main.json", kProbe + "/label",
     "must be a string"},
    {"Vec2TooLong", {{"scenes/main.json", probe(R"("size": [1, 2, 3])")}}, "scenes/main.json", kProbe + "/size",
     "2 numbers"},
    {"RotationNotNumbers", {{"scenes/main.json", probe(R"("turn": [0, "x", 0])")}}, "scenes/main.json",
     kProbe + "/turn", "Euler"},
    {"ColourChannelAboveOne", {{"scenes/main.json", probe(R"("tint": [1, 2, 0])")}}, "scenes/main.json",
     kProbe + "/tint/1", "0 to 1"},
    {"RectTooShort", {{"scenes/main.json", probe(R"("area": [0, 0, 10])")}}, "scenes/main.json", kProbe + "/area",
     "rectangle"},
    {"StringListWithNumber", {{"scenes/main.json", probe(R"("words": ["a", 2])")}}, "scenes/main.json",
     kProbe + "/words", "array of strings"},
    {"FloatListWithString", {{"scenes/main.json", probe(R"("weights": [1, "2"])")}}, "scenes/main.json",
     kProbe + "/weights", "array of numbers"},
    {"ReferenceWithoutAt", {{"scenes/main.json", probe(R"("target": "A")")}}, "scenes/main.json",
     kProbe + "/target", "object reference"},
    {"ListItemNotAReference", {{"scenes/main.json", probe(R"("targets": ["@A", "A"])")}}, "scenes/main.json",
     kProbe + "/targets/1", "object reference"},
    {"UnresolvedReference", {{"scenes/main.json", probe(R"("target": "@Ghost")")}}, "scenes/main.json",
     kProbe + "/target", "\"@Ghost\" names no object"},
    {"UnresolvedPath", {{"scenes/main.json", probe(R"("target": "@A/Nope")")}}, "scenes/main.json",
     kProbe + "/target", "\"@A/Nope\" names no object"},
    {"UnresolvedListItem", {{"scenes/main.json", probe(R"("targets": ["@A", null, "@Ghost"])")}},
     "scenes/main.json", kProbe + "/targets/2", "\"@Ghost\""},
    {"ComponentNotCarried", {{"scenes/main.json", probe(R"("targetComp": "@B")")}}, "scenes/main.json",
     kProbe + "/targetComp", "without a \"CtTarget\""},
    {"TypedObjectReferenceNotCarried", {{"scenes/main.json", probe(R"("target": "@B:CtTarget")")}},
     "scenes/main.json", kProbe + "/target", "without a \"CtTarget\""},
    {"ComponentOfAnotherType", {{"scenes/main.json", probe(R"("targetComp": "@C:CtProbe")")}}, "scenes/main.json",
     kProbe + "/targetComp", "holds a \"CtTarget\""},
    {"ComponentOfUnknownType", {{"scenes/main.json", probe(R"("targetComp": "@A:Nope")")}}, "scenes/main.json",
     kProbe + "/targetComp", "unknown component type \"Nope\""},
    {"HandlerTheTypeLacks", {{"scenes/main.json", probe(R"("onClick": "@A:CtTarget.Explode")")}},
     "scenes/main.json", kProbe + "/onClick", "has no handler \"Explode\""},
    {"HandlerOnObjectWithoutTheType", {{"scenes/main.json", probe(R"("onDone": ["@A:CtTarget.Fire", "@B:CtTarget.Fire"])")}},
     "scenes/main.json", kProbe + "/onDone/1", "without a \"CtTarget\""},
    {"HandlerWithoutType", {{"scenes/main.json", probe(R"("onClick": "@A.Fire")")}}, "scenes/main.json",
     kProbe + "/onClick", "handler binding"},
    {"UnknownTemplateInstance", {{"scenes/main.json", mainScene(R"({"template": "Nope", "name": "X"})")}},
     "scenes/main.json", "/objects/2/template", "unknown template \"Nope\""},
    {"UnknownTemplateField", {{"scenes/main.json", probe(R"("spawn": "Hole ")")}}, "scenes/main.json",
     kProbe + "/spawn", "unknown template \"Hole \""},
    {"OverrideOfUnknownField",
     {{"scenes/main.json", mainScene(R"({"template": "Hole", "components": [{"type": "CtTarget", "sped": 2}]})")}},
     "scenes/main.json", "/objects/2/components/0/sped", "has no field \"sped\""},
    {"TemplateReferenceUnresolvedInScene",
     {{"templates/hole.json", R"({"name": "Hole", "components": [{"type": "CtProbe", "target": "@Ghost"}]})"},
      {"scenes/main.json", mainScene(R"({"template": "Hole", "name": "H1"})")}},
     "scenes/main.json", "/objects/2", "written in templates/hole.json at /components/0/target"},
    {"TemplateFileUnknownKey", {{"templates/hole.json", R"({"name": "Hole", "bogus": 1})"}}, "templates/hole.json",
     "/bogus", "unknown key \"bogus\""},
    {"TemplateFileMalformed", {{"templates/hole.json", "{\"name\": \"Hole\"\n\"tag\": 1}"}}, "templates/hole.json",
     "line 2, column 5", "malformed JSON"},
    {"TemplateContainsItself",
     {{"templates/hole.json", R"({"name": "Hole", "children": [{"template": "Hole"}]})"}}, "templates/hole.json",
     "/children/0/template", "copy of itself"},
    {"TemplateFileMissing", {{"templates.json", R"({"templates": {"Hole": "templates/gone.json"}})"}},
     "templates.json", "/templates/Hole", "does not exist"},
    {"TemplateNameEscapedInPointer", {{"templates.json", R"({"templates": {"Hole": "templates/hole.json", "a/b~": 3}})"}},
     "templates.json", "/templates/a~1b~0", "must be a path"},
    {"DuplicateSceneIndex",
     {{"scenes.json",
       R"({"scenes": [{"index": 0, "name": "Main", "file": "scenes/main.json"}, {"index": 0, "name": "Other", "file": "scenes/main.json"}]})"}},
     "scenes.json", "/scenes/1/index", "listed twice"},
    {"DuplicateSceneName",
     {{"scenes.json",
       R"({"scenes": [{"index": 0, "name": "Main", "file": "scenes/main.json"}, {"index": 1, "name": "Main", "file": "scenes/main.json"}]})"}},
     "scenes.json", "/scenes/1/name", "listed twice"},
    {"SceneListWithNoScenes", {{"scenes.json", R"({"scenes": []})"}}, "scenes.json", "/scenes", "has no scenes"},
    {"SceneFileMissing", {{"scenes.json", R"({"scenes": [{"index": 0, "name": "Main", "file": "scenes/gone.json"}]})"}},
     "scenes.json", "/scenes/0/file", "scenes/gone.json\" does not exist"},
    {"SceneEntryUnknownKey",
     {{"scenes.json", R"({"scenes": [{"index": 0, "name": "Main", "file": "scenes/main.json", "path": "x"}]})"}},
     "scenes.json", "/scenes/0/path", "unknown key \"path\""},
    {"SceneEntryWithoutIndex", {{"scenes.json", R"({"scenes": [{"name": "Main", "file": "scenes/main.json"}]})"}},
     "scenes.json", "/scenes/0", "no \"index\""},
    {"SettingNotFlat", {{"settings.json", R"({"ads": {"id": 1}})"}}, "settings.json", "/ads",
     "must be a string, a boolean or a number"},
    {"SettingsFileEmpty", {{"settings.json", ""}}, "settings.json", "line 1, column 1", "malformed JSON"},
};

struct ContentErrors : ::testing::TestWithParam<ErrorCase> {
    // Runs before each case. In a single process the registration is therefore repeated many
    // times, also by the plain tests below, and must tolerate that.
    void SetUp() override { test::registerContentTestTypes(); }
};

// Text for failure messages. Each error starts with a newline, so the list begins on its own line
// and an empty vector adds nothing.
std::string listed(const std::vector<ContentError>& errors) {
    std::string s;
    for (const auto& e : errors) s += "\n  " + e.text();
    return s;
}

}  // namespace

// Guards the table below. If the unchanged base folder already had an error, open would return
// null in each case whatever the case had altered.
TEST(ContentErrorsBase, TheBaseFolderIsValid) {
    test::registerContentTestTypes();
    ContentFolder folder;
    for (const auto& [file, text] : kBase) folder.write(file, text);
    std::vector<ContentError> errors;
    EXPECT_NE(Content::open(folder.dir(), "scenes.json", errors), nullptr);
    EXPECT_TRUE(errors.empty()) << listed(errors);
    // Open was given only the first scene list; this check covers the classic one as well.
    EXPECT_TRUE(Content::checkAll(folder.dir(), kLists).empty());
}

TEST_P(ContentErrors, AreReportedWithFileAndPlace) {
    const ErrorCase& c = GetParam();
    ContentFolder folder;
    for (const auto& [file, text] : kBase) folder.write(file, text);
    // Must come after the base files, because write() truncates an existing file and the last text
    // written is the one that counts.
    for (const auto& [file, text] : c.files) folder.write(file, text);
    std::vector<ContentError> errors;
    EXPECT_EQ(Content::open(folder.dir(), "scenes.json", errors), nullptr);
    // Other errors may accompany the expected one, since a single change can have several
    // consequences. File and place must match exactly and the message only in part, all three on
    // the same error.
    bool found = false;
    for (const auto& e : errors)
        found = found || (e.file == c.file && e.where == c.where && e.message.find(c.message) != std::string::npos);
    EXPECT_TRUE(found) << "expected " << c.file << ": " << c.where << ": ..." << c.message << "...\ngot:" << listed(errors);
    // checkAll reports it as well, once.
    const auto all = Content::checkAll(folder.dir(), kLists);
    // Counts matches instead of looking for one, so an error reported once for each of the two
    // scene lists would give 2 and fail.
    int copies = 0;
    for (const auto& e : all) copies += e.file == c.file && e.where == c.where && e.message.find(c.message) != std::string::npos;
    EXPECT_EQ(copies, 1) << listed(all);
}

// The last argument names each case after its row, giving for example
// Content/ContentErrors.AreReportedWithFileAndPlace/MalformedScene, where the default would be a
// bare index.
INSTANTIATE_TEST_SUITE_P(Content, ContentErrors, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<ErrorCase>& info) { return std::string(info.param.name); });

TEST(ContentErrorsAll, EveryErrorInOneFileIsReported) {
    test::registerContentTestTypes();
    ContentFolder folder;
    for (const auto& [file, text] : kBase) folder.write(file, text);
    // Six separate errors: an unknown key, an object without a name, a wrong value type, an
    // unresolved reference, an unknown field and an unknown component type. Three of them sit in
    // the same component, so the loader has to go on after a bad field as well as after a bad
    // object.
    folder.write("scenes/main.json", R"({"objects": [
        {"name": "A", "colour": 1},
        {"tag": "NoName"},
        {"name": "C", "components": [{"type": "CtProbe", "count": "x", "target": "@Ghost", "nope": 1},
                                     {"type": "Missing"}]}
    ]})");
    std::vector<ContentError> errors;
    EXPECT_EQ(Content::open(folder.dir(), "scenes.json", errors), nullptr);
    // Only the places are compared here; the table above already checks the wording. Extra errors
    // don't fail the test, a missing place does.
    std::vector<std::string> where;
    for (const auto& e : errors) where.push_back(e.where);
    for (const char* expected : {"/objects/0/colour", "/objects/1", "/objects/2/components/0/count",
                                 "/objects/2/components/0/target", "/objects/2/components/0/nope",
                                 "/objects/2/components/1/type"})
        EXPECT_NE(std::find(where.begin(), where.end(), expected), where.end()) << expected << listed(errors);
}

TEST(ContentErrorsAll, ErrorsInSeveralFilesAreAllReported) {
    test::registerContentTestTypes();
    ContentFolder folder;
    for (const auto& [file, text] : kBase) folder.write(file, text);
    // A broken template and broken settings must not stop the scenes from being checked, so each
    // of the four files gets one error of its own.
    folder.write("templates/hole.json", R"({"name": "Hole", "bogus": 1})");
    folder.write("settings.json", R"({"ads": [1]})");
    folder.write("scenes/main.json", R"({"objects": [{"name": "A", "bogus": 1}]})");
    folder.write("classic/title.json", R"({"objects": [{"name": "T", "bogus": 1}]})");
    // Uses checkAll and not open, because the last file is a scene of the classic list, and open
    // takes a single list.
    const auto all = Content::checkAll(folder.dir(), kLists);
    for (const char* file : {"templates/hole.json", "settings.json", "scenes/main.json", "classic/title.json"})
        EXPECT_TRUE(std::any_of(all.begin(), all.end(), [&](const ContentError& e) { return e.file == file; }))
            << file << listed(all);
}

TEST(ContentErrorsAll, CheckAllNeedsBothSceneLists) {
    test::registerContentTestTypes();
    ContentFolder folder;
    for (const auto& [file, text] : kBase) folder.write(file, text);
    folder.remove("classic/scenes.json");
    const auto all = Content::checkAll(folder.dir(), kLists);
    // An assertion that ends the test, because the next line reads all[0], which doesn't exist if
    // the result is empty. Exactly one error also means that the remaining list still checks
    // without complaint.
    ASSERT_EQ(all.size(), 1u) << listed(all);
    EXPECT_EQ(all[0].file, "classic/scenes.json");
}

// The scene content a component declares it looks up must be in its scene.
TEST(ContentRequirements, MissingOnesAreNamed) {
    test::registerContentTestTypes();
    ContentFolder folder;
    for (const auto& [file, text] : kBase) folder.write(file, text);
    // Two needy components, so each missing thing must still be reported once.
    folder.write("scenes/main.json", R"({"objects": [
        {"name": "HUD", "components": [{"type": "CtNeedy"}]},
        {"name": "Other", "tag": "Friend", "components": [{"type": "CtNeedy"}]}
    ]})");
    std::vector<ContentError> errors;
    EXPECT_EQ(Content::open(folder.dir(), "scenes.json", errors), nullptr);
    // The quotation marks are part of the searched text, so a longer name that merely contains one
    // of these words doesn't count.
    for (const char* missing : {"\"Pause\"", "\"HUD/Score\"", "\"Bang\"", "\"Enemy\""}) {
        int n = 0;
        // The error is expected at the first of the two components, the one on HUD, so the place
        // is part of the condition.
        for (const auto& e : errors)
            n += e.file == "scenes/main.json" && e.where == "/objects/0/components/0" &&
                 e.message.find(missing) != std::string::npos;
        EXPECT_EQ(n, 1) << missing << listed(errors);
    }
}

TEST(ContentRequirements, AreMetByObjectsAnywhereIncludingTemplateCopies) {
    test::registerContentTestTypes();
    ContentFolder folder;
    for (const auto& [file, text] : kBase) folder.write(file, text);
    // Two names share one file. A template is known by its key in this list, not by the "name"
    // inside the file, which is how "Bang" comes to exist here.
    folder.write("templates.json", R"({"templates": {"Hole": "templates/hole.json", "Bang": "templates/hole.json"}})");
    // The tag comes from a template's child, "HUD/Score" from a child appended to a copy, "Pause" is inactive.
    folder.write("templates/hole.json", R"({"name": "Hole", "children": [{"name": "Spark", "tag": "Enemy"}]})");
    // The copy of Hole is renamed HUD and ends up with two children: Spark from the template,
    // tagged "Enemy", and Score from the scene. That one object supplies both the tag and the
    // path, while CtNeedy itself sits on Score, inside the very path it requires.
    folder.write("scenes/main.json", R"({"objects": [
        {"name": "Menu", "children": [{"name": "Pause", "active": false}]},
        {"template": "Hole", "name": "HUD", "children": [{"name": "Score", "components": [{"type": "CtNeedy"}]}]}
    ]})");
    std::vector<ContentError> errors;
    EXPECT_NE(Content::open(folder.dir(), "scenes.json", errors), nullptr);
    EXPECT_TRUE(errors.empty()) << listed(errors);
}

TEST(ContentRequirements, ComponentsInsideTemplatesCountForTheScene) {
    test::registerContentTestTypes();
    ContentFolder folder;
    for (const auto& [file, text] : kBase) folder.write(file, text);
    folder.write("templates/hole.json", R"({"name": "Hole", "components": [{"type": "CtNeedy"}]})");
    // The instance gives no name and no components of its own, so the requirement can only come
    // from the template.
    folder.write("scenes/main.json", R"({"objects": [{"template": "Hole"}]})");
    std::vector<ContentError> errors;
    EXPECT_EQ(Content::open(folder.dir(), "scenes.json", errors), nullptr);
    // The scene is named, at the instance that brought the component in.
    EXPECT_TRUE(std::any_of(errors.begin(), errors.end(), [](const ContentError& e) {
        // The place is /objects/0 and not /objects/0/components/0, because the scene file has no
        // "components" entry there that a longer pointer could name.
        return e.file == "scenes/main.json" && e.where == "/objects/0" && e.message.find("\"Pause\"") != std::string::npos;
    })) << listed(errors);
}
