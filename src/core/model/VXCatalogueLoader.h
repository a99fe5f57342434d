#pragma once

#include "VXCatalogueRecords.h"

#include <QByteArray>

namespace velantro {

// The catalogue file's form, read strictly. Reals are decimal texts
// ([+-]digits[.digits]); only "fxid", "widgetType", "Sync" (and "index" when not
// a text) are JSON integers. Any missing or mistyped required member, a number
// text that does not read, a step of 0 or less, or text that is not JSON fails
// the whole file.
struct CatalogueParse {
    QList<VXModuleCategoryPtr> categories; // complete only when `error` is empty
    QString error;                         // "<member path>: <problem>"
    bool ok() const { return error.isEmpty(); }
};

// Builds the records without change callbacks; tempo-sync pairs are paired.
CatalogueParse parseCatalogue(const QByteArray& text);

// Pairs each knob whose `sync` names a switch ID with the first unpaired knob
// of that ID: the switch's sync becomes the knob's position, the knob's -1.
// A `sync` that pairs with nothing becomes -1.
void pairTempoSync(VXAlgorithmModel& model);

} // namespace velantro
