/*
 * Shows up to three splash pictures in turn, each fading in, holding and fading out, and then
 * waits for loading before handing over to the title screen. Update moves through states 0 to 11,
 * one step per update: 1–3 belong to the first picture, 4–6 to the second, 7–9 to the third, 10
 * waits for loading and 11 hands over. The constructor lowers count when a picture fails to load,
 * so its states are skipped. Draw chooses the picture from the current state and draws it with
 * alpha.
 */
#include "game/frontend/SplashScreenWidget.h"
#include "framework/graphics/Graphics.h"
#include "framework/graphics/MemoryImage.h"
#include "framework/widgets/WidgetManager.h"
#include "game/screen/GameServices.h"

namespace Zest {

SplashScreenWidget::SplashScreenWidget(GameServices& services, const SplashSettings& settings) : services(services) {
    count = settings.count;
    time1 = settings.time1;
    time2 = settings.time2;
    time3 = settings.time3;
    if (count > 0) splashImages[0] = services.LoadImage(kPaths[0]);
    if (count > 1) {
        splashImages[1] = services.LoadImage(kPaths[1]);
        // If the second picture is missing, count drops to 1 and the third picture is never
        // loaded. States 4 and 7 then jump straight to 10.
        if (!splashImages[1]) {
            count = 1;
            time2 = time3 = 0;
        }
    }
    if (count > 2) {
        splashImages[2] = services.LoadImage(kPaths[2]);
        if (!splashImages[2]) {
            count = 2;
            time3 = 0;
        }
    }
    priority = 1;
    Resize(0, 0, 800, 600);
    // At 4 per update, a fade takes 64 updates: 63 steps reach 252, and the 64th reaches 256,
    // which is clamped to 255.
    fadeStep = 4;
}

SplashScreenWidget::~SplashScreenWidget() = default;

bool SplashScreenWidget::FadeIn() {
    alpha += fadeStep;
    if (alpha < 255) return false;
    alpha = 255;
    return true;
}

bool SplashScreenWidget::FadeOut() {
    alpha -= fadeStep;
    if (alpha > 0) return false;
    alpha = 0;
    return true;
}

void SplashScreenWidget::Update() {
    Widget::Update();
    // The widget is marked dirty on every update so that each alpha step is redrawn.
    MarkDirty();
    switch (state) {
        case 0: state = 1; break;
        case 1:
            if (FadeIn()) state = 2;
            break;
        case 2:
            // The hold ends at an update count measured from creation, not after a set duration.
            // With time1 = 250 and a fade-in ending near update 65, the hold lasts about 185
            // updates. A fade that runs past time1 ends its hold at once.
            if (updateCount >= time1) state = 3;
            break;
        case 3:
            if (FadeOut()) state = 4;
            break;
        case 4:
            if (count < 2)
                state = 7;
            else if (FadeIn())
                state = 5;
            break;
        case 5:
            if (updateCount >= time2) state = 6;
            break;
        case 6:
            if (FadeOut()) state = 7;
            break;
        case 7:
            if (count < 3)
                state = 10;
            else if (FadeIn())
                state = 8;
            break;
        case 8:
            if (updateCount >= time3) state = 9;
            break;
        case 9:
            if (FadeOut()) state = 10;
            break;
        case 10:
            // After the last fade, the screen stays black until loading is complete.
            if (services.IsLoadingComplete()) state = 11;
            break;
        default:
            // handedOver makes sure ShowTitleScreen is called only once, even though updates
            // continue until this widget is removed.
            if (handedOver) break;
            handedOver = true;
            // The screens' owner takes this one away at the next update.
            services.ShowTitleScreen();
            break;
    }
}

void SplashScreenWidget::Draw(Graphics& g) {
    g.SetColor(Color(0, 0, 0));
    g.FillRect(0, 0, 800, 600);
    // States 0–3 show picture 0, 4–6 picture 1 and 7–9 picture 2. From state 10 onwards only the
    // black fill is drawn.
    int picture = state <= 3 ? 0 : state <= 6 ? 1 : state <= 9 ? 2 : -1;
    if (picture < 0 || !splashImages[picture]) return;
    MemoryImage* image = splashImages[picture].get();
    g.SetTintImages(true);
    // Tinting with white at the current alpha is what produces the fade.
    g.SetColor(Color(255, 255, 255, alpha));
    g.DrawImage(image, (800 - image->width) / 2, (600 - image->height) / 2);
    g.SetTintImages(false);
}

}  // namespace Zest
