/*
 * Declares the form that asks for a preset's destination and name, both read by the opener.
 */
#pragma once

#include <QWidget>

#include <functional>

class QLabel;
class QLineEdit;
class QPushButton;

namespace velantro {

class WindowContext;
template <class T> class DropdownSearch;

// "Save As": the destination place among the 240 presets and the name.
class PresetSaveWindow : public QWidget {
    Q_OBJECT
public:
    PresetSaveWindow(WindowContext& context, const QString& title, const QString& name,
                     int presetIndex, QWidget* parent = nullptr);

    DropdownSearch<int>* place() const { return m_place; }
    QLineEdit* nameField() const { return m_name; }
    QPushButton* saveButton() const { return m_save; }
    QPushButton* cancelButton() const { return m_cancel; }
    int selectedIndex() const { return m_index; }

private:
    // Zero-based place, from 0 to 239 at construction and then following the dropdown. It has no
    // default value because the constructor's initialiser list sets it.
    int m_index;
    DropdownSearch<int>* m_place = nullptr;
    QLineEdit* m_name = nullptr;
    QPushButton* m_save = nullptr;
    QPushButton* m_cancel = nullptr;
};

} // namespace velantro
