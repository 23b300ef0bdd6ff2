#pragma once

namespace Zest {

class Dialog;
class DialogListener;
class Widget;

// What widgets and dialogs need from the application that runs them: the
// cursor, the registry of open dialogs, the loop a waiting dialog steps, and
// the deferred deletion of widgets. The application implements it and
// installs itself with SetWidgetHost; without one (tests of single widgets,
// tools) dialogs live on their own and the cursor never changes.
class WidgetHost {
public:
    virtual ~WidgetHost() = default;

    // The cursor shown over the window (a CursorKind).
    virtual void SetCursorKind(int kind) = 0;

    // Open dialogs by id. Killing takes the dialog off the screen at once and
    // deletes it once the loop step has unwound; false when none has the id.
    virtual Dialog* GetDialog(int id) = 0;
    virtual bool KillDialog(int id) = 0;
    // Who a new dialog tells about its standard buttons.
    virtual DialogListener* GetDialogListener() = 0;
    // A modal dialog has opened or closed.
    virtual void OnModalDialogOpened() {}
    virtual void OnModalDialogClosed() {}

    // One step of the application's loop, for a dialog that waits for its
    // answer; false when the loop has been told to stop.
    virtual bool Step(bool& updated) = 0;
    // Deletes the widget once the loop step that asked has unwound.
    virtual void SafeDeleteWidget(Widget* widget) = 0;
    // The player asked for less motion: dialogs fade quicker, slide and
    // shake no more.
    virtual bool ReduceMotion() const { return false; }
};

// The host of the running application; null when none runs.
WidgetHost* GetWidgetHost();
void SetWidgetHost(WidgetHost* host);
// The running host's ReduceMotion; false without one.
bool MotionReduced();

}  // namespace Zest
