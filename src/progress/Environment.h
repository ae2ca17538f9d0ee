#pragma once

namespace hunt {

// The four hunting areas, in the order every per-area decision tests them.
enum class Environment { None = 0, Jungle = 1, Desert = 2, Mountain = 3, Snow = 4 };

}  // namespace hunt
