/*
 * Turns the form's controls into a modal menu, waits for a choice and hands it to the form as one
 * act, written first when there is a writer.
 */
#include "host/gui/dialog/MenuWindow.h"

#include "host/gui/dialog/FormControl.h"
#include "platform/user/UserScriptWriter.h"

#include <QCursor>
#include <QMenu>

void RunMenuWindow(QWidget* parent, UserForm& form, UserScriptWriter* writer)
{
    QMenu menu(parent);
    for (const UserControl& item : form.Controls()) {
        if (item.label.empty()) {
            menu.addSeparator();
            continue;
        }
        QAction* action = menu.addAction(MnemonicText(item.label));
        action->setData(item.id);
        action->setEnabled(item.enabled);
        action->setCheckable(item.checked);
        action->setChecked(item.checked);
    }
    // Blocks until the menu closes; null means it was dismissed.
    QAction* chosen = menu.exec(QCursor::pos());
    UserAct act;
    act.kind = chosen ? UserActKind::Click : UserActKind::Close;
    act.id = chosen ? chosen->data().toInt() : 0;
    if (writer) {
        writer->OpenDialog(form);
        writer->Act(act);
        writer->CloseDialog();
    }
    // A refused act must not leave the form open, so a close follows, which the writer is not
    // given.
    if (!form.Act(act).accepted && form.IsOpen()) {
        UserAct close;
        close.kind = UserActKind::Close;
        form.Act(close);
    }
}
