#pragma once

#include <QSortFilterProxyModel>

namespace velantro {

class PresetListSourceController;
class PresetListSourceRows;

// The rows the list shows: the controller's search text and style filter over
// the rows model, in the rows' own order. A change of either filters again.
class PresetListSourceFilter : public QSortFilterProxyModel {
    Q_OBJECT
public:
    PresetListSourceFilter(PresetListSourceController& controller, PresetListSourceRows& rows,
                           QObject* parent = nullptr);

    // The presetItems index of the shown row at `position`, -1 when none.
    int presetIndexAt(int position) const;
    // The shown position of presetItems row `index`, -1 when it is filtered out.
    int positionOf(int index) const;

protected:
    bool filterAcceptsRow(int sourceRow, const QModelIndex& sourceParent) const override;

private:
    PresetListSourceController& m_controller;
    PresetListSourceRows& m_rows;
};

} // namespace velantro
