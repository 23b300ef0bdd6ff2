/*
 * The game's message box. The constructor sizes the dialog to the small pop-up and places it at
 * kOriginX and kOriginY. It always adds a first button, and adds a second one for every kind
 * except Okay. Clicks and keys are both passed to Answer, which forwards the answer id to the
 * request's listener, or fades the box out itself when that listener is gone. OpenedBox pairs
 * opening a box with a weak token tied to the box's life, so the opener can tell when the box is
 * destroyed and can detach itself with Orphan.
 */
#include "game/frontend/TAMessageBox.h"
#include "framework/graphics/Graphics.h"
#include "framework/platform/Keys.h"
#include "framework/widgets/WidgetText.h"
#include "game/frontend/DialogLook.h"

namespace Zest {

namespace {

// Window positions of the two buttons.
constexpr int kFirstX = 260, kFirstY = 240;
// Relative to the box these become (82, 142) for the first button and (155, 249) for the second.
constexpr int kSecondX = 333, kSecondY = 347;
// Where a lone Okay stands in the box, clear of a message of six lines.
constexpr int kAloneY = 282;

// A Yes/No box uses the Yes and No pictures, and every other kind uses Okay and Cancel.
const char* FirstPicture(MessageBoxKind kind) {
    return kind == MessageBoxKind::YesNo ? "KORARES_IMAGE_BUTTON_YES" : "KORARES_IMAGE_BUTTON_OKAY";
}

const char* SecondPicture(MessageBoxKind kind) {
    return kind == MessageBoxKind::YesNo ? "KORARES_IMAGE_BUTTON_NO" : "KORARES_IMAGE_BUTTON_CANCEL";
}

}  // namespace

TAMessageBox::TAMessageBox(GameServices& gameServices, const MessageBoxRequest& request)
    : DynamicDialog(0, request.id, false),
      answerListener(request.listener),
      services(gameServices),
      boxKind(request.kind),
      bodyText(request.body),
      titleX(request.titleX),
      titleY(request.titleY) {
    header = request.header;
    background = services.LoadImage(kBackground);
    // Without its background the box is sized 0×0.
    Resize(kOriginX, kOriginY, background ? background->width : 0, background ? background->height : 0);
    SetHeaderFont(services.GetFont(5));
    SetLinesFont(services.GetFont(4));
    // With no title image, Draw shows the header as text instead.
    if (!request.titleImage.empty()) titleImage = services.LoadImage(request.titleImage);
    firstButton = AddStandardButton(*this, FirstId(), this, services.GetResourceImage(FirstPicture(boxKind)),
                                    kFirstX - kOriginX, kFirstY - kOriginY);
    // A lone Okay stands centred below the message rather than across it.
    if (boxKind == MessageBoxKind::Okay) firstButton->Move((width - firstButton->width) / 2, kAloneY);
    // Only kinds other than Okay get the second button, Cancel or No.
    if (boxKind != MessageBoxKind::Okay)
        secondButton = AddStandardButton(*this, SecondId(), this, services.GetResourceImage(SecondPicture(boxKind)),
                                         kSecondX - kOriginX, kSecondY - kOriginY);
    StartIntro();
}

// The buttons are taken off the dialog before their unique_ptrs destroy them.
TAMessageBox::~TAMessageBox() {
    if (secondButton) RemoveWidget(secondButton.get());
    RemoveWidget(firstButton.get());
}

bool TAMessageBox::Dismiss(GameServices& services, int boxId) {
    // The pause is released only when the dialog under that id is a DynamicDialog. The result is
    // whether KillDialog found something to remove.
    if (auto* box = dynamic_cast<DynamicDialog*>(services.GetDialog(boxId))) box->ReleasePause();
    return services.KillDialog(boxId);
}

std::vector<std::string> TAMessageBox::DrawnText() const {
    std::vector<std::string> text;
    // The header counts as text only when no title image stands in its place, matching what Draw
    // shows.
    if (!titleImage && !header.empty()) text.push_back(header);
    if (!bodyText.empty()) text.push_back(bodyText);
    return text;
}

void TAMessageBox::Draw(Graphics& g) {
    BeginDialogDraw(g, *this, background.get());
    if (titleImage) {
        g.DrawImage(titleImage.get(), titleX - kOriginX, titleY - kOriginY);
    } else if (!header.empty()) {
        g.SetFont(headerFont);
        g.SetColor(DialogInk(alpha));
        // The header's baseline is the font's ascent less its padding, plus 80.
        DrawCenteredText(g, Text::Ascent(headerFont) - Text::AscentPadding(headerFont) + 80, header);
    }
    if (!bodyText.empty() && linesFont) {
        g.SetFont(linesFont);
        g.SetColor(DialogInk(alpha));
        // The body wraps within the rectangle at (100, 115).
        g.DrawWrappedText(Rect(100, 115, 238, 175), bodyText, -1, -1);
    }
    g.SetTintImages(false);
}

void TAMessageBox::KeyDown(int key) {
    if (outroRunning) return;
    switch (key) {
        case Key::Enter:
        // Enter and Y answer with the first button even when the box has only Okay.
        case Key::Y: Answer(FirstId()); break;
        case Key::Escape:
        case Key::N:
            // Escape and N do nothing on a box without a second button.
            if (secondButton) Answer(SecondId());
            break;
        default: DynamicDialog::KeyDown(key);
    }
}

void TAMessageBox::ButtonDepress(int buttonId) {
    if (outroRunning) return;
    // An id for the second button is ignored when that button does not exist.
    if (buttonId == FirstId() || (secondButton && buttonId == SecondId())) Answer(buttonId);
}

void TAMessageBox::Answer(int buttonId) {
    // The listener receives the button id itself, id + 1 or id + 2, not a yes/no value.
    if (answerListener)
        answerListener->ButtonDepress(buttonId);
    else
        StartOutro(0);  // nobody left to decide
}

void OpenedBox::Open(GameServices& services, const MessageBoxRequest& request) {
    services.OpenMessageBox(request);
    // Nothing is held if the dialog under that id is not a TAMessageBox, or answers a different
    // listener than this request's.
    box = dynamic_cast<TAMessageBox*>(services.GetDialog(request.id));
    if (box && box->answerListener != request.listener) box = nullptr;
    // The token is a weak reference to the box's own shared int, so Get returns null once the box
    // has been destroyed.
    life = box ? box->LifeToken() : std::weak_ptr<void>();
}

void OpenedBox::Orphan(ButtonListener* listener) {
    // The listener is cleared only if the box still answers to this one.
    if (TAMessageBox* b = Get(); b && b->answerListener == listener) b->answerListener = nullptr;
}

}  // namespace Zest
