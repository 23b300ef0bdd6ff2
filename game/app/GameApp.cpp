#include "game/app/GameApp.h"
#include "framework/platform/Platform.h"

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

void GameApp::OnInitComplete() {
    DebugWrite(std::string("Last Shutdown Was Graceful: ") + (lastShutdownGraceful ? "1" : "0") + "\r\n");
}

void GameApp::UpdateTick() {
    ZestAppBase::UpdateTick();
    if (quitAfterUpdates > 0 && updateCount >= quitAfterUpdates) Shutdown();
}

void GameApp::HandleCommandLineParam(const std::string& name, const std::string& value) {
    commandLineParams.emplace_back(name, value);
}

}  // namespace Zest
