/*
 * Turns catalogue JSON into categories, models and knobs, and finds them again by id. fromJson
 * walks the nested arrays, skips entries whose structure it cannot use, and gives missing names
 * and numbers a fallback. While reading a model it notes which switch id each knob names, and
 * pairs them when the knob list is complete. Lookups return pointers into the catalogue, which
 * must outlive them.
 */
#include "sim/Catalogue.h"

#include <nlohmann/json.hpp>

#include <cmath>
#include <cstdlib>

namespace vxlink::sim {

extern const char kEmbeddedCatalogue[];
extern const std::size_t kEmbeddedCatalogueSize;

namespace {

using nlohmann::json;

// Numbers in the catalogue are texts holding decimals; integers may be either.
double number(const json& value, double fallback)
{
    if (value.is_number())
        return value.get<double>();
    if (value.is_string()) {
        const std::string& text = value.get_ref<const std::string&>();
        char* end = nullptr;
        const double parsed = std::strtod(text.c_str(), &end);
        // The whole text must be a finite number: "0.5" is accepted, while "0.5 dB", "inf" and an
        // empty text give the fallback.
        if (end != text.c_str() && *end == '\0' && std::isfinite(parsed))
            return parsed;
    }
    return fallback;
}

std::string text(const json& object, const char* key)
{
    auto it = object.find(key);
    return it != object.end() && it->is_string() ? it->get<std::string>() : std::string();
}

// A switch is paired with the first unpaired knob that names its id.
void pairTempoSync(Model& model, const std::vector<int>& namedSwitch)
{
    // A knob joins at most one pair. If the knob at position 2 names id 7 and the switch with id 7
    // is at position 5, then knobs[5].syncPartner becomes 2. namedSwitch must have one entry per
    // knob, in the same order.
    std::vector<bool> paired(model.knobs.size(), false);
    for (std::size_t a = 0; a < model.knobs.size(); ++a) {
        if (namedSwitch[a] < 0)
            continue;
        for (std::size_t b = 0; b < model.knobs.size() && !paired[a]; ++b) {
            if (!paired[b] && model.knobs[b].id == namedSwitch[a]) {
                model.knobs[b].syncPartner = static_cast<int>(a);
                paired[a] = paired[b] = true;
            }
        }
    }
}

} // namespace

const Knob* Model::knobWithId(int id) const
{
    for (const Knob& knob : knobs) {
        if (knob.id == id)
            return &knob;
    }
    return nullptr;
}

Catalogue Catalogue::fromJson(const std::string& source)
{
    Catalogue catalogue;
    // With exceptions off, a syntax error gives a discarded value, which fails the object test
    // below.
    const json root = json::parse(source, nullptr, false);
    if (!root.is_object() || !root.contains("Modules") || !root["Modules"].is_array())
        return catalogue;
    for (const json& c : root["Modules"]) {
        if (!c.is_object() || !c.contains("alg") || !c["alg"].is_array())
            continue;
        Category category;
        category.name = text(c, "name");
        category.id = static_cast<int>(number(c.value("index", json()), -1));
        for (const json& m : c["alg"]) {
            // fxid must be a JSON integer. Unlike the knob ID, it is not accepted as text.
            if (!m.is_object() || !m.contains("fxid") || !m["fxid"].is_number_integer())
                continue;
            Model model;
            model.name = text(m, "name");
            model.fxid = m["fxid"].get<std::int32_t>();
            std::vector<int> namedSwitch;
            if (m.contains("widget") && m["widget"].is_array()) {
                for (const json& w : m["widget"]) {
                    if (!w.is_object())
                        continue;
                    Knob knob;
                    knob.name = text(w, "name");
                    knob.id = static_cast<int>(std::trunc(number(w.value("ID", json()), -1)));
                    // Counts accepted knobs only, so a skipped widget leaves no gap and the
                    // position equals the index in knobs.
                    knob.position = static_cast<int>(model.knobs.size());
                    knob.defaultValue = number(w.value("defaultValue", json()), 0.0);
                    knob.widgetType =
                        w.contains("widgetType") && w["widgetType"].is_number_integer()
                            ? w["widgetType"].get<int>()
                            : 0;
                    const json sync = w.value("Sync", json());
                    // Pushed for every knob, with -1 for none, to keep the indexes aligned with
                    // model.knobs.
                    namedSwitch.push_back(sync.is_number_integer() ? sync.get<int>() : -1);
                    model.knobs.push_back(knob);
                }
            }
            // Has to wait for the last knob, as a switch may come after the knob that names it.
            pairTempoSync(model, namedSwitch);
            category.models.push_back(std::move(model));
        }
        catalogue.m_categories.push_back(std::move(category));
    }
    return catalogue;
}

const Catalogue& Catalogue::embedded()
{
    // Parsed on the first call only. The explicit size means the text needs no terminating zero.
    static const Catalogue catalogue =
        fromJson(std::string(kEmbeddedCatalogue, kEmbeddedCatalogueSize));
    return catalogue;
}

const Category* Catalogue::category(int id) const
{
    for (const Category& c : m_categories) {
        if (c.id == id)
            return &c;
    }
    return nullptr;
}

// Searches only the first category with this id, so an fxid needs to be unique only within its
// category.
const Model* Catalogue::model(int categoryId, std::int32_t fxid) const
{
    const Category* c = category(categoryId);
    if (!c)
        return nullptr;
    for (const Model& m : c->models) {
        if (m.fxid == fxid)
            return &m;
    }
    return nullptr;
}

} // namespace vxlink::sim
