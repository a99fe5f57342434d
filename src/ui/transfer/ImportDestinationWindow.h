#pragma once

#include "core/file_select/SlotSelection.h"

#include <QWidget>

#include <functional>

class QLabel;
class QPushButton;

namespace velantro {

class List_checkBox;
class SlotChecklist;
class WindowContext;

// "Import Preset": the preset places the chosen files go to.
class ImportDestinationWindow : public QWidget {
    Q_OBJECT
public:
    ImportDestinationWindow(WindowContext& context, const QStringList& rowLabels,
                            const QList<int>& preselected, int files,
                            std::function<void(const QList<int>&)> onImport,
                            QWidget* parent = nullptr);

    const file_select::SlotSelection& selection() const { return m_selection; }
    SlotChecklist* rows() const { return m_rows; }
    List_checkBox* allSelectBox() const { return m_allSelect; }
    QLabel* header() const { return m_header; }
    QPushButton* importButton() const { return m_import; }
    QPushButton* cancelButton() const { return m_cancel; }
    QPushButton* closeIcon() const { return m_close; }

protected:
    void showEvent(QShowEvent* event) override;

private:
    void toggled(int index, bool ticked);
    void importPressed();
    void redraw();

    WindowContext& m_context;
    file_select::SlotSelection m_selection;
    // Empty once an import has been started; redraw reads this as the sign to leave the Import
    // button alone.
    std::function<void(const QList<int>&)> m_onImport;
    SlotChecklist* m_rows = nullptr;
    List_checkBox* m_allSelect = nullptr;
    QLabel* m_title = nullptr;
    QLabel* m_header = nullptr;
    QPushButton* m_import = nullptr;
    QPushButton* m_cancel = nullptr;
    QPushButton* m_close = nullptr;
    // True once the list has been scrolled to the first ticked row.
    bool m_scrolled = false;
};

} // namespace velantro
