/*
 * Shared machinery of the end-of-level dialogs. The constructor loads the pop-up and the title
 * picture and sets the fonts, but makes no buttons: a subclass fills lines and then calls Finish,
 * which creates both buttons and starts the intro. Keys are matched against the Look's two key
 * lists and routed through ButtonDepress, which drops input while fading and passes either button
 * id to the subclass's OnButton. Draw, Lines and DrawnText all read the same lines vector.
 */
#include "game/screen/HiveEndDialog.h"
#include <algorithm>
#include "framework/graphics/Font.h"
#include "framework/graphics/Graphics.h"
#include "framework/graphics/MemoryImage.h"
#include "game/screen/DialogInk.h"

namespace Zest {

HiveEndDialog::HiveEndDialog(GameServices& s, int id, bool fadeToMenuMusic, Look l, const EndFacts& f)
    : DynamicDialog(0, id, fadeToMenuMusic), services(s), look(std::move(l)), facts(f) {
    backgroundImage = services.LoadImage("images/mdw/MDW_pop-up_large");
    Resize(0, 0, backgroundImage ? backgroundImage->GetWidth() : 0, backgroundImage ? backgroundImage->GetHeight() : 0);
    // A title path that fails to load leaves titleImage null, and Draw then writes titleText
    // instead.
    titleImage = services.LoadImage(look.title);
    if (Font* font = services.GetFont(5)) SetHeaderFont(font);
    // The lines are drawn in the header font; with no font 5 both stay as they were.
    linesFont = headerFont;
}

HiveEndDialog::~HiveEndDialog() {
    if (button1 && HasWidget(button1.get())) RemoveWidget(button1.get());
    if (button2 && HasWidget(button2.get())) RemoveWidget(button2.get());
}

void HiveEndDialog::Finish() {
    buttonImage1 = services.LoadImage(look.button1);
    // The second button is always Main Menu; only the first button's picture comes from the Look.
    buttonImage2 = services.LoadImage("images/mdw/MDW_button_Main-Menu_anim");
    button1 = MakeFadeButton(kButtonNext, this, buttonImage1.get(), 402, 320);
    button2 = MakeFadeButton(kButtonMenu, this, buttonImage2.get(), 100, 318);
    // Both buttons join the widget tree and fadeButtons, so they fade with the dialog.
    for (FadeButtonWidget* b : {button1.get(), button2.get()}) {
        AddWidget(b);
        fadeButtons.push_back(b);
    }
    StartIntro();
}

void HiveEndDialog::KeyDown(int key) {
    // The first list is searched first, so a key found in both lists presses button 1.
    if (std::find(look.keys1.begin(), look.keys1.end(), key) != look.keys1.end())
        ButtonDepress(kButtonNext);
    else if (std::find(look.keys2.begin(), look.keys2.end(), key) != look.keys2.end())
        ButtonDepress(kButtonMenu);
}

void HiveEndDialog::ButtonDepress(int id) {
    // Fades block every answer, so a click during the outro cannot answer a second time.
    if (introRunning || outroRunning) return;
    if (id != kButtonNext && id != kButtonMenu) return;
    OnButton(id);
}

void HiveEndDialog::Draw(Graphics& g) {
    g.SetTintImages(true);
    g.SetColor(Color(255, 255, 255, alpha));
    if (backgroundImage) g.DrawImage(backgroundImage.get(), 0, 0);
    g.SetFont(headerFont);
    // A title picture replaces the header text. The text is drawn, centred, only when no picture
    // loaded and a header font exists; e.g. width 600 and text 200 wide give x = 200, at y 110.
    if (titleImage) {
        g.DrawImage(titleImage.get(), look.titleX, look.titleY);
    } else if (headerFont) {
        // In the dialogs' ink: white would vanish into the light pop-up.
        g.SetColor(DialogInk(alpha));
        g.DrawString(look.titleText, (width - headerFont->StringWidth(look.titleText)) / 2, 110);
    }
    // The lines fade with the dialog.
    g.SetFont(linesFont);
    g.SetColor(DialogInk(alpha));
    for (const Line& line : lines)
        if (!line.text.empty()) g.DrawTextRun(line.text, kLinesX, line.y, 0, -1);
    g.SetTintImages(false);
}

// Keeps empty texts, so its indexes match lines; DrawnText drops them and puts the title text
// first.
std::vector<std::string> HiveEndDialog::Lines() const {
    std::vector<std::string> out;
    out.reserve(lines.size());
    for (const Line& line : lines) out.push_back(line.text);
    return out;
}

std::vector<std::string> HiveEndDialog::DrawnText() const {
    std::vector<std::string> out{look.titleText};
    for (const Line& line : lines)
        if (!line.text.empty()) out.push_back(line.text);
    return out;
}

}  // namespace Zest
