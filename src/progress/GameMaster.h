#pragma once
#include "platform/core/Core.h"

namespace hunt {

// The level launcher of the menu scene: each level button sets the chosen level, shows the
// loading panel for 3 s and loads the hunt scene "1". It does not check locks.
class GameMaster : public Behaviour {
public:
    // The chosen level, 1 to 24 (0: none yet in this run). Outlives scene loads.
    static int32_t LevelNo;
    // The panel shown while a hunt is being launched.
    ObjectRef LoadingPanel;

    static void reflect(Reflect<GameMaster>& r);
    void start() override;

    void JLevel1() { launch(1); }
    void JLevel2() { launch(2); }
    void JLevel3() { launch(3); }
    void JLevel4() { launch(4); }
    void JLevel5() { launch(5); }
    void JLevel6() { launch(6); }
    void DLevel1() { launch(7); }
    void DLevel2() { launch(8); }
    void DLevel3() { launch(9); }
    void DLevel4() { launch(10); }
    void DLevel5() { launch(11); }
    void DLevel6() { launch(12); }
    void MLevel1() { launch(13); }
    void MLevel2() { launch(14); }
    void MLevel3() { launch(15); }
    void MLevel4() { launch(16); }
    void MLevel5() { launch(17); }
    void MLevel6() { launch(18); }
    void SLevel1() { launch(19); }
    void SLevel2() { launch(20); }
    void SLevel3() { launch(21); }
    void SLevel4() { launch(22); }
    void SLevel5() { launch(23); }
    void SLevel6() { launch(24); }

    // Shows the loading panel, waits 2 s and 1 s more, then loads the scene named "1".
    Routine LoadLevel();

private:
    void launch(int levelNo);
};

}  // namespace hunt
