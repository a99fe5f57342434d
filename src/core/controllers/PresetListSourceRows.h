#pragma once

#include "core/model/VXCatalogueRecords.h"

#include <QAbstractListModel>
#include <QList>

namespace velantro {

class PresetListSourceController;

// The preset rows as a list model, one row per presetItems entry, in order.
// It keeps the rows it last announced and, when the controller says the rows
// changed, tells its views exactly what changed: a rename or a style change
// is one dataChanged, a reorder one move; only a change of the row count
// resets the model.
class PresetListSourceRows : public QAbstractListModel {
    Q_OBJECT
public:
    enum Role {
        NameRole = Qt::DisplayRole,
        LabelRole = Qt::UserRole + 1, // "01-A"
        StyleRole,
        IdRole,
        IndexRole, // the presetItems index
    };

    explicit PresetListSourceRows(PresetListSourceController& controller,
                                  QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QHash<int, QByteArray> roleNames() const override;

    // The row as last announced; a default row outside the list.
    const VXPresetListModel& row(int index) const;

    // Compares the controller's rows with the announced ones and announces
    // the difference.
    void refresh();

private:
    void announceChanges(int first, int last, const QList<VXPresetListModel>& rows);

    PresetListSourceController& m_controller;
    QList<VXPresetListModel> m_rows;
};

} // namespace velantro
