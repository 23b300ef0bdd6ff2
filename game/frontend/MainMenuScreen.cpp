/*
 * The main menu widget owns its buttons, switch-player link and portal logo, but places them as
 * siblings in the widget manager when it is added and takes them out when it is removed.
 * CreateContents has to run before that add; otherwise no link or logo exists to register. Draw
 * paints the backdrop and the welcome line, and decides each frame whether the link is shown.
 * Update feeds the attract countdown with LeftAlone. ButtonDepress routes the menu ids, the quit
 * box's answers and the link.
 */
#include "game/frontend/MainMenuScreen.h"
#include "framework/graphics/Font.h"
#include "framework/graphics/Graphics.h"
#include "framework/graphics/MemoryImage.h"
#include "framework/platform/Keys.h"
#include "framework/widgets/ButtonWidget.h"
#include "framework/widgets/DynamicDialog.h"
#include "framework/widgets/WidgetManager.h"
#include "game/frontend/NewPlayerDialog.h"
#include "game/players/ProfileManager.h"
#include "game/screen/GameServices.h"

namespace Zest {

namespace {

constexpr const char* kLinkText = "click here.";
constexpr const char* kLinkFont = "FONT_DEFAULT";

}  // namespace

MainMenuScreen::MainMenuScreen(GameServices& services) : services(services) {}

MainMenuScreen::~MainMenuScreen() = default;

std::string MainMenuScreen::WelcomeText(const std::string& name) {
    // The 23 trailing spaces leave room for the link drawn over them: for "Ann" the text is
    // "Welcome, Ann!  If this is not you," followed by 23 spaces.
    return "Welcome, " + name + "!  If this is not you," + std::string(23, ' ');
}

void MainMenuScreen::CreateContents() {
    panelImage = services.LoadImage("images/mdw/MDW_pop-up_menu");
    titleImage = services.LoadImage("images/mdw/MDW_screen_Main-menu_Title");
    bgImage = services.LoadImage("images/mdw/MDW_screen_Main-menu-bg");
    // The logo acts as a link only when portalUrl holds an address; both doFinger below and the
    // kPortal case check it.
    portalUrl.clear();
    portalImage = services.LoadImage("images/brand/Sunvale/Logo_sun-vale");
    portalButton = std::make_unique<NoisyButtonWidget>(kPortal, this);
    if (portalImage) {
        // With one column, cel 0 is the whole picture, so all four button states show the same
        // image.
        portalImage->numCols = 1;
        portalButton->image = portalImage.get();
        portalButton->normalRect = portalButton->overRect = portalButton->downRect = portalButton->disabledRect =
            portalImage->GetCelRect(0);
        portalButton->Resize(0, 505, portalImage->width, portalImage->height);
    } else {
        // Without the logo picture a zero-size button is still made at the same place and still
        // added to the manager.
        portalButton->Resize(0, 505, 0, 0);
    }
    portalButton->doFinger = !portalUrl.empty();
    switchLink = std::make_unique<HyperlinkWidget>(kSwitchLink, this);
    if (Font* font = services.GetResourceFont(kLinkFont)) switchLink->SetFont(font);
    switchLink->label = kLinkText;
    switchLink->color = Color(255, 255, 255);
    switchLink->overColor = Color(0, 255, 0);
    switchLink->underlineSize = 1;
    // The link stays hidden and disabled until Draw finds a welcome line to show.
    switchLink->SetVisible(false);
    switchLink->SetDisabled(true);
}

void MainMenuScreen::OnAddedToManager(WidgetManager* mgr) {
    Widget::OnAddedToManager(mgr);
    for (size_t i = 0; i < kButtons.size(); ++i) {
        const MenuButton& entry = kButtons[i];
        auto button = std::make_unique<NoisyButtonWidget>(entry.id, this);
        menuButtonImages[i] = services.LoadImage(entry.image);
        int w = 0, h = 0;
        if (MemoryImage* image = menuButtonImages[i].get()) {
            // Each button picture is three cels side by side: normal, hover, and pressed, with
            // pressed also used for disabled. The button is sized to one cel, or 0×0 at its place
            // if the picture is missing.
            image->numRows = 1;
            image->numCols = 3;
            button->image = image;
            button->normalRect = image->GetCelRect(0);
            button->overRect = image->GetCelRect(1);
            button->downRect = button->disabledRect = image->GetCelRect(2);
            w = image->GetCelWidth();
            h = image->GetCelHeight();
        }
        button->doFinger = true;
        button->Resize(entry.x, entry.y, w, h);
        mgr->AddWidget(button.get());
        // The manager keeps a raw pointer and the array takes ownership only after registration,
        // so the pointer stays valid because moving a unique_ptr does not move the widget.
        menuButtons[i] = std::move(button);
    }
    if (switchLink) {
        Font* font = services.GetResourceFont(kLinkFont);
        // The link is sized to its text width and the font height plus 4, at (700, 578) until Draw
        // moves it.
        switchLink->Resize(700, 578, font ? font->StringWidth(kLinkText) : 0, font ? font->GetHeight() + 4 : 0);
        switchLink->doFinger = true;
        mgr->AddWidget(switchLink.get());
    }
    if (portalButton) mgr->AddWidget(portalButton.get());
}

void MainMenuScreen::OnRemovedFromManager(WidgetManager* mgr) {
    // Every sibling registered when the screen was added is removed here, so the manager holds no
    // pointer to widgets this screen owns.
    Widget::OnRemovedFromManager(mgr);
    for (auto& button : menuButtons)
        if (button) mgr->RemoveWidget(button.get());
    if (switchLink) mgr->RemoveWidget(switchLink.get());
    if (portalButton) mgr->RemoveWidget(portalButton.get());
}

bool MainMenuScreen::LeftAlone() {
    const int paused = services.GetPauseCount();
    if (paused == 0) return true;
    // With nobody playing (a first start) the name question opens by itself
    // over the menu; while it is still blank the demo may take its place (it
    // comes back after).
    ProfileManager* profiles = services.GetProfiles();
    // The single case that still counts as left alone: exactly one pause, a profile manager, and
    // no current player. With the name dialog open and empty this returns true; once "a" is typed
    // it returns false.
    if (paused != 1 || !profiles || profiles->currentId >= 0) return false;
    auto* ask = dynamic_cast<NewPlayerDialog*>(services.GetDialog(NewPlayerDialog::kDialogId));
    return ask && ask->name.empty();
}

void MainMenuScreen::Update() {
    Widget::Update();
    // When the countdown's Step reports true for this frame's answer, a demo starts.
    if (attract.Step(LeftAlone())) services.StartDemo();
}

void MainMenuScreen::Draw(Graphics& g) {
    g.SetColor(Color(0, 0, 0));
    g.FillRect(0, 0, width, height);
    if (bgImage) g.DrawImage(bgImage.get(), 0, 0);
    if (panelImage) g.DrawImage(panelImage.get(), 396, 42);
    if (titleImage) g.DrawImage(titleImage.get(), 14, 0);
    ProfileManager* profiles = services.GetProfiles();
    // A welcome needs a current player (id 0 or more) and the show-welcome flag.
    bool welcome = profiles && profiles->currentId >= 0 && services.GetShowWelcome();
    if (switchLink) {
        switchLink->SetVisible(welcome);
        switchLink->SetDisabled(!welcome);
    }
    if (welcome) {
        g.SetFont(services.GetResourceFont(kLinkFont));
        g.SetColor(Color(255, 255, 255));
        Rect r = DrawCenteredText(g, kWelcomeBaseline, WelcomeText(profiles->currentName));
        // The link's x is the drawn line's right end minus 127, which lands inside the trailing
        // spaces; its y stays at 560.
        if (switchLink) switchLink->Resize(r.x + r.width - kLinkInset, kLinkY, switchLink->width, switchLink->height);
    }
    // While anything is paused, an overlay is requested so DrawOverlay can dim the menu under it.
    if (services.GetPauseCount() > 0) RequestOverlay(0);
}

void MainMenuScreen::DrawOverlay(Graphics& g) {
    if (services.GetPauseCount() > 0) services.DrawDimmer(g);
}

void MainMenuScreen::KeyDown(int key) {
    switch (key) {
        case Key::Enter:
        case Key::P:
        // Enter, P and S all count as Play.
        case Key::S: ButtonDepress(kPlay); break;
        case Key::Escape: ButtonDepress(kExit); break;
        case Key::H: ButtonDepress(kHighScores); break;
        case Key::O: ButtonDepress(kOptions); break;
        default: break;
    }
}

void MainMenuScreen::CollectControls() {
    // The list is rebuilt on each use so it matches the widgets that exist now, in the order four
    // menu buttons, then the link.
    keyFocus.items.clear();
    for (auto& b : menuButtons)
        if (b) keyFocus.items.push_back(b.get());
    if (switchLink) keyFocus.items.push_back(switchLink.get());
}

bool MainMenuScreen::NavigateKey(int key, bool shift) {
    CollectControls();
    return keyFocus.HandleKey(key, shift);
}

void MainMenuScreen::DropKeyFocus() {
    CollectControls();
    keyFocus.Clear();
}

void MainMenuScreen::ButtonDepress(int id) {
    // Every press except the logo plays the button sound.
    if (id != kPortal) services.PlayButtonSound();
    switch (id) {
        case kPlay: services.ShowStartGameDialog(); break;
        case kOptions: services.ShowOptionsDialog(); break;
        case kHighScores: services.ShowHighScoresDialog(); break;
        case kPortal:
            if (!portalUrl.empty()) services.OpenUrl(portalUrl, false);
            break;
        case kExit: {
            MessageBoxRequest box;
            box.id = kQuitBox;
            box.kind = MessageBoxKind::YesNo;
            box.body = "QUIT?";
            box.listener = this;
            box.titleImage = "images/mdw/MDW_pop-up_title_quit";
            box.titleX = 274;
            box.titleY = 132;
            services.OpenMessageBox(box);
            break;
        }
        case kQuitYes:
        case kQuitNo: {
            // Both answers fade the quit box if it is found; only Yes also kills it at once and
            // shuts down.
            if (auto* box = dynamic_cast<DynamicDialog*>(services.GetDialog(kQuitBox))) box->StartOutro(0);
            if (id == kQuitYes) {
                services.KillDialog(kQuitBox);
                services.Shutdown();
            }
            break;
        }
        case kSwitchLink:
            services.ShowChoosePlayerDialog();
            // Turning the welcome flag off makes the next Draw hide and disable the link.
            services.SetShowWelcome(false);
            break;
        default: break;
    }
}

}  // namespace Zest
