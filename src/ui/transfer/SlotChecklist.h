#pragma once

#include <QList>
#include <QScrollArea>
#include <QStringList>

#include <functional>

namespace velantro {

class List_checkBox;
class WindowContext;
namespace file_select {
class SlotSelection;
}

// A scrolling column of checkbox rows, one per destination, with an always
// visible scroll bar. The rows keep no state: a press reports the wanted
// value and `show` draws what the selection holds.
class SlotChecklist : public QScrollArea {
    Q_OBJECT
public:
    SlotChecklist(WindowContext& context, const QStringList& labels, int labelWidth, int spacing,
                  std::function<void(int index, bool ticked)> onToggled, QWidget* parent = nullptr);

    void show(const file_select::SlotSelection& selection);
    void setLabels(const QStringList& labels);
    List_checkBox* row(int index) const { return m_rows.value(index); }
    int rowCount() const { return int(m_rows.size()); }
    // The scroll offset that brings row `index` to the top.
    int offsetOf(int index) const;
    // The height a layout gives the list where it has the room.
    void setPreferredHeight(int height)
    {
        m_preferredHeight = height;
        updateGeometry();
    }
    QSize sizeHint() const override
    {
        QSize hint = QScrollArea::sizeHint();
        if (m_preferredHeight > 0)
            hint.setHeight(m_preferredHeight);
        return hint;
    }

private:
    QList<List_checkBox*> m_rows;
    int m_spacing;
    int m_preferredHeight = 0;
};

} // namespace velantro
