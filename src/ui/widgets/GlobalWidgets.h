#pragma once

#include "DropdownSearch.h"
#include "ui/navigator/VXNavigator.h"

#include <QPointer>
#include <QString>
#include <QStringList>
#include <QWidget>

#include <functional>
#include <optional>

class QLabel;

namespace velantro {

class VXSlider;
class VXSwitchController;
class WindowContext;

// The labelled rows of the settings pages. Each row: the label right-aligned
// in a column of fixed width, a gap of 10, then the control. Rows are built
// once and updated in place with the record's values.

// An on/off row over the window's VXSwitchController of its label: a tap
// flips the shown state at once and reports the new state. The label is an
// English key, translated by the row.
class VXSwitchRow : public QWidget {
    Q_OBJECT
public:
    VXSwitchRow(WindowContext& context, const QString& labelKey, bool value,
                std::function<void(bool)> onChange, int fieldWidth, int textWidth,
                QWidget* parent = nullptr);

    // The record's value, shown by every row of this label.
    void setValue(bool on);
    bool isOn() const;
    QWidget* tapArea() const { return m_field; }
    QLabel* label() const { return m_label; }

private:
    void retranslate();

    WindowContext& m_context;
    QString m_labelKey;
    VXSwitchController& m_controller;
    QLabel* m_label;
    QWidget* m_field;
};

// A drop-down row. The label is shown as given (callers pass it translated);
// the options are English texts shown translated.
class VXDownboxRow : public QWidget {
    Q_OBJECT
public:
    // Called with the chosen position and its untranslated option text.
    using OnChange = std::function<void(int index, const QString& valuename)>;

    VXDownboxRow(WindowContext& context, const QString& label, QStringList options,
                 int selectedIndex, OnChange onChange, std::optional<QString> selectName,
                 QWidget* parent = nullptr);

    void setLabel(const QString& label);
    // Shows `selectName` when given, else the option at `selectedIndex` (the
    // first one for an index outside the list); the options are translated
    // again, so this also follows a language change.
    void setSelection(int selectedIndex, std::optional<QString> selectName = std::nullopt);

    DropdownSearch<QString>* dropdown() const { return m_dropdown; }
    QLabel* label() const { return m_label; }
    QStringList shownOptions() const;

private:
    DropdownSettings<QString> settings();
    void chosen(const QString& text);

    WindowContext& m_context;
    QStringList m_options;
    OnChange m_onChange;
    int m_selectedIndex = 0;
    std::optional<QString> m_selectName;
    QLabel* m_label;
    DropdownSearch<QString>* m_dropdown;
};

// A whole-number slider row; every value the slider reports is passed on.
class VXSliderRow : public QWidget {
    Q_OBJECT
public:
    VXSliderRow(WindowContext& context, const QString& label, double min, double max, double value,
                std::function<void(double)> onChange, const QString& codeing,
                QWidget* parent = nullptr);

    void setLabel(const QString& label);
    void setValue(double value);
    VXSlider* slider() const { return m_slider; }
    QLabel* label() const { return m_label; }

private:
    QLabel* m_label;
    VXSlider* m_slider;
};

class GlobalWidgets {
public:
    GlobalWidgets() = delete;

    static VXSwitchRow* getSwitchBtn(WindowContext& context, const QString& labelKey, bool value,
                                     std::function<void(bool)> onChange, int fieldWidth = 150,
                                     int textWidth = 120, QWidget* parent = nullptr);
    static VXDownboxRow* getDownbox(WindowContext& context, const QString& label,
                                    const QStringList& options, int selectedIndex,
                                    VXDownboxRow::OnChange onChange,
                                    std::optional<QString> selectName = std::nullopt,
                                    QWidget* parent = nullptr);
    static VXSliderRow* getParameSlider(WindowContext& context, const QString& label, double min,
                                        double max, double value,
                                        std::function<void(double)> onChange,
                                        const QString& codeing = QStringLiteral("ValToStr_140"),
                                        QWidget* parent = nullptr);
};

} // namespace velantro
