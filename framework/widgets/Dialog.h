#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include "framework/widgets/ButtonListener.h"
#include "framework/widgets/ButtonWidget.h"
#include "framework/widgets/Widget.h"

namespace Zest {

class Font;
class Image;
class DialogButton;

struct Insets {
    int32_t left = 0, top = 0, right = 0, bottom = 0;
};

// A widget with an id, a modal flag and a result, kept in the application's
// dialog registry while it is open. The plain dialog has a header, body text,
// a footer, up to two standard buttons (siblings at the manager's top level,
// kept just above it) and can be dragged.
class Dialog : public Widget, public ButtonListener {
public:
    static constexpr int32_t NoResult = 0x7FFFFFFF;
    static constexpr int YesButtonId = 1000;
    static constexpr int NoButtonId = 1001;

    Dialog(Image* componentImage, Image* buttonImage, int id, bool isModal, const std::string& header,
           const std::string& lines, const std::string& footer, int buttonMode);
    Dialog(int id, bool isModal) : Dialog(nullptr, nullptr, id, isModal, "", "", "", 0) {}
    ~Dialog() override;

    DialogListener* listener;
    Image* componentImage;
    std::unique_ptr<DialogButton> yesButton;
    std::unique_ptr<DialogButton> noButton;
    std::string header;
    std::string footer;
    std::string lines;
    int32_t buttonMode;
    Font* headerFont = nullptr;
    Font* linesFont = nullptr;
    int32_t linesJustify = 0;
    int32_t lineSpacingOffset = 0;
    int32_t buttonHeight;
    Insets backgroundInsets;
    Insets contentInsets{24, 24, 24, 24};
    int32_t spaceAfterHeader = 10;
    bool dragging = false;
    int32_t dragX = 0, dragY = 0;
    int32_t id;
    bool isModal;
    int32_t result = NoResult;
    int32_t buttonSpacing = 8;
    int32_t buttonSideMargin = 0;

    virtual void SetButtonFont(Font* font);
    virtual void SetHeaderFont(Font* font);
    virtual void SetLinesFont(Font* font);
    virtual int GetPreferredHeight(int forWidth);
    virtual bool IsModal() const { return isModal; }
    // Runs the application's loop until a result exists, the loop stops or
    // the dialog leaves the screen; NoResult in the latter cases.
    virtual int WaitForResult(bool autoKill);
    // Called when another dialog takes this one's id and this one is killed.
    virtual void OnReplaced() {}

    void OnAddedToManager(WidgetManager* mgr) override;
    void OnRemovedFromManager(WidgetManager* mgr) override;
    void Draw(Graphics& g) override;
    void OnZOrderChanged() override;
    void SetColor(int i, const Color& color) override;
    using Widget::Resize;
    void Resize(int nx, int ny, int w, int h) override;
    using Widget::MouseDown;
    void MouseDown(int mx, int my, int clickCode) override;
    using Widget::MouseUp;
    void MouseUp(int mx, int my) override;
    void MouseDrag(int mx, int my) override;
    using ButtonListener::ButtonPress;
    void ButtonPress(int buttonId) override;
    void ButtonDepress(int buttonId) override;

    // The shared default colour table: a dialog built without a button
    // picture turns entries 3 and 4 black for every later dialog.
    static void ResetDefaultColors();
    static Color DefaultColor(int i);

protected:
    void EnsureFonts();
    void LayoutButtons();

private:
    // Lets WaitForResult notice that a nested step deleted the dialog.
    std::shared_ptr<bool> alive = std::make_shared<bool>(true);
};

// A standard dialog button drawn as a nine-part box.
class DialogButton : public ButtonWidget {
public:
    DialogButton(Image* componentImage, int id, ButtonListener* listener);
    Image* componentImage;
    int32_t pressOffsetX = 1, pressOffsetY = 1;
    int32_t labelOffsetX = 0, labelOffsetY = 0;
    void Draw(Graphics& g) override;
};

}  // namespace Zest
