/*
 * Adds a snapshot of the running game to the caller's string as JSON fields: scene, time scale,
 * statics, saved settings, then objects. appendFields opens the object array and calls
 * appendObject for each object not yet removed. Field and static values are read through their
 * registered getters, turned into JSON text and spliced in raw.
 */
#include "app/StateWriter.h"

#include <set>
#include <string_view>

#include "app/JsonLine.h"
#include "platform/content/ValueJson.h"
#include "platform/core/Engine.h"
#include "platform/core/TypeRegistry.h"
#include "platform/prefs/PrefsStore.h"

namespace hunt {

namespace {

void appendObject(JsonLine& j, GameObject& o) {
    const Transform& tr = o.transform();
    j.beginObject();
    j.key("name").string(o.name());
    j.key("id").integer(static_cast<int64_t>(o.id()));
    j.key("tag").string(o.tag());
    j.key("active").boolean(o.activeSelf());
    j.key("pos").raw(valueToJson(Value(tr.position())));
    j.key("rot").raw(valueToJson(Value(tr.rotation())));
    j.key("components").beginObject();
    // Counts components per type so that keys stay unique: the first Foo finds no entry and is
    // written as Foo, the second raises the count to 2 and becomes Foo#2. The entries are views,
    // so the type names must outlive the loop.
    std::vector<std::pair<std::string_view, int>> seen;
    for (const auto& c : o.components()) {
        const std::string& type = c->typeName();
        int n = 1;
        for (auto& s : seen)
            if (s.first == type) n = ++s.second;
        if (n == 1) seen.emplace_back(type, 1);
        j.key(n == 1 ? type : type + "#" + std::to_string(n)).beginObject();
        // A component without type info still gets its key, with an empty object.
        if (const TypeInfo* info = c->type())
            for (const FieldDesc& f : info->fields)
                if (f.get) j.key(f.name).raw(valueToJson(f.get(*c)));
        j.endObject();
    }
    j.endObject();
    j.endObject();
}

}  // namespace

void StateWriter::appendFields(std::string& out, Engine& engine, const PrefsStore* prefs) {
    JsonLine j(out);
    Scene& scene = engine.scene();
    j.key("scene").beginObject();
    j.key("index").integer(scene.index);
    j.key("name").string(scene.name);
    j.endObject();
    j.key("timeScale").raw(valueToJson(Value(static_cast<double>(engine.clock().timeScale))));

    j.key("statics").beginObject();
    // Statics of all types share one flat object, so a repeated name is written once, from the
    // first type that has a getter for it.
    std::set<std::string_view> written;
    for (const auto& type : TypeRegistry::instance().all())
        for (const StaticDesc& s : type->statics)
            if (s.get && written.insert(s.name).second) j.key(s.name).raw(valueToJson(s.get()));
    j.endObject();

    j.key("prefs").beginObject();
    // Without a store the object is still written, but empty.
    if (prefs) {
        for (const auto& [key, value] : prefs->all()) {
            j.key(key);
            if (const auto* i = std::get_if<int32_t>(&value))
                j.integer(*i);
            else
                j.string(std::get<std::string>(value));
        }
    }
    j.endObject();

    j.key("objects").beginArray();
    for (GameObject* o : scene.objects())
        if (!o->removed()) appendObject(j, *o);
    j.endArray();
}

}  // namespace hunt
