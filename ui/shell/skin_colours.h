#pragma once
// The colours of the three skins and the arrow images their style sheet names. Shared by the skins
// and by the build step that draws the arrows into the editor's resources (app/arrow_images.cpp), so
// an arrow always has its skin's colour.

#include <array>
#include <cstdio>
#include <string>

namespace qx::skins {

// One set of colours per skin; the style sheet is the same template filled with them, so the three
// skins differ in colour and never in layout (a text that fits in one skin fits in all).
struct Colours {
    const char* window;  // window and dialog background
    const char* panel;   // page area, group boxes
    const char* base;    // edit fields, lists, grids
    const char* text;
    const char* barTop;  // menu bar, toolbar, tab and button gradient
    const char* barBottom;
    const char* border;
    const char* accent;  // selection, hovered items, selected tab line
    const char* accentText;
    const char* header;  // grid headers
    const char* disabledText;
    const char* chunk;  // progress chunk, light enough for the text drawn over it
};

inline constexpr std::array<Colours, 3> kColours{{
    // 1 blue family: cool light blues with a deep blue accent.
    {"#dde9f7", "#f4f8fd", "#ffffff", "#1b2a3a", "#f4f9ff", "#aecbed", "#7d9fc8", "#2f6fb5", "#ffffff", "#d3e3f6",
     "#8795a5", "#8dbbea"},
    // 2 steel plate: brushed greys with a slate accent.
    {"#cfd3d7", "#e6e8ea", "#f8f8f8", "#1e2226", "#f0f1f2", "#a3aab2", "#6f7880", "#45566a", "#ffffff", "#c7ccd1",
     "#80868c", "#a9b7c7"},
    // 3 coffee: cream panels, roasted browns.
    {"#eadbc8", "#f8f1e7", "#fffcf7", "#3a2617", "#f4e6d3", "#c9a57e", "#946a4a", "#7b4a2a", "#fff8ee", "#e6d2b8",
     "#9b8878", "#d9b48c"},
}};

enum class Pointing { Up, Down };

// One arrow of the style sheet: its token, direction, colour (a member of Colours) and size in pixels.
struct Arrow {
    const char* token;
    Pointing pointing;
    const char* Colours::*colour;
    int width;
    int height;
};

// Tokens that hold another token as a prefix come first.
inline constexpr std::array<Arrow, 8> kArrows{{
    {"@imgComboDown", Pointing::Down, &Colours::text, 9, 5},
    {"@imgComboDim", Pointing::Down, &Colours::disabledText, 9, 5},
    {"@imgSpinUpPressed", Pointing::Up, &Colours::accentText, 7, 4},
    {"@imgSpinDownPressed", Pointing::Down, &Colours::accentText, 7, 4},
    {"@imgSpinUpDim", Pointing::Up, &Colours::disabledText, 7, 4},
    {"@imgSpinDownDim", Pointing::Down, &Colours::disabledText, 7, 4},
    {"@imgSpinUp", Pointing::Up, &Colours::text, 7, 4},
    {"@imgSpinDown", Pointing::Down, &Colours::text, 7, 4},
}};

// The resource folder of the arrow images.
inline constexpr const char* kArrowPrefix = "/arrows";

// File name of an arrow in the colours of a skin: "down-1b2a3a-9x5.png". Skins that share a colour
// share the file.
inline std::string arrowFileName(const Arrow& arrow, const Colours& colours)
{
    char name[64];
    std::snprintf(name, sizeof name, "%s-%s-%dx%d.png", arrow.pointing == Pointing::Up ? "up" : "down",
                  colours.*arrow.colour + 1,  // without the '#'
                  arrow.width, arrow.height);
    return name;
}

}  // namespace qx::skins
