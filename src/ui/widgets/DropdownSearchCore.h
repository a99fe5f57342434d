#pragma once

#include <QColor>
#include <QMargins>
#include <QPointer>
#include <QStringList>
#include <QWidget>

#include <functional>
#include <optional>

class QLabel;

namespace velantro {

class WindowContext;
class VXRoute;

struct DropdownTextStyle {
    QColor color = QColor(0xFFCCCCCC);
    int pixelSize = 12;
};

// Frame and inner spacing of the box; the outline differs while the popup is
// open (the box shows as focused).
struct DropdownDecoration {
    QMargins contentPadding{6, 0, 6, 0};
    QColor fill = Qt::transparent;
    QColor border = Qt::transparent;
    int borderWidth = 2;
    int radius = 3;
    QColor focusedBorder = Qt::transparent;
    int focusedBorderWidth = 1;
    int focusedRadius = 5;
};

struct DropdownOptions {
    DropdownTextStyle dfTextStyle;
    DropdownDecoration decoration;
    // Show the arrow only while the pointer is over the box.
    bool hideDropDownButton = false;
    // Height of the popup list.
    qreal maxHeight = 200;
    // Space around the text shown in the box.
    QMargins padding;
    // Width of the popup; unset means the box's width when it opens.
    std::optional<qreal> popupMenuWidth;
};

// The arrow image of drop-down fields: icon_dropdown, 20 x 20, white.
QWidget* DropdownSearchIcon(QWidget* parent = nullptr);

// The item-type-free part of a drop-down field: the box, the popup and its
// list. The typed facade (DropdownSearch<T>) gives the texts and receives the
// chosen row.
class DropdownSearchCore : public QWidget {
    Q_OBJECT
public:
    DropdownSearchCore(WindowContext& context, QWidget* arrowIcon, DropdownTextStyle popupTextStyle,
                       DropdownOptions options, QWidget* parent = nullptr);
    ~DropdownSearchCore() override;

    // Opens the popup (a click on the box or the arrow does this).
    void openPopup();
    // Closes this field's own popup when it is open; chooses nothing.
    void closeDropDownSearch();

    bool isOpen() const { return m_open; }
    VXRoute* popupRoute() const { return m_route; }
    QString shownText() const;
    QWidget* arrowButton() const { return m_arrowBox; }
    const DropdownOptions& options() const { return m_options; }

signals:
    void openChanged(bool open);

protected:
    void setShownText(const QString& text);
    void setCoreOptions(DropdownTextStyle popupTextStyle, DropdownOptions options);
    // The texts of the rows, asked for at each opening.
    virtual QStringList rowTexts() const = 0;
    // The row of the current choice among the last rowTexts (-1: none); the
    // list opens scrolled to it.
    virtual int selectedRow() const { return -1; }
    // A row was chosen; the popup has already been told to close.
    virtual void rowChosen(int index) = 0;

    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;

private:
    void setOpen(bool open);
    void updateArrow();
    void choose(int index);

    WindowContext& m_context;
    DropdownTextStyle m_popupTextStyle;
    DropdownOptions m_options;
    QLabel* m_text = nullptr;
    QWidget* m_arrowBox = nullptr;
    QWidget* m_arrow = nullptr;
    QPointer<VXRoute> m_route;
    bool m_open = false;
    bool m_hover = false;
};

} // namespace velantro
