#pragma once
#include <memory>
#include <string>
#include <vector>
#include "framework/graphics/MemoryImage.h"
#include "framework/widgets/DynamicDialog.h"
#include "game/screen/GameServices.h"

namespace Zest {

// The game's question box: Yes/No, Okay/Cancel or Okay alone, over the small
// pop-up. Its first button answers id + 1 and its second id + 2; Enter and Y
// press the first, Escape and N the second when there is one. Answers go to
// the listener of the request, and the box never closes itself: the listener
// fades it out or dismisses it. Once its fade-out has begun it answers
// nothing more, so a No cannot be followed by a Yes.
class TAMessageBox : public DynamicDialog {
public:
    // Where the box stands on the screen; title positions are given in
    // window pixels and drawn relative to it.
    static constexpr int kOriginX = 178, kOriginY = 98;
    static constexpr const char* kBackground = "images/mdw/MDW_pop-up_small";

    TAMessageBox(GameServices& services, const MessageBoxRequest& request);
    ~TAMessageBox() override;

    // Takes the box under id off the screen at once, without its fade-out,
    // and gives back the pause it holds. The box gives it back only once, so
    // a box whose fade-out has begun is not counted twice.
    static bool Dismiss(GameServices& services, int id);

    int FirstId() const { return id + 1; }
    int SecondId() const { return id + 2; }
    MessageBoxKind BoxKind() const { return boxKind; }
    const std::string& BodyText() const { return bodyText; }
    // Null while the box has no second button.
    FadeButtonWidget* SecondButton() const { return secondButton.get(); }
    FadeButtonWidget* FirstButton() const { return firstButton.get(); }

    // Whom the box answers. A listener that goes away while its box is up
    // clears this; the box then closes itself when answered.
    ButtonListener* answerListener;

    // Lets the opener tell whether the box still exists.
    std::weak_ptr<void> LifeToken() const { return life; }

    std::vector<std::string> DrawnText() const override;
    void Draw(Graphics& g) override;
    void KeyDown(int key) override;
    void ButtonDepress(int buttonId) override;

private:
    void Answer(int buttonId);

    GameServices& services;
    MessageBoxKind boxKind;
    std::string bodyText;
    std::unique_ptr<MemoryImage> background;
    std::unique_ptr<MemoryImage> titleImage;
    int titleX, titleY;
    std::unique_ptr<FadeButtonWidget> firstButton;
    std::unique_ptr<FadeButtonWidget> secondButton;
    std::shared_ptr<int> life = std::make_shared<int>(0);
};

// A message box a dialog opened and listens to, known for as long as the box
// exists. The dialog orphans its box when it goes first, so that an answer
// never reaches a listener that is gone.
class OpenedBox {
public:
    // Opens the box through the application and keeps hold of it.
    void Open(GameServices& services, const MessageBoxRequest& request);
    // The box, or null once it is gone.
    TAMessageBox* Get() const { return life.expired() ? nullptr : box; }
    // Stops the box answering to listener (its opener, going away).
    void Orphan(ButtonListener* listener);

private:
    TAMessageBox* box = nullptr;
    std::weak_ptr<void> life;
};

}  // namespace Zest
