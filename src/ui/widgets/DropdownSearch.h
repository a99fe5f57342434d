#pragma once

#include "DropdownSearchCore.h"

#include <QList>
#include <QVariant>

#include <concepts>
#include <type_traits>

namespace velantro {

// The text form of an item when no itemAsString is given.
template <class T> QString dropdownItemText(const T& item)
{
    if constexpr (std::is_convertible_v<T, QString>)
        return QString(item);
    else if constexpr (std::is_arithmetic_v<T>)
        return QString::number(item);
    else
        return QVariant::fromValue(item).toString();
}

// Everything an owner gives a drop-down field; rebuilding the field means
// handing it new settings.
template <class T> struct DropdownSettings {
    QList<T> items;
    DropdownTextStyle popupTextStyle;
    // Called with the item the user chose; it must be given.
    std::function<void(const std::optional<T>&)> onChanged;
    // Shown when the field is created or rebuilt (none: nothing shown).
    std::optional<T> selectedItem;
    std::function<QString(const T&)> itemAsString;
    // The text of an item's row in the open list, when it says more than the
    // box (a preset's number and name); itemAsString when not given.
    std::function<QString(const T&)> rowAsString;
    DropdownOptions options;
};

// A single-choice drop-down field over items of type T: the box shows the
// chosen item's text, a click opens the list below it, a chosen row becomes
// the choice and is reported.
template <class T> class DropdownSearch : public DropdownSearchCore {
public:
    DropdownSearch(WindowContext& context, DropdownSettings<T> settings,
                   QWidget* arrowIcon = nullptr, QWidget* parent = nullptr)
        : DropdownSearchCore(context, arrowIcon ? arrowIcon : DropdownSearchIcon(),
                             settings.popupTextStyle, settings.options, parent),
          m_settings(std::move(settings)), m_selection(m_settings.selectedItem)
    {
        showSelection();
    }

    // Rebuild by the owner: a selectedItem different from the last settings'
    // one becomes the selection, without a report. An open popup keeps the
    // items it was opened with.
    void setSettings(DropdownSettings<T> settings)
    {
        const bool differs = !(settings.selectedItem == m_settings.selectedItem);
        m_settings = std::move(settings);
        setCoreOptions(m_settings.popupTextStyle, m_settings.options);
        if (differs)
            m_selection = m_settings.selectedItem;
        showSelection();
    }
    const DropdownSettings<T>& settings() const { return m_settings; }

    std::optional<T> getSelectedItem() const { return m_selection; }
    QList<T> getSelectedItems() const { return m_selection ? QList<T>{*m_selection} : QList<T>{}; }

protected:
    QStringList rowTexts() const override
    {
        m_openedWith = m_settings.items;
        QStringList texts;
        for (const T& item : m_openedWith)
            texts.append(m_settings.rowAsString ? m_settings.rowAsString(item) : textOf(item));
        return texts;
    }

    int selectedRow() const override
    {
        return m_selection ? int(m_openedWith.indexOf(*m_selection)) : -1;
    }

    void rowChosen(int index) override
    {
        if (index < 0 || index >= m_openedWith.size())
            return;
        // No comparison with the previous choice: choosing it again reports it again.
        m_selection = m_openedWith.at(index);
        m_settings.selectedItem = m_selection;
        showSelection();
        m_settings.onChanged(getSelectedItem());
    }

private:
    QString textOf(const T& item) const
    {
        return m_settings.itemAsString ? m_settings.itemAsString(item) : dropdownItemText(item);
    }
    void showSelection() { setShownText(m_selection ? textOf(*m_selection) : QString()); }

    DropdownSettings<T> m_settings;
    std::optional<T> m_selection;
    mutable QList<T> m_openedWith;
};

} // namespace velantro
