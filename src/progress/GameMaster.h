#pragma once
#include "platform/core/Core.h"

namespace hunt {

// The level launcher of the menu scene: each level button sets the chosen level, shows the
// loading panel for 3 s and loads the hunt scene "1". It does not check locks.
class GameMaster : public Behaviour {
public:
    // The chosen level, 1 to 24 (0: none yet in this run). Outlives scene loads.
    static int32_t LevelNo;
    // A level button launched the hunt being loaded (not the command line): the hunt's first-hunt
    // briefing reads it and puts it back. Outlives scene loads; not part of the trace's statics.
    static bool LaunchedFromMenu;
    // The panel shown while a hunt is being launched.
    ObjectRef LoadingPanel;

    static void reflect(Reflect<GameMaster>& r);
    void start() override;

    // The 24 launch handlers "JLevel1" … "SLevel6" are registered from the level catalogue: each
    // launches its level.
    void launch(int levelNo);

    // Shows the loading panel, waits 2 s and 1 s more, then loads the scene named "1".
    Routine LoadLevel();
};

}  // namespace hunt
