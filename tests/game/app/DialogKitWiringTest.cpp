/*
 * Checks that each game call that shows a dialog or message box creates a dialog of the expected
 * class, registers it under the expected id, gives it the widget manager's focus and raises the
 * pause count to one. Each row of the table gets its own environment and GameApp, so the counts
 * start fresh.
 */
#include <gtest/gtest.h>
#include <functional>
#include "framework/widgets/WidgetManager.h"
#include "game/app/GameApp.h"
#include "game/frontend/CreditsDialog.h"
#include "game/frontend/HighScoresDialog.h"
#include "game/frontend/OptionsDialog.h"
#include "game/frontend/TAMessageBox.h"
#include "tests/support/TestSupport.h"

namespace Zest::test {
namespace {

// One table row: a label for the trace, the call that opens the dialog, the id to look it up by,
// and a check on its class.
struct Opening {
    const char* what;
    std::function<void(GameApp&)> open;
    int id;
    std::function<bool(Dialog*)> isRightKind;
};

TEST(DialogKitWiring, EachShowOpensItsDialogUnderItsIdWithTheFocusAndThePause) {
    MessageBoxRequest quit;
    quit.header = "QUIT?";
    // For the message box, the class and the "QUIT?" header copied from the request are both
    // checked, under id 1234.
    const Opening openings[] = {
        {"options", [](GameApp& a) { a.ShowOptionsDialog(); }, OptionsDialog::kId,
         [](Dialog* d) { return dynamic_cast<OptionsDialog*>(d) != nullptr; }},
        {"credits", [](GameApp& a) { a.ShowCreditsDialog(); }, CreditsDialog::kId,
         [](Dialog* d) { return dynamic_cast<CreditsDialog*>(d) != nullptr; }},
        {"high scores", [](GameApp& a) { a.ShowHighScoresDialog(); }, HighScoresDialog::kId,
         [](Dialog* d) { return dynamic_cast<HighScoresDialog*>(d) != nullptr; }},
        {"message box", [&](GameApp& a) { a.OpenMessageBox(quit); }, 1234,
         [](Dialog* d) { return d && d->header == "QUIT?" && dynamic_cast<TAMessageBox*>(d) != nullptr; }},
    };
    for (const Opening& o : openings) {
        SCOPED_TRACE(o.what);
        TestSupport::NullEnvironment env;
        GameApp app;
        o.open(app);
        Dialog* dialog = app.GetDialog(o.id);
        // A missing dialog fails the check, since a dynamic_cast of a null pointer gives null.
        EXPECT_TRUE(o.isRightKind(dialog));
        EXPECT_EQ(app.widgetManager->focusWidget, dialog);
        // One open must raise the pause count from zero to exactly one.
        EXPECT_EQ(app.GetPauseCount(), 1);
    }
}

}  // namespace
}  // namespace Zest::test
