#pragma once

#include "core/model/VXCatalogueRecords.h"

#include <QList>
#include <QPoint>
#include <QString>
#include <QWidget>

class QLabel;
class QScrollArea;
class QTimer;
class QVBoxLayout;

namespace velantro {

class ConnectionAttachment;
class EffectController;
class VXAlgorithmController;
class VXKnobWidget;
class WheelGuard;
class VXModelPresetControl;
class VXRoute;
class WindowContext;
struct Effect;
template <class T> class DropdownSearch;

// One row of the model list: the model's name, on the highlight colour when
// it is the slot's model.
class VXModelRow : public QWidget {
    Q_OBJECT
public:
    VXModelRow(const QString& name, QWidget* parent);
    void setHighlighted(bool on);
    bool isHighlighted() const { return m_highlighted; }
    // Marked while its context menu is open.
    void setMenuOpen(bool open);
    QString name() const { return m_name; }

signals:
    void clicked();
    void secondaryClicked(QPoint globalPos);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;

private:
    QString m_name;
    QLabel* m_label;
    bool m_highlighted = false;
    bool m_menuOpen = false;
};

// Red over the whole editor while a chain entry is dragged; a drop deletes it.
class VXModelEditDeleteArea : public QWidget {
    Q_OBJECT
public:
    VXModelEditDeleteArea(WindowContext& context, class VXAlgorithmModelEdit& editor,
                          QWidget* parent);

protected:
    void paintEvent(QPaintEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    WindowContext& m_context;
    class VXAlgorithmModelEdit& m_editor;
};

// The effect model editor: the selected chain entry's category, its models
// (with a type filter) and one control per knob of its model.
//
// Built once and brought up to date in place a turn after its controllers
// notify: the model list is made anew only when the list of models changes,
// the knob controls only when the model (or a knob's form) changes and never
// while the pointer holds one of them (a slider where a slider was shows the
// new knob in place); a value change is shown by the existing control.
class VXAlgorithmModelEdit : public QWidget {
    Q_OBJECT
public:
    static constexpr int kModelColumnWidth = 180;
    static constexpr int kRowHeight = 32;
    static constexpr int kItemSpacing = 10;

    explicit VXAlgorithmModelEdit(WindowContext& context, QWidget* parent = nullptr);
    ~VXAlgorithmModelEdit() override;

    // Brings everything up to date now.
    void refresh();
    void requestRefresh();
    bool refreshPending() const;

    // A click on model row `row`: the slot gets that model here at once and
    // the pedal is told.
    void chooseModel(int row);
    // A chain entry dropped on the delete area.
    void deleteDragged(const Effect& effect);

    // The import buttons of the user IR and clone categories.
    QWidget* getImportIRWidget(QWidget* parent);
    QWidget* getImportCloneWidget(QWidget* parent);
    // The clone menu of model row `row` at `globalPos`; only in the CLONE
    // category and for a user clone's row (else none).
    VXRoute* getPopupMenuItem(int row, QPoint globalPos);

    QLabel* header() const { return m_header; }
    DropdownSearch<QString>* typeDropdown() const { return m_typeDropdown; }
    const QList<VXModelRow*>& modelRows() const { return m_rows; }
    const QList<VXKnobWidget*>& knobWidgets() const { return m_knobs; }
    QLabel* description() const { return m_description; }
    QWidget* importSlot() const { return m_importSlot; }
    QScrollArea* editView() const { return m_editScroll; }
    QScrollArea* modelList() const { return m_listScroll; }
    VXModelEditDeleteArea* deleteArea() const { return m_deleteArea; }
    // How often the knob controls were built for another model (a value
    // change must not build them).
    int knobBuilds() const { return m_knobBuilds; }

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    struct Shown;
    EffectController* chain() const;
    VXAlgorithmController* algorithm() const;
    VXModelPresetControl* control() const;
    // The selected slot when it is one of the preset's slots, else -1.
    int selectedSlot() const;
    void showDragging(bool dragging);
    void refreshHeader(bool selected);
    void refreshTypes(bool selected);
    void refreshModels(bool selected);
    void refreshEditView(bool selected);
    void refreshImport(bool selected);
    // Replaces the controls whose knob changed its form; gives the new ones.
    QList<VXKnobWidget*> refreshForms();
    void clearKnobs();
    void placeKnob(VXKnobWidget* knob, int index);

    WindowContext& m_context;
    ConnectionAttachment* m_connection;
    QTimer* m_refreshTimer;
    QLabel* m_header;
    QWidget* m_typeBox;
    DropdownSearch<QString>* m_typeDropdown;
    QScrollArea* m_listScroll;
    QVBoxLayout* m_listLayout;
    QList<VXModelRow*> m_rows;
    QList<VXAlgorithmModelPtr> m_rowModels;
    QScrollArea* m_editScroll;
    WheelGuard* m_wheelGuard = nullptr;
    QVBoxLayout* m_editLayout;
    QWidget* m_importSlot;
    QVBoxLayout* m_importLayout;
    int m_importFor = -1;
    QLabel* m_description;
    QList<VXKnobWidget*> m_knobs;
    VXAlgorithmModelPtr m_knobModel;
    qint64 m_knobModule = -1;
    int m_knobSlot = -1;
    int m_knobsReported = -1; // knob values per slot the pedal reports
    int m_knobBuilds = 0;
    VXModelEditDeleteArea* m_deleteArea;
};

} // namespace velantro
