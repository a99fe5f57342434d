#pragma once

#include <QString>
#include <QWidget>

#include <functional>

namespace velantro {

class WindowContext;

// One row of a checkbox list: a checkbox and a label, 40 pixels high. The row
// keeps no state: a press anywhere on it, or on its checkbox, reports the
// negation of `isSelected`, and the owner rebuilds it (setSelected) with the
// value it holds.
class List_checkBox : public QWidget {
    Q_OBJECT
public:
    List_checkBox(WindowContext& context, bool isSelected, std::function<void(bool)> onChanged,
                  const QString& title, int width, QWidget* parent = nullptr);

    bool isSelected() const { return m_selected; }
    void setSelected(bool selected);
    QWidget* checkBox() const { return m_box; }

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void report();

    bool m_selected;
    std::function<void(bool)> m_onChanged;
    QWidget* m_box;
    bool m_pressed = false;
};

} // namespace velantro
