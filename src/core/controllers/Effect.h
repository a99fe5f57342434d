#pragma once

#include <QString>
#include <QStringList>

#include <optional>

namespace velantro {

class VXModelManagerCenter;

// One occupied position of the effect chain.
struct Effect {
    int position = -1;    // chain position; renumbered to the list index after local edits
    QString categoryName; // one of moduleCategoryNames()
    QString modelName;    // "" when the catalogue has no such model
    bool isOn = true;
    // The model's fxid; none for an entry the palette or a menu made (the
    // pedal starts it as its category's first model).
    std::optional<int> algorithmNumber;

    bool operator==(const Effect&) const = default;
};

// The 16 module category names in module-id order ("DYN" ... "VOL"; "FX LOOP",
// "FX SND" and "FX RTN" carry a blank). Names chain entries, the palette and
// the add menus, and gives a pasted entry its module id.
const QStringList& moduleCategoryNames();

// A new entry of category `categoryId` as the palette and the add menus make
// it: named after the category's first catalogue model, on, no fxid.
Effect newEffectOfCategory(const VXModelManagerCenter& catalogue, int categoryId,
                           int position = -1);

} // namespace velantro
