#pragma once

#include "core/Task/ImportUi.h"
#include "core/file_select/SlotSelection.h"
#include "core/file_select/UserImportFiles.h"

#include <QPointer>
#include <QWidget>

#include <optional>

class QLabel;
class QPushButton;

namespace velantro {

class List_checkBox;
class SlotChecklist;
class VXRoute;
class WindowContext;

// The "Import IR" / "Import Clone" window over tested files: which user slot
// each file goes to. Import starts the transfer once, with its progress window
// above this one; the transfer closes both when it ends.
class UserImportWindow : public QWidget {
    Q_OBJECT
public:
    UserImportWindow(WindowContext& context, ImportKind kind, file_select::UserImportChoice files,
                     std::optional<int> slot, QWidget* parent = nullptr);

    // Opens the file dialog (under a loading cover), tests the files and then
    // shows the window or the refusal. Returns at once.
    static void open(WindowContext& context, ImportKind kind, std::optional<int> slot);

    void setRoute(VXRoute* route) { m_route = route; }
    ImportKind kind() const { return m_kind; }
    const file_select::SlotSelection& selection() const { return m_selection; }
    const file_select::UserImportChoice& files() const { return m_files; }
    SlotChecklist* rows() const { return m_rows; }
    List_checkBox* allSelectBox() const { return m_allSelect; }
    QLabel* header() const { return m_header; }
    QPushButton* importButton() const { return m_import; }
    QPushButton* cancelButton() const { return m_cancel; }
    // The progress window of the import started here, while it is open.
    VXRoute* progressRoute() const { return m_progress; }

private:
    void toggled(int index, bool ticked);
    void importPressed();
    void redraw();

    WindowContext& m_context;
    const ImportKind m_kind;
    file_select::UserImportChoice m_files;
    file_select::SlotSelection m_selection;
    QPointer<VXRoute> m_route;
    QPointer<VXRoute> m_progress;
    SlotChecklist* m_rows = nullptr;
    List_checkBox* m_allSelect = nullptr;
    QLabel* m_title = nullptr;
    QLabel* m_header = nullptr;
    QPushButton* m_import = nullptr;
    QPushButton* m_cancel = nullptr;
    bool m_started = false;
};

} // namespace velantro
