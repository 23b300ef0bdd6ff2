#include "game/app/GameApp.h"

namespace Zest {

GameApp::GameApp() {
    productName = title = "Meadow Mash";
    registryKey = "Larkfield\\MeadowMash";
    productVersion = "1.0";
    width = 800;
    height = 600;
    fullscreenBits = 32;
    autoEnable3D = true;
    vsyncUpdates = true;
    debugKeysEnabled = false;
    fullscreenOnFirstLaunch = true;
}

GameApp::~GameApp() = default;

void GameApp::UpdateTick() {
    ZestAppBase::UpdateTick();
    if (quitAfterUpdates > 0 && updateCount >= quitAfterUpdates) Shutdown();
}

void GameApp::HandleCommandLineParam(const std::string& name, const std::string& value) {
    commandLineParams.emplace_back(name, value);
}

}  // namespace Zest
