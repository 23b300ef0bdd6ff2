/*
 * Gives the image, sound and font identifiers a named resource group must supply. GroupIds builds
 * four fixed tables on its first call and returns a reference to one of them, or to an empty table
 * for any other name, so callers can always walk the three lists without a null check. Names match
 * exactly, case included; ScreenManager::ShowMenu frees the "TitleScreen" group under that same
 * name once the title is gone.
 */
#include "game/app/GameResources.h"

namespace Zest {

// The returned reference stays valid for the whole run, since every table is a function-local
// static that is built once and never changed.
const ResourceIds& GroupIds(const std::string& group) {
    // Each table is filled by position as images, sounds, fonts, the order in which ResourceIds
    // declares its fields, so reordering those fields would move the lists. An empty brace means
    // the group has none of that kind; Init has four images and one font.
    static const ResourceIds init{{"KORARES_IMAGE_CUSTOM_DRAGGING", "KORARES_IMAGE_CUSTOM_HAND",
                                   "KORARES_IMAGE_CUSTOM_POINTER", "KORARES_IMAGE_CUSTOM_TEXT"},
                                  {},
                                  {"FONT_DEFAULT"}};
    // The loading screen's group holds two images and no sounds or fonts.
    static const ResourceIds title{{"KORARES_IMAGE_LOADER_BAR", "KORARES_IMAGE_LOADER_LOADINGTXT"}, {}, {}};
    // The group for the game's panels and controls holds twenty-six images and five sounds, and no
    // fonts.
    static const ResourceIds game{{"HIVE_IMAGE_LEVEL_PROGRESS_METER",
                                   "HIVE_IMAGE_LIVES",
                                   "HIVE_IMAGE_NUMBERS_LEVEL",
                                   "HIVE_IMAGE_NUMBERS_SCORE",
                                   "HIVE_IMAGE_PANEL_HINT",
                                   "HIVE_IMAGE_PROGRESS_BAR_ANIM",
                                   "HIVE_IMAGE_PROGRESS_GROW_ANIM",
                                   "HIVE_IMAGE_TIME_METER",
                                   "HIVE_IMAGE_TIME_METER_ALERT_ANIM",
                                   "KORARES_IMAGE_BUTTON_CANCEL",
                                   "KORARES_IMAGE_BUTTON_CREDITS",
                                   "KORARES_IMAGE_BUTTON_DONE",
                                   "KORARES_IMAGE_BUTTON_HELP",
                                   "KORARES_IMAGE_BUTTON_MAINMENU",
                                   "KORARES_IMAGE_BUTTON_MENU",
                                   "KORARES_IMAGE_BUTTON_NO",
                                   "KORARES_IMAGE_BUTTON_OKAY",
                                   "KORARES_IMAGE_BUTTON_OPTIONS",
                                   "KORARES_IMAGE_BUTTON_RADIO_OFF",
                                   "KORARES_IMAGE_BUTTON_RADIO_ON",
                                   "KORARES_IMAGE_BUTTON_RESUME",
                                   "KORARES_IMAGE_BUTTON_YES",
                                   "KORARES_IMAGE_CHECKBOX",
                                   "KORARES_IMAGE_CHECKBOX_ON",
                                   "KORARES_IMAGE_MENU_BUTTON_STRIP",
                                   "KORARES_IMAGE_SLIDER_TRACK"},
                                  {"KORARES_SFX_LEVEL_COMPLETE", "KORARES_SFX_LEVEL_START", "KORARES_SFX_ROLLOVER",
                                   "KORARES_SFX_TIME_EXPIRED", "KORARES_SFX_TIME_LOW"},
                                  {}};
    // The board's group is the largest, with thirty-six images, ten sounds and three fonts. Tiles
    // 1 to 9 each come in a plain, a BG and a BGA form, and each form also has an obstacle.
    static const ResourceIds hive{{"HIVE_IMAGE_OVERLAY_REMOVE_ALL",
                                   "HIVE_IMAGE_TILE_1",
                                   "HIVE_IMAGE_TILE_2",
                                   "HIVE_IMAGE_TILE_3",
                                   "HIVE_IMAGE_TILE_4",
                                   "HIVE_IMAGE_TILE_5",
                                   "HIVE_IMAGE_TILE_6",
                                   "HIVE_IMAGE_TILE_7",
                                   "HIVE_IMAGE_TILE_8",
                                   "HIVE_IMAGE_TILE_9",
                                   "HIVE_IMAGE_TILE_1_ALL",
                                   "HIVE_IMAGE_TILE_2_ALL",
                                   "HIVE_IMAGE_TILE_3_ALL",
                                   "HIVE_IMAGE_TILE_BGA_1",
                                   "HIVE_IMAGE_TILE_BGA_2",
                                   "HIVE_IMAGE_TILE_BGA_3",
                                   "HIVE_IMAGE_TILE_BGA_4",
                                   "HIVE_IMAGE_TILE_BGA_5",
                                   "HIVE_IMAGE_TILE_BGA_6",
                                   "HIVE_IMAGE_TILE_BGA_7",
                                   "HIVE_IMAGE_TILE_BGA_8",
                                   "HIVE_IMAGE_TILE_BGA_9",
                                   "HIVE_IMAGE_TILE_BGA_OBSTACLE",
                                   "HIVE_IMAGE_TILE_BG_1",
                                   "HIVE_IMAGE_TILE_BG_2",
                                   "HIVE_IMAGE_TILE_BG_3",
                                   "HIVE_IMAGE_TILE_BG_4",
                                   "HIVE_IMAGE_TILE_BG_5",
                                   "HIVE_IMAGE_TILE_BG_6",
                                   "HIVE_IMAGE_TILE_BG_7",
                                   "HIVE_IMAGE_TILE_BG_8",
                                   "HIVE_IMAGE_TILE_BG_9",
                                   "HIVE_IMAGE_TILE_BG_OBSTACLE",
                                   "HIVE_IMAGE_TILE_CURSOR",
                                   "HIVE_IMAGE_TILE_HINT",
                                   "HIVE_IMAGE_TILE_OBSTACLE"},
                                  {"HIVE_SFX_BONUS", "HIVE_SFX_BONUS2", "HIVE_SFX_CASCADE", "HIVE_SFX_EXTRA_LIFE",
                                   "HIVE_SFX_INVALID", "HIVE_SFX_LEVEL_CLEAR", "HIVE_SFX_LEVEL_FAILED",
                                   "HIVE_SFX_MATCH", "HIVE_SFX_NO_MORE_MOVES", "HIVE_SFX_OUT_OF_TIME"},
                                  {"HIVE_FONT_LEVEL", "HIVE_FONT_SCORE", "HIVE_FONT_TEXT1"}};
    // Returned for any unknown name, so a misspelt group yields three empty lists rather than an
    // error.
    static const ResourceIds none;
    // The compares run in this order, and a name can match at most one of them.
    if (group == "Init") return init;
    if (group == "TitleScreen") return title;
    if (group == "Game") return game;
    if (group == "Hive") return hive;
    return none;
}

}  // namespace Zest
