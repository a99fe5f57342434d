#pragma once

#include <QList>
#include <QWidget>

class QLabel;
class QScrollArea;

namespace velantro {

class WindowContext;

// The preset list's second tab: the pedal's 20 user IR slots by number and
// name. A right click on a row offers "Import IR" (after the overwrite
// question) and "Rename IR" for that slot.
class VXUserIrTab : public QWidget {
    Q_OBJECT
public:
    static constexpr int kSlotCount = 20;
    static constexpr int kRowHeight = 34;

    explicit VXUserIrTab(WindowContext& context, QWidget* parent = nullptr);

    // Shows the names the pedal reported last.
    void refresh();
    void retranslate();
    QWidget* row(int slot) const { return m_rows.value(slot); }
    QScrollArea* scrollArea() const { return m_scroll; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void openMenu(int slot, QPoint windowPosition);
    // The row's shade: lighter under the pointer, marked while its menu is open.
    void shadeRow(QWidget* row, bool hovered);

    WindowContext& m_context;
    QLabel* m_numberHeader = nullptr;
    QLabel* m_nameHeader = nullptr;
    QScrollArea* m_scroll = nullptr;
    QList<QWidget*> m_rows;
    QList<QLabel*> m_names;
    QWidget* m_menuRow = nullptr;
};

} // namespace velantro
