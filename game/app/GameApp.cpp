#include "game/app/GameApp.h"
#include <algorithm>
#include <vector>
#include "framework/graphics/ImageLib.h"
#include "framework/platform/Platform.h"
#include "game/players/GameIdentity.h"

namespace Zest {

GameApp::GameApp() {
    productName = title = kGameTitle;
    settings.registryKey = kGameSettingsKey;
    productVersion = "1.0";
    window.width = 800;
    window.height = 600;
    window.fullscreenBits = 32;
    window.autoEnable3D = true;
    pacer.vsyncUpdates = true;
    debugKeysEnabled = false;
    window.fullscreenOnFirstLaunch = true;
}

GameApp::~GameApp() = default;

void GameApp::OnInitComplete() {
    DebugWrite(std::string("Last Shutdown Was Graceful: ") + (lastShutdownGraceful ? "1" : "0") + "\r\n");
    SetWindowIcon();
}

void GameApp::SetWindowIcon() {
    // The bee, first cel of its strip.
    Platform& platform = GetPlatform();
    if (!platform.windows) return;
    auto strip = ImageLib::LoadImageFile("images/tiles/tile-6-bee", true);
    if (!strip || !strip->GetBits()) return;
    int side = std::min(strip->width, strip->height);
    std::vector<uint32_t> icon(size_t(side) * size_t(side));
    for (int y = 0; y < side; ++y)
        for (int x = 0; x < side; ++x) icon[size_t(y) * size_t(side) + size_t(x)] = strip->GetBits()[size_t(y) * size_t(strip->width) + size_t(x)];
    platform.windows->SetIcon(icon.data(), side, side);
}

void GameApp::UpdateTick() {
    ZestAppBase::UpdateTick();
    if (quitAfterUpdates > 0 && pacer.updateCount >= quitAfterUpdates) Shutdown();
}

void GameApp::HandleCommandLineParam(const std::string& name, const std::string& value) {
    commandLineParams.emplace_back(name, value);
}

}  // namespace Zest
