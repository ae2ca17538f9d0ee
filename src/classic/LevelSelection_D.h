#pragma once
#include <string>

#include "platform/core/Core.h"
#include "platform/gui/GuiStyle.h"

namespace hunt {

// The classic level select (classic scene 1): five wolf-hunt levels over the 1280 by 800 reference
// layout, the first always open, level n open while the saved integer "Ln" is 1 and otherwise
// behind its lock picture. Once hunt 6 is unlocked it sends the player back to the title.
class LevelSelection_D : public Behaviour {
public:
    static void reflect(Reflect<LevelSelection_D>& r);

    GuiStyle menuTex;         // menu button style: back to the title (scene 0)
    Rect menuR;               // reference units
    GuiStyle nextText;        // next button style: into the first level (scene 2)
    Rect nextR;               // reference units
    std::string mainBg1Tex;   // screen background picture
    Rect mainBg1R;            // reference units
    std::string LevelBg1Tex;  // picture behind the level buttons
    Rect LevelBg1R;           // reference units
    GuiStyle GL1Tex;          // level 1 button: always open, loads scene 2
    Rect GL1R;                // reference units
    GuiStyle GL2Tex;          // level 2 button: open while hunt 2 is unlocked, loads scene 3
    Rect GL2R;                // reference units
    std::string lockTex2;     // lock picture of level 2
    Rect lockR2;              // reference units
    GuiStyle GL3Tex;          // level 3 button: open while hunt 3 is unlocked, loads scene 4
    Rect GL3R;                // reference units
    std::string lockTex3;     // lock picture of level 3
    Rect lockR3;              // reference units
    GuiStyle GL4Tex;          // level 4 button: open while hunt 4 is unlocked, loads scene 5
    Rect GL4R;                // reference units
    std::string lockTex4;     // lock picture of level 4
    Rect lockR4;              // reference units
    GuiStyle GL5Tex;          // level 5 button: open while hunt 5 is unlocked, loads scene 6
    Rect GL5R;                // reference units
    std::string lockTex5;     // lock picture of level 5
    Rect lockR5;              // reference units
    GuiStyle GL6Tex;          // level 6 button; not drawn
    Rect GL6R;                // reference units
    std::string lockTex6;     // lock picture of level 6; not drawn
    Rect lockR6;              // reference units
    GuiStyle GL7Tex;          // level 7 button; not drawn
    Rect GL7R;                // reference units
    std::string lockTex7;     // lock picture of level 7; not drawn
    Rect lockR7;              // reference units
    GuiStyle GL8Tex;          // level 8 button; not drawn
    Rect GL8R;                // reference units
    std::string lockTex8;     // lock picture of level 8; not drawn
    Rect lockR8;              // reference units
    int32_t ab = 0;             // 1 from start on; nothing reads it

    void start() override;
    void onGUI() override;

private:
    float native_height = 800;
    float native_width = 1280;
};

}  // namespace hunt
