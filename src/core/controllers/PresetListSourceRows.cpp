#include "PresetListSourceRows.h"

#include "PresetListSourceController.h"
#include "core/common/Guard.h"
#include "core/common/common.h"

namespace velantro {

namespace {

// Whether rows[first..last] hold the ids of old[first..last] with one row
// taken out at `from` and put back at `to`.
bool isSingleMove(const QList<VXPresetListModel>& old, const QList<VXPresetListModel>& rows,
                  int from, int to)
{
    // Old ids 1, 2, 3 with from 0 and to 2 become 2, 3, 1, and the new rows must show just that
    // order.
    QList<qint64> ids;
    const int first = qMin(from, to);
    const int last = qMax(from, to);
    for (int i = first; i <= last; ++i)
        ids.append(old.at(i).id);
    ids.move(from - first, to - first);
    for (int i = first; i <= last; ++i)
        if (rows.at(i).id != ids.at(i - first))
            return false;
    return true;
}

} // namespace

PresetListSourceRows::PresetListSourceRows(PresetListSourceController& controller, QObject* parent)
    : QAbstractListModel(parent), m_controller(controller), m_rows(controller.presetItems())
{
    connect(&controller, &PresetListSourceController::presetItemsChanged, this,
            [this] { guarded("preset rows", [&] { refresh(); }); });
}

int PresetListSourceRows::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : int(m_rows.size());
}

const VXPresetListModel& PresetListSourceRows::row(int index) const
{
    // Callers get a reference, so an index out of range is answered with a lasting blank row.
    static const VXPresetListModel none;
    return index >= 0 && index < m_rows.size() ? m_rows.at(index) : none;
}

QVariant PresetListSourceRows::data(const QModelIndex& index, int role) const
{
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return {};
    const VXPresetListModel& r = m_rows.at(index.row());
    switch (role) {
    case NameRole:
        return r.name;
    case LabelRole:
        return getPresetNumberWithIndex(index.row());
    case StyleRole:
        return r.style;
    case IdRole:
        return r.id;
    case IndexRole:
        return index.row();
    default:
        return {};
    }
}

QHash<int, QByteArray> PresetListSourceRows::roleNames() const
{
    return {{NameRole, "name"},
            {LabelRole, "label"},
            {StyleRole, "style"},
            {IdRole, "id"},
            {IndexRole, "presetIndex"}};
}

void PresetListSourceRows::refresh()
{
    const QList<VXPresetListModel>& rows = m_controller.presetItems();
    // Rows are compared index by index below, which needs lists of equal length.
    if (rows.size() != m_rows.size()) {
        beginResetModel();
        m_rows = rows;
        endResetModel();
        return;
    }
    int first = 0;
    while (first < rows.size() && rows.at(first) == m_rows.at(first))
        ++first;
    if (first == rows.size())
        return;
    int last = int(rows.size()) - 1;
    // Needs no lower bound: the row at first differs, so the loop stops there at the latest.
    while (rows.at(last) == m_rows.at(last))
        --last;

    // A reorder is announced as the move it is, then any name or style that
    // differs as well.
    for (const auto& [from, to] : {std::pair{first, last}, std::pair{last, first}}) {
        // A single differing row is a change, not a move. Swapped neighbours fit both directions,
        // and the break keeps the second from being applied too.
        if (first == last || !isSingleMove(m_rows, rows, from, to))
            continue;
        // Qt counts the destination before the row is taken out: moving 1 to 3 passes 4, while
        // moving 3 to 1 passes 1. QList::move takes the final index.
        beginMoveRows(QModelIndex(), from, from, QModelIndex(), to > from ? to + 1 : to);
        m_rows.move(from, to);
        endMoveRows();
        break;
    }
    // After a move only rows with other differences are left; if no single move fitted, the
    // differing rows are announced as changed in place.
    announceChanges(first, last, rows);
}

void PresetListSourceRows::announceChanges(int first, int last,
                                           const QList<VXPresetListModel>& rows)
{
    int runStart = -1;
    // Runs one step past last, so a run that reaches last is still closed. If rows 2, 3 and 5
    // differ, the signals cover 2 to 3 and then 5 alone.
    for (int i = first; i <= last + 1; ++i) {
        const bool differs = i <= last && !(rows.at(i) == m_rows.at(i));
        if (differs) {
            // Copied before the signal, so a view that reads back sees the new row.
            m_rows[i] = rows.at(i);
            if (runStart < 0)
                runStart = i;
        } else if (runStart >= 0) {
            emit dataChanged(index(runStart), index(i - 1));
            runStart = -1;
        }
    }
}

} // namespace velantro
