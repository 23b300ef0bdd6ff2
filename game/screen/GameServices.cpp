/*
 * Lets a dialog reach the game screen that opened it, matched by its number, only while that
 * screen is still being played.
 */
#include "game/screen/GameServices.h"
#include "game/screen/GameScreenView.h"

namespace Zest {

bool GameServices::HasGameScreen(int screen) {
    GameScreenView* game = GetGameScreen();
    return game && game->ScreenNumber() == screen;
}

bool GameServices::AnswerGameScreen(int screen, EndAnswer answer) {
    if (!HasGameScreen(screen)) return false;
    GetGameScreen()->AnswerEndDialog(answer);
    return true;
}

}  // namespace Zest
