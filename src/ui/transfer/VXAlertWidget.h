#pragma once

#include "core/Task/ImportUi.h"
#include "core/common/Observable.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

namespace velantro {

class WindowContext;
class VXRoute;

// The main window's transfer windows. Every builder shows its window on the
// window's root navigator and returns at once; answers reach the caller
// through the actions it gives. A window closes only itself (by its route),
// never whatever happens to lie on top. Builders return the window's route,
// or null when nothing could be shown.
//
// Texts that callers pass in arrive translated; the windows' own texts are
// translation keys, retranslated on a language change.
class VXAlertWidget {
public:
    VXAlertWidget() = delete;

    // The progress of a transfer or batch: the title, a status line and a bar
    // following `percent` (0 to 100). The user cannot close it; the caller
    // closes the returned route when its work ends.
    static VXRoute* getProgressAlert(WindowContext& context, const QString& title,
                                     const QString& status, Observable<double>& percent);
    // The same with a status that follows an observable text.
    static VXRoute* getProgressAlert(WindowContext& context, const QString& title,
                                     Observable<QString>& status, Observable<double>& percent);

    // "Save As": a destination among the 240 preset places (starting at
    // `presetIndex`) and a name. Save calls onSave(place, name), then closes.
    static VXRoute* showPresetSaveWindow(WindowContext& context, const QString& title,
                                         const QString& name, int presetIndex,
                                         std::function<void(int, const QString&)> onSave);

    // A preset's name (labelled `nameLabel`) and style. OK with a name calls
    // onOk(name, style), then closes; with an empty name it stays open.
    static VXRoute* showReNameAlert(WindowContext& context, const QString& nameLabel,
                                    const QString& title, const QString& name, const QString& style,
                                    std::function<void(const QString&, const QString&)> onOk);

    // Where preset files go: one row per preset list row, as many ticked as
    // there are `paths`. Import hands back the ticked rows ascending; the
    // window stays open until the caller closes it. `preselected` is read at once.
    static VXRoute* getImprtAlert(WindowContext& context, const QList<int>& preselected,
                                  const QStringList& paths,
                                  std::function<void(const QList<int>&)> onImport);

    // The "Import IR" and "Import Clone" windows: the file dialog first, the
    // files tested, then the window with `slot` ticked. The window or a
    // refusal appears later; nothing waits for it.
    static void getIrManageView(WindowContext& context, std::optional<int> slot = std::nullopt);
    static void getCloneManageView(WindowContext& context, std::optional<int> slot = std::nullopt);
    static void getUserImportView(WindowContext& context, ImportKind kind, std::optional<int> slot);

    // A user IR or clone name: `fieldLabel` and `title` arrive translated,
    // `infoLabel` / `infoValue` say which slot. OK with a name calls onOk,
    // which says whether the rename went out: true closes the window, false
    // leaves it open. An empty name is refused with the length hint.
    static VXRoute* getIRReName(WindowContext& context, const QString& fieldLabel,
                                const QString& title, const QString& currentName,
                                const QString& infoLabel, const QString& infoValue,
                                std::function<bool(const QString&)> onOk);
};

} // namespace velantro
