#pragma once
#include <list>
#include <map>

namespace Zest {

class Dialog;
class WidgetHost;
class WidgetManager;

// The open dialogs, by id and in the order they opened. Adding under an id in
// use kills the older dialog first (giving back its hold on the pause
// count); a dialog of width 0 is centred at half the screen width, a fifth
// down; a modal one becomes the base of a new modal layer. Killing removes
// the dialog from the screen at once and hands it to the host's deferred
// deletion. The host hears of modal dialogs opening and closing and is asked
// to kill a replaced dialog, so an application's own KillDialog runs too.
class DialogRegistry {
public:
    DialogRegistry(WidgetHost& host, WidgetManager& manager) : host(host), manager(manager) {}
    DialogRegistry(const DialogRegistry&) = delete;
    DialogRegistry& operator=(const DialogRegistry&) = delete;

    Dialog* GetDialog(int id) const;
    int GetDialogCount() const { return int(dialogs.size()); }
    void AddDialog(int id, Dialog* dialog);
    bool KillDialog(int id);
    // At exit: every dialog still open leaves the screen and is deleted now.
    void DeleteAll();

    std::map<int, Dialog*> dialogs;
    std::list<Dialog*> dialogList;

private:
    WidgetHost& host;
    WidgetManager& manager;
};

}  // namespace Zest
