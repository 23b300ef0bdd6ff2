#include "game/screen/HiveEndDialog.h"
#include <algorithm>
#include "framework/graphics/Graphics.h"
#include "framework/graphics/MemoryImage.h"
#include "game/players/HighScoreTable.h"
#include "game/players/ProfileManager.h"
#include "game/screen/GameServices.h"
#include "game/screen/HiveGame.h"

namespace Zest {

HiveEndDialog::HiveEndDialog(HiveGame& g, int id, bool fadeToMenuMusic, Look l)
    : DynamicDialog(0, id, fadeToMenuMusic), game(g), services(g.services), look(std::move(l)) {
    backgroundImage = services.LoadImage("images/mdw/MDW_pop-up_large");
    Resize(0, 0, backgroundImage ? backgroundImage->GetWidth() : 0, backgroundImage ? backgroundImage->GetHeight() : 0);
    titleImage = services.LoadImage(look.title);
    if (Font* f = services.GetFont(5)) SetHeaderFont(f);
}

HiveEndDialog::~HiveEndDialog() {
    if (button1 && HasWidget(button1.get())) RemoveWidget(button1.get());
    if (button2 && HasWidget(button2.get())) RemoveWidget(button2.get());
}

void HiveEndDialog::Finish() {
    buttonImage1 = services.LoadImage(look.button1);
    buttonImage2 = services.LoadImage("images/mdw/MDW_button_Main-Menu_anim");
    button1 = MakeFadeButton(kButtonNext, this, buttonImage1.get(), 402, 320);
    button2 = MakeFadeButton(kButtonMenu, this, buttonImage2.get(), 100, 318);
    for (FadeButtonWidget* b : {button1.get(), button2.get()}) {
        AddWidget(b);
        fadeButtons.push_back(b);
    }
    StartIntro();
}

void HiveEndDialog::KeyDown(int key) {
    if (std::find(look.keys1.begin(), look.keys1.end(), key) != look.keys1.end())
        ButtonDepress(kButtonNext);
    else if (std::find(look.keys2.begin(), look.keys2.end(), key) != look.keys2.end())
        ButtonDepress(kButtonMenu);
}

void HiveEndDialog::ButtonDepress(int id) {
    if (introRunning || outroRunning) return;
    if (id != kButtonNext && id != kButtonMenu) return;
    OnButton(id);
}

void HiveEndDialog::DrawFrame(Graphics& g) {
    g.SetTintImages(true);
    g.SetColor(Color(255, 255, 255, alpha));
    if (backgroundImage) g.DrawImage(backgroundImage.get(), 0, 0);
    g.SetFont(headerFont);
    if (titleImage)
        g.DrawImage(titleImage.get(), look.titleX, look.titleY);
    else if (headerFont)
        DrawCenteredText(g, 110, look.titleText);
}

void HiveEndDialog::EnterHighScore() {
    HighScoreTable* table = services.GetHighScores();
    ScoreKeeper& keeper = game.scoreKeeper;
    if (!table || !table->IsHighScore(game.mode, keeper.score)) return;
    ProfileManager* profiles = services.GetProfiles();
    const std::string name = profiles ? profiles->currentName : std::string();
    keeper.highScoreRank = table->InsertScore(game.mode, keeper.score, game.gameId, name);
}

bool HiveEndDialog::HasGameScreen() const { return services.GetGameScreen() != nullptr; }

}  // namespace Zest
