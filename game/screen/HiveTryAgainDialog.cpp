#include "game/screen/HiveTryAgainDialog.h"
#include "framework/graphics/Graphics.h"
#include "game/screen/GameServices.h"
#include "game/screen/HiveGame.h"

namespace Zest {

HiveTryAgainDialog::HiveTryAgainDialog(HiveGame& g, int id)
    : HiveEndDialog(g, id, true,
                    Look{"images/mdw/MDW_pop-up_title_try-again",
                         109,
                         155,
                         "Try Again!",
                         "images/mdw/MDW_button_retry-level_anim",
                         {13, 82, 89},
                         {27, 77, 78}}) {
    services.PlaySound("HIVE_SFX_LEVEL_FAILED");
    Finish();
}

void HiveTryAgainDialog::Draw(Graphics& g) {
    DrawFrame(g);
    g.SetTintImages(false);
}

void HiveTryAgainDialog::OnButton(int id) {
    StartOutro(0);
    if (id == kButtonNext) {
        game.FadeToGameMusic();
        game.RetryLevel();
    } else {
        services.RequestMainMenu();
    }
}

std::vector<std::string> HiveTryAgainDialog::DrawnText() const { return {look.titleText}; }

}  // namespace Zest
