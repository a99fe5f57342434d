#include "PresetListSourceFilter.h"

#include "PresetListSourceController.h"
#include "PresetListSourceRows.h"
#include "core/common/Guard.h"

namespace velantro {

PresetListSourceFilter::PresetListSourceFilter(PresetListSourceController& controller,
                                               PresetListSourceRows& rows, QObject* parent)
    : QSortFilterProxyModel(parent), m_controller(controller), m_rows(rows)
{
    setSourceModel(&rows);
    setDynamicSortFilter(true);
    // The proxy cannot see that the controller's filter values changed, so both signals have to
    // ask for a new pass.
    const auto refilter = [this] { guarded("preset filter", [&] { invalidateRowsFilter(); }); };
    connect(&controller.searchText, &ObservableBase::changed, this, refilter);
    connect(&controller.styleFilter, &ObservableBase::changed, this, refilter);
}

bool PresetListSourceFilter::filterAcceptsRow(int sourceRow, const QModelIndex&) const
{
    return m_controller.filtersNothing() || m_controller.rowShown(m_rows.row(sourceRow));
}

int PresetListSourceFilter::presetIndexAt(int position) const
{
    const QModelIndex shown = index(position, 0);
    return shown.isValid() ? mapToSource(shown).row() : -1;
}

int PresetListSourceFilter::positionOf(int presetIndex) const
{
    // A filtered-out row maps to an invalid index, hence -1.
    const QModelIndex shown = mapFromSource(m_rows.index(presetIndex));
    return shown.isValid() ? shown.row() : -1;
}

} // namespace velantro
