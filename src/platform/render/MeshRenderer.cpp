/*
 * Lists the component's fields for reflection and adds a file check, which passes when no model is
 * given.
 */
#include "platform/render/MeshRenderer.h"

#include "platform/render/ModelFile.h"

namespace hunt {

void MeshRenderer::reflect(Reflect<MeshRenderer>& r) {
    r.field("mesh", &MeshRenderer::mesh).field("model", &MeshRenderer::model).names(FieldFile::Model).field("color", &MeshRenderer::color)
        .field("visible", &MeshRenderer::visible).field("layer", &MeshRenderer::layer);
    // A model must load and hold the mesh named.
    r.checkFiles([](const std::string& dir, const TypeInfo::FieldValues& values) -> std::string {
        const Value* model = values("model");
        const auto* file = model ? std::get_if<std::string>(model) : nullptr;
        if (!file || file->empty()) return {};
        const Value* mesh = values("mesh");
        const auto* name = mesh ? std::get_if<std::string>(mesh) : nullptr;
        // With no mesh value given, the name checked is the one a fresh MeshRenderer holds, so the
        // check matches what the component would use.
        return ModelFile::check(dir, *file, name ? *name : MeshRenderer().mesh);
    });
}

}  // namespace hunt
