#pragma once
#include <string>

namespace hunt {

class Engine;
class PrefsStore;

// The body of a trace's "state" line: what a tester needs to see the game as it stands.
//   "scene":{"index","name"}, "timeScale", "statics":{name: value} (every static field of every
//   registered type, in registration order), "prefs":{key: value} (sorted by key), "objects":[{"name",
//   "id","tag","active" (the object's own switch),"pos" (world),"rot" (world Euler degrees),
//   "components":{Type:{field: value}}}] in scene creation order.
// A second component of one type on an object is written as "Type#2", and so on.
class StateWriter {
public:
    // Appends the fields (no braces) to out.
    static void appendFields(std::string& out, Engine& engine, const PrefsStore* prefs);
};

}  // namespace hunt
