/*
 * Loads small glTF models from a temporary content folder and checks what comes out, be it a mesh
 * or a reason for refusing. TestModel supplies a valid model as text, and the failing cases each
 * spoil one part of it before it is written. The first test reads a good model, the parameterised
 * one goes through the faults, and the last runs the content check over a scene that uses good and
 * bad models side by side.
 */
#include <algorithm>
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/content/Content.h"
#include "platform/content/ContentFolder.h"
#include "platform/core/TypeRegistry.h"
#include "platform/render/ModelFile.h"
#include "platform/render/RenderTypes.h"
#include "support/TestModel.h"

using namespace hunt;
using hunt::test::ContentFolder;
using hunt::test::TestModel;

// The 24 indices make eight triangles over six shared vertices. The colour given to TestModel is
// expected back unchanged in the vertex bytes.
TEST(ModelFile, ReadsEachMeshWithItsNormalsColoursAndBounds) {
    ContentFolder folder;
    folder.write("models/gem.gltf", TestModel(40, 200, 60).text());
    std::string error;
    const auto model = ModelFile::load(folder.dir(), "models/gem.gltf", error);
    ASSERT_NE(model, nullptr) << error;
    const ModelFile::Mesh* gem = model->mesh("Gem");
    ASSERT_NE(gem, nullptr);
    EXPECT_EQ(model->mesh("Head"), nullptr);
    ASSERT_EQ(gem->vertices.size(), 6u);
    ASSERT_EQ(gem->indices.size(), 24u);
    const ModelFile::Vertex& top = gem->vertices[2];
    EXPECT_FLOAT_EQ(top.py, 1);
    EXPECT_FLOAT_EQ(top.ny, 1);
    EXPECT_EQ(top.r, 40);
    EXPECT_EQ(top.g, 200);
    EXPECT_EQ(top.b, 60);
    EXPECT_NEAR(glm::length(gem->centre), 0, 1e-6);
    // The box runs from -1 to 1 on each axis, so its diagonal is the root of 12, about 3.464, and
    // the radius 1.732.
    EXPECT_NEAR(gem->radius, std::sqrt(3.0f), 1e-5);  // half the diagonal of its box
    // Read once: the same file gives the same model until it changes.
    EXPECT_EQ(ModelFile::load(folder.dir(), "models/gem.gltf", error), model);
    // The check returns its fault as text, so an empty string means the model and the mesh are
    // both fine.
    EXPECT_EQ(ModelFile::check(folder.dir(), "models/gem.gltf", "Gem"), "");
}

struct BrokenModel {
    const char* name;
    std::function<void(TestModel&)> breakIt;  // null: no model file at all
    std::string says;                          // a part of the reason
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in BrokenModel's namespace.
// Without it a failing case would be printed as raw bytes.
void PrintTo(const BrokenModel& c, std::ostream* os) { *os << c.name; }

class ModelFileRefuses : public ::testing::TestWithParam<BrokenModel> {};

// Each fault is found before anything is copied, and the reason names the file.
TEST_P(ModelFileRefuses, ABrokenFileNamingItAndTheFault) {
    const BrokenModel& c = GetParam();
    ContentFolder folder;
    // With no function to apply, no file is written, and loading meets a path that does not exist.
    if (c.breakIt) {
        TestModel model;
        c.breakIt(model);
        folder.write("models/bad.gltf", model.text());
    }
    std::string error;
    EXPECT_EQ(ModelFile::load(folder.dir(), "models/bad.gltf", error), nullptr);
    // Searching backwards from position 0 can match only at the very start, so this asks that the
    // message begins with the file's name.
    EXPECT_EQ(error.rfind("models/bad.gltf: ", 0), 0u) << error;
    EXPECT_NE(error.find(c.says), std::string::npos) << error;
}

// Each reason is matched as a part of the message. The index case points at vertex 9 where only 0
// to 5 exist, and the last one puts a stray comma into the JSON through the mode text. The names
// become test names, so they may hold only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Faults, ModelFileRefuses,
    ::testing::Values(
        BrokenModel{"Missing", nullptr, "cannot be read"},
        BrokenModel{"IndexPastTheVertices", [](TestModel& m) { m.setIndex(7, 9); }, "index 7 names vertex 9 of 6"},
        BrokenModel{"AccessorPastItsView", [](TestModel& m) { m.positionCount = "7"; }, "reaches past the end of its buffer view"},
        BrokenModel{"ShortBuffer", [](TestModel& m) { m.buffer.resize(100); }, "its buffer view reaches past the end of its buffer"},
        BrokenModel{"ExternalBuffer", [](TestModel& m) { m.uri = "gem.bin"; }, "gem.bin"},
        BrokenModel{"NoNormals", [](TestModel& m) { m.normals = false; }, "needs POSITION and NORMAL"},
        BrokenModel{"Lines", [](TestModel& m) { m.mode = "1"; }, "is not made of triangles"},
        BrokenModel{"NotJson", [](TestModel& m) { m.mode = "1,"; }, "is not a glTF 2.0 model"}),
    [](const auto& info) { return std::string(info.param.name); });

// A content check names the content file and the component whose model is wrong, and the model's
// own fault; a mesh the model does not hold is named with those it does.
TEST(ModelFile, TheContentCheckNamesAModelThatDoesNotLoadOrLacksTheMesh) {
    // The scene below names MeshRenderer by its type, so that type has to be registered before the
    // check reads it.
    registerRenderTypes(TypeRegistry::instance());
    ContentFolder folder;
    folder.write("scenes.json", R"({"scenes": [{"index": 0, "name": "Main", "file": "scenes/main.json"}]})");
    folder.write("templates.json", R"({"templates": {}})");
    folder.write("settings.json", R"({})");
    folder.write("models/gem.gltf", TestModel().text());
    TestModel broken;
    broken.setIndex(0, 60);
    folder.write("models/broken.gltf", broken.text());
    // Objects count from 0 in the reported paths: Broken is 1, Gone 2 and Wrong 3. Good and Plain
    // must give no error; Plain names no model at all, only the mesh "box".
    folder.write("scenes/main.json", R"({"objects": [
        {"name": "Good", "components": [{"type": "MeshRenderer", "model": "models/gem.gltf", "mesh": "Gem"}]},
        {"name": "Broken", "components": [{"type": "MeshRenderer", "model": "models/broken.gltf", "mesh": "Gem"}]},
        {"name": "Gone", "components": [{"type": "MeshRenderer", "model": "models/gone.gltf", "mesh": "Gem"}]},
        {"name": "Wrong", "components": [{"type": "MeshRenderer", "model": "models/gem.gltf", "mesh": "Head"}]},
        {"name": "Plain", "components": [{"type": "MeshRenderer", "mesh": "box"}]}]})");
    const std::vector<ContentError> errors = Content::checkAll(folder.dir(), {"scenes.json"});
    ASSERT_EQ(errors.size(), 3u);
    std::vector<std::string> texts;
    for (const ContentError& e : errors) texts.push_back(e.text());
    // The texts start alike up to the object's number, so sorting puts them in the order of the
    // scene.
    std::sort(texts.begin(), texts.end());  // the missing file is found by the path check, the others on loading
    EXPECT_NE(texts[0].find("scenes/main.json: /objects/1/components/0: models/broken.gltf: "), std::string::npos) << texts[0];
    EXPECT_NE(texts[0].find("names vertex 60"), std::string::npos) << texts[0];
    EXPECT_NE(texts[1].find("/objects/2/components/0/model: field \"model\" of \"MeshRenderer\": model \"models/gone.gltf\" does not exist"),
              std::string::npos)
        << texts[1];
    EXPECT_NE(texts[2].find("/objects/3/components/0: models/gem.gltf: no mesh named \"Head\" (it has \"Gem\")"),
              std::string::npos)
        << texts[2];
}
