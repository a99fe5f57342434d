#pragma once

#include "core/Task/ImportUi.h"

#include <QList>
#include <QString>

#include <functional>
#include <optional>

class QPushButton;
class QWidget;

namespace velantro {

class VXRoute;
class WindowContext;

// What the model editor and the user IR list offer for the pedal's user
// slots: the import buttons, the overwrite question before an import into a
// given slot, the rename window that sends the new name, and the CLONE rows'
// menu. The editor places these; they keep no state of their own.
namespace user_slots {

// A user slot as the user sees it: index + 1, two digits ("01" .. "20").
QString slotNumberText(int slot);

// The user clone slot of a CLONE model, from its id; none for a model that is
// not one of the ten user clones (whatever its row in a list).
std::optional<int> cloneSlotOf(qint64 fxid);

// The import button at the top of the editor for the IR (6) and CLONE (11)
// categories: 160 x 32, in the category's colour; a click opens the import
// window without a slot ticked. Null for every other category.
QPushButton* createImportButton(WindowContext& context, qint64 moduleId, QWidget* parent);

// The overwrite question; "Continue" opens the import window with `slot`
// ticked, "Cancel" opens nothing.
VXRoute* askImportInto(WindowContext& context, ImportKind kind, int slot);

// The rename window of user slot `slot`. OK sends the name; only a rename
// that went out shows "Rename Success" and runs `afterSent` (the caller's
// redraw). Without a pedal the window says so and stays open.
VXRoute* openRename(WindowContext& context, ImportKind kind, int slot,
                    std::function<void()> afterSent = {});

// The entries of the CLONE rows' menu for the model `fxid` ("Import Clone",
// "Rename Clone"), each closing `menu` before it acts; empty for a model
// outside the user clone ids, so that no menu opens for it.
QList<QWidget*> cloneMenuEntries(WindowContext& context, VXRoute& menu, qint64 fxid,
                                 std::function<void()> afterRename = {});

} // namespace user_slots

} // namespace velantro
