/*
 * Builds the try-again dialog. The base end dialog gets its title, retry button and keys, the
 * failure sound plays, and OnButton maps the press to Retry or the main menu.
 */
#include "game/screen/HiveTryAgainDialog.h"
#include "framework/platform/Keys.h"

namespace Zest {

HiveTryAgainDialog::HiveTryAgainDialog(GameServices& s, int id, const EndFacts& f)
    : HiveEndDialog(s, id, true,
                    Look{"images/mdw/MDW_pop-up_title_try-again",
                         109,
                         155,
                         "Try Again!",
                         "images/mdw/MDW_button_retry-level_anim",
                         {Key::Enter, Key::R, Key::Y},
                         {Key::Escape, Key::M, Key::N}},
                    f) {
    services.PlaySound("HIVE_SFX_LEVEL_FAILED");
    Finish();
}

void HiveTryAgainDialog::OnButton(int id) {
    StartOutro(0);
    // Any id other than the next button counts as the main menu.
    Answer(id == kButtonNext ? EndAnswer::Retry : EndAnswer::MainMenu);
}

}  // namespace Zest
