#pragma once

namespace Zest {

class ZestAppBase;
class Dialog;

// The application's AddDialog / KillDialog. Adding under an id in use kills
// the older dialog first (giving back its hold on the pause count); a dialog
// of width 0 is centred at half the screen width, a fifth down; a modal one
// becomes the base of a new modal layer. Killing removes the dialog from the
// screen at once and deletes it after the current loop step.
void DialogRegistryAdd(ZestAppBase& app, int id, Dialog* dialog);
bool DialogRegistryKill(ZestAppBase& app, int id);

}  // namespace Zest
