/*
 * Declares the rename form, whose opener reads the fields and connects the buttons.
 */
#pragma once

#include <QWidget>

class QLineEdit;
class QPushButton;

namespace velantro {

class WindowContext;

// A preset's name and style.
class PresetRenameWindow : public QWidget {
    Q_OBJECT
public:
    // Most characters an edit may leave in each field: a pasted name of 20 is cut to 16, a pasted
    // style of 20 to 9.
    static constexpr int kNameLength = 16;
    static constexpr int kStyleLength = 9;

    PresetRenameWindow(WindowContext& context, const QString& nameLabel, const QString& title,
                       const QString& name, const QString& style, QWidget* parent = nullptr);

    QLineEdit* nameField() const { return m_name; }
    QLineEdit* styleField() const { return m_style; }
    QPushButton* okButton() const { return m_ok; }
    QPushButton* cancelButton() const { return m_cancel; }

private:
    QLineEdit* m_name = nullptr;
    QLineEdit* m_style = nullptr;
    QPushButton* m_ok = nullptr;
    QPushButton* m_cancel = nullptr;
};

} // namespace velantro
