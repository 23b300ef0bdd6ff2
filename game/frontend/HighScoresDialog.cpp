/*
 * Shows one of two high-score tables at fixed row positions and switches between Classic and
 * Relaxed through the arrow button, the Right key or a press on the tabs. The clear button or C
 * opens a yes/no confirm box with id kConfirmId, whose answers come back through ButtonDepress as
 * kConfirmId + 1 and + 2. It uses GenericDialog's no-intro constructor so the tab art and its own
 * buttons exist before StartIntro. shownTable is the one piece of state that Draw, DrawnText and
 * clearing all read.
 */
#include "game/frontend/HighScoresDialog.h"
#include "framework/graphics/Graphics.h"
#include "game/frontend/DialogLook.h"
#include "game/players/HighScoreTable.h"
#include "game/screen/DialogKeys.h"
#include "game/screen/GameServices.h"

namespace Zest {

namespace {

// Name x positions per place, paired index by index with kRowY, so place 0 is drawn at (384, 136).
constexpr int kNameX[HighScoreTable::kPlaces] = {384, 373, 369, 369, 369, 369, 369, 373, 381, 400};
constexpr int kRowY[HighScoreTable::kPlaces] = {136, 164, 190, 217, 245, 272, 299, 326, 353, 381};
constexpr int kScoreX = 517;

// The tabs: a press anywhere on them (edges included) switches the table.
bool InTabs(int x, int y) { return x >= 60 && x <= 332 && y >= 122 && y <= 168; }

}  // namespace

HighScoresDialog::HighScoresDialog(GameServices& gameServices)
    : GenericDialog(gameServices, 3, kId, "images/mdw/MDW_pop-up_high-scores", false) {
    // The arrow keys are this dialog's own; Tab still moves the keyboard's focus.
    keyFocus.arrows = false;
    tableFont = services.GetFont(2);
    // Falls back to font 4 when font 2 is not available.
    if (!tableFont) tableFont = services.GetFont(4);
    choiceFrameImage = services.LoadImage("images/mdw/MDW_pop-up_high-scores_choice-frame");
    classicTabImage = services.LoadImage("images/mdw/MDW_pop-up_high-scores_classic");
    relaxedTabImage = services.LoadImage("images/mdw/MDW_pop-up_high-scores_relaxed");
    arrowImage = services.LoadImage("images/mdw/MDW_pop-up_high-scores_arrow_anim");
    clearImage = services.LoadImage("images/mdw/MDW_button_Clear-Scores_anim");
    arrowButton = AddStandardButton(*this, kArrowId, this, arrowImage.get(), 265, 122);
    arrowButton->disabledRect = arrowButton->normalRect;  // never greyed out
    clearButton = AddStandardButton(*this, kClearId, this, clearImage.get(), 58, 198);
    // Moves the close button from the spot the base constructor gave it to (132, 312).
    closeButton->Move(132, 312);
    StartIntro();
}

HighScoresDialog::~HighScoresDialog() {
    confirmBox.Orphan(this);
    RemoveWidget(arrowButton.get());
    RemoveWidget(clearButton.get());
}

void HighScoresDialog::DrawTable(Graphics& g, const HighScoreTable& table, int mode, int alpha, Font* font) {
    // A mode outside the table count draws nothing.
    if (mode < 0 || mode >= HighScoreTable::kTables) return;
    for (int i = 0; i < HighScoreTable::kPlaces; ++i) {
        // Tint, colour and font are set for each row and tint is turned off after it, so each row
        // starts from the same state.
        g.SetTintImages(true);
        g.SetColor(Color(0, 0, 0, alpha));
        g.SetFont(font);
        g.DrawTextRun(table.names[mode][i], kNameX[i], kRowY[i], 0, -1);
        // When FormatScore gives an empty string, only the name of that place is drawn.
        if (std::string score = HighScoreTable::FormatScore(table.scores[mode][i]); !score.empty())
            g.DrawTextRun(score, kScoreX, kRowY[i], 0, -1);
        g.SetTintImages(false);
    }
}

std::vector<std::string> HighScoresDialog::DrawnText() const {
    // The heading comes first, then one "name score" entry per place; without a score table only
    // the heading is returned.
    std::vector<std::string> text = {shownTable == kModeClassic ? "Classic" : "Relaxed"};
    if (HighScoreTable* table = services.GetHighScores())
        for (int i = 0; i < HighScoreTable::kPlaces; ++i)
            text.push_back(table->names[shownTable][i] + " " +
                           HighScoreTable::FormatScore(table->scores[shownTable][i]));
    return text;
}

void HighScoresDialog::Draw(Graphics& g) {
    // Tint is set before the base draw so the background fades with alpha. It is set again
    // afterwards because GenericDialog::Draw ends by turning tint off.
    g.SetTintImages(true);
    g.SetColor(Color(255, 255, 255, alpha));
    GenericDialog::Draw(g);
    g.SetTintImages(true);
    g.SetColor(Color(255, 255, 255, alpha));
    if (choiceFrameImage) g.DrawImage(choiceFrameImage.get(), 53, 118);
    if (MemoryImage* tab = shownTable == kModeClassic ? classicTabImage.get() : relaxedTabImage.get())
        g.DrawImage(tab, 59, 122);
    if (HighScoreTable* table = services.GetHighScores()) DrawTable(g, *table, shownTable, alpha, tableFont);
    g.SetTintImages(false);
}

void HighScoresDialog::KeyDown(int key) {
    if (outroRunning) return;
    if (IsCloseKey(key)) {
        ButtonDepress(kCloseId);
        return;
    }
    switch (key) {
        case Key::Right: ButtonDepress(kArrowId); break;
        case Key::C: ButtonDepress(kClearId); break;
        default: GenericDialog::KeyDown(key);
    }
}

void HighScoresDialog::MouseDown(int x, int y, int /*clickCode*/) {
    if (!outroRunning && InTabs(x, y)) ButtonDepress(kArrowId);
}

void HighScoresDialog::ButtonDepress(int buttonId) {
    // The confirm box's answers are routed before the outroRunning check, so the box can still be
    // answered while this dialog fades.
    if (buttonId == kConfirmId + 1 || buttonId == kConfirmId + 2) {
        Answered(buttonId);
        return;
    }
    if (outroRunning) return;
    switch (buttonId) {
        case kCloseId:
            services.PlayButtonSound();
            StartOutro(0);
            break;
        case kArrowId:
            services.PlayButtonSound();
            // Any value other than kModeClassic becomes kModeClassic, so repeated presses
            // alternate between the two modes.
            shownTable = shownTable == kModeClassic ? kModeRelaxed : kModeClassic;
            MarkDirty();
            break;
        case kClearId: {
            services.PlayButtonSound();
            MessageBoxRequest request;
            request.id = kConfirmId;
            request.kind = MessageBoxKind::YesNo;
            request.header = shownTable == kModeClassic ? "Clear Classic Scores" : "Clear Relaxed Scores";
            request.listener = this;
            request.titleImage = "images/mdw/MDW_pop-up_title_clear-high-scores";
            request.titleX = 270;
            request.titleY = 129;
            confirmBox.Open(services, request);
            break;
        }
        // GenericDialog::ButtonDepress acts only on kCloseId, which is handled above, so other ids
        // end with no effect.
        default: GenericDialog::ButtonDepress(buttonId);
    }
}

void HighScoresDialog::Answered(int buttonId) {
    services.PlayButtonSound();
    // On Yes the box is dismissed at once and then the table shown at that moment is cleared. Any
    // other answer, in practice No, lets the box fade out if it is still open.
    if (buttonId == kConfirmId + 1) {
        // Yes: the box goes at once and the shown table is emptied.
        TAMessageBox::Dismiss(services, kConfirmId);
        if (HighScoreTable* table = services.GetHighScores()) table->ClearTable(shownTable);
        MarkDirty();
    } else if (TAMessageBox* box = confirmBox.Get()) {
        box->StartOutro(0);
    }
}

}  // namespace Zest
