#pragma once
#include "platform/core/Core.h"

namespace hunt {

// Under a level button of the menu: the best stars won on that level ("★★☆"), read every frame
// from the saved best (SavedKeys::bestStars); a level never won shows three empty stars, dimmed.
class LevelStars : public Behaviour {
public:
    int32_t level = 0;                       // the level number, 1 to 24
    Color wonColor{1, 0.84f, 0.3f, 1};       // the stars of a level won at least once
    Color unwonColor{1, 1, 1, 0.45f};        // the empty stars of a level never won

    static void reflect(Reflect<LevelStars>& r);
    void update() override;
};

}  // namespace hunt
