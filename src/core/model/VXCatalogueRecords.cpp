/*
 * Finds a model's knob by ID, copies one preset row onto another and serves the fixed category
 * names.
 */
#include "VXCatalogueRecords.h"

namespace velantro {

std::shared_ptr<VXKnobModel> VXAlgorithmModel::getKnobModelWithId(qint64 id) const
{
    // Compares IDs, not list positions; the two can differ.
    for (const auto& knob : knobList) {
        if (knob->ID == id)
            return knob;
    }
    return nullptr;
}

void VXPresetListModel::setpresetModel(const VXPresetListModel& other)
{
    name = other.name;
    id = other.id;
    style = other.style;
}

const QStringList& moduleNameList()
{
    // Built on the first call and shared afterwards. The place in the list is the id, so the order
    // must stay: entry 6 is "IR".
    static const QStringList names{
        QStringLiteral("DYN"),     QStringLiteral("FREQ"),   QStringLiteral("WAH"),
        QStringLiteral("DRV"),     QStringLiteral("AMP"),    QStringLiteral("CAB"),
        QStringLiteral("IR"),      QStringLiteral("EQ"),     QStringLiteral("MOD"),
        QStringLiteral("DLY"),     QStringLiteral("RVB"),    QStringLiteral("CLONE"),
        QStringLiteral("FX LOOP"), QStringLiteral("FX SND"), QStringLiteral("FX RTN"),
        QStringLiteral("VOL"),
    };
    return names;
}

} // namespace velantro
