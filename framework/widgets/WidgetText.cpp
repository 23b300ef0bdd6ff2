/*
 * Holds the installed WidgetText in one file-level pointer and forwards the Text helpers to it.
 * Each helper returns 0 or null, and Delete does nothing, when either the font or the service is
 * missing. CreateSysFont needs only the service.
 */
#include "framework/widgets/WidgetText.h"

namespace Zest {

namespace {
WidgetText* gWidgetText = nullptr;
}

void SetWidgetText(WidgetText* text) { gWidgetText = text; }
WidgetText* GetWidgetText() { return gWidgetText; }

namespace Text {
int Ascent(Font* f) { return f && gWidgetText ? gWidgetText->Ascent(f) : 0; }
int AscentPadding(Font* f) { return f && gWidgetText ? gWidgetText->AscentPadding(f) : 0; }
int Height(Font* f) { return f && gWidgetText ? gWidgetText->Height(f) : 0; }
int LineSpacing(Font* f) { return f && gWidgetText ? gWidgetText->LineSpacing(f) : 0; }
int Width(Font* f, const std::string& s) { return f && gWidgetText ? gWidgetText->StringWidth(f, s) : 0; }
Font* Duplicate(Font* f) { return f && gWidgetText ? gWidgetText->Duplicate(f) : nullptr; }
void Delete(Font* f) {
    if (f && gWidgetText) gWidgetText->Delete(f);
}
Font* CreateSysFont(const std::string& face, int pointSize) {
    return gWidgetText ? gWidgetText->CreateSysFont(face, pointSize) : nullptr;
}
}  // namespace Text

}  // namespace Zest
