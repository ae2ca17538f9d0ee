#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/core/GameObject.h"

namespace hunt {

class Engine;

// The objects of the loaded scene: slots with generations behind every ObjectRef,
// creation order, and the name and tag indexes that finds use.
class Scene {
public:
    explicit Scene(Engine& engine);
    ~Scene();

    Engine& engine() const { return engine_; }

    // Makes an empty, active object (under parent when given). Its behaviours start next frame.
    GameObject* create(std::string name, GameObject* parent = nullptr);
    // The object a handle names, or null when it was removed.
    GameObject* resolve(uint32_t slot, uint32_t generation) const;

    // The first object active in the hierarchy with that name ("A/B" walks children), or null.
    GameObject* find(std::string_view name) const;
    GameObject* findWithTag(std::string_view tag) const;
    // Every object active in the hierarchy carrying the tag, in creation order (cost: objects with the tag).
    void findAllWithTag(std::string_view tag, std::vector<GameObject*>& out) const;
    size_t countWithTag(std::string_view tag) const;

    // Removes an object and its children now: handles read gone, finds and callbacks skip them.
    void remove(GameObject* object);
    // Number of objects ever created in this run (ids run from 1).
    uint64_t createdCount() const { return nextId_ - 1; }
    // Frees the objects removed since the last flush.
    void freeRemoved();
    // Removes everything (scene load, shutdown).
    void clear();

    // Every live object in creation order, inactive ones included.
    const std::vector<GameObject*>& objects() const { return order_; }
    size_t size() const { return order_.size(); }

    int index = -1;    // list index of the loaded scene
    std::string name;  // its name

private:
    friend class GameObject;
    void indexName(GameObject* o);
    void unindexName(GameObject* o);
    void indexTag(GameObject* o);
    void unindexTag(GameObject* o);
    void removeTree(GameObject* o);

    struct Slot {
        std::unique_ptr<GameObject> object;
        uint32_t generation = 1;
    };
    Engine& engine_;
    std::vector<Slot> slots_;
    std::vector<uint32_t> freeSlots_;
    std::vector<GameObject*> order_;
    std::vector<std::unique_ptr<GameObject>> removed_;
    bool orderDirty_ = false;
    struct NameHash {
        using is_transparent = void;
        size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
    };
    using Index = std::unordered_map<std::string, std::vector<GameObject*>, NameHash, std::equal_to<>>;
    Index byName_;
    Index byTag_;
    bool clearing_ = false;
    uint64_t nextId_ = 1;
};

}  // namespace hunt
