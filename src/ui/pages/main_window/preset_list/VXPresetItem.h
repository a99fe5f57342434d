#pragma once

#include <QPixmap>
#include <QRect>
#include <QStyledItemDelegate>

namespace velantro {

class WindowContext;

// What a row shows beyond its own data: the panel's selection, marks, manage
// mode and the pedal's modified flag.
class VXPresetItemState {
public:
    virtual ~VXPresetItemState() = default;
    virtual bool manageMode() const = 0;
    // Rows of the handle drag mode end with a drag handle.
    virtual bool dragHandles() const = 0;
    // The row of the selected preset (same id), shown in gold.
    virtual bool isSelectedRow(qint64 id) const = 0;
    virtual bool isMarkedRow(int presetIndex, qint64 id) const = 0;
    // " *" after the name: the selected row while the pedal reports an edit.
    virtual bool showsModifiedMark(qint64 id) const = 0;
    // The style shown: the one just chosen in the row until the pedal's echo.
    virtual QString shownStyle(int presetIndex, const QString& style) const = 0;
};

// Paints one preset row, 34 high: [checkbox in manage mode] label (40), name,
// style (80) [drag handle]. The parts' places are pure functions of the row.
class VXPresetItem : public QStyledItemDelegate {
    Q_OBJECT
public:
    static constexpr int kHeight = 34;
    static constexpr int kCheckCellWidth = 30;
    static constexpr int kLabelWidth = 40;
    static constexpr int kStyleWidth = 80;
    static constexpr int kHandleCellWidth = 24;

    struct Parts {
        QRect checkbox; // empty outside manage mode
        QRect label;
        QRect name;
        QRect style;
        QRect handle; // empty without drag handles
    };
    static Parts partsOf(const QRect& row, bool manageMode, bool dragHandles);

    VXPresetItem(WindowContext& context, const VXPresetItemState& state, QObject* parent = nullptr);

    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    // A name cut to fit its row shows whole as the tip of its name part.
    bool helpEvent(QHelpEvent* event, QAbstractItemView* view, const QStyleOptionViewItem& option,
                   const QModelIndex& index) override;
    const VXPresetItemState& state() const { return m_state; }

    // The name as a row draws it in `width`: whole, or cut after a whole
    // character and ended with an ellipsis; the modified mark always shows.
    static QString shownName(const QFontMetrics& metrics, const QString& name, bool modified,
                             int width);

private:
    QString fullName(const QModelIndex& index) const;

    WindowContext& m_context;
    const VXPresetItemState& m_state;
};

} // namespace velantro
