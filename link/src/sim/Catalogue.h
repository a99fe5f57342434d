#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace vxlink::sim {

// The effect catalogue as the pedal needs it: which models exist and their
// knobs' default values. Read once from the catalogue compiled into the library.
struct Knob {
    std::string name;
    int id = -1;       // parameter index inside a slot's values
    int position = -1; // place in the model's knob list
    double defaultValue = 0.0;
    int widgetType = 0; // 1 on/off switch
    // After pairing: on a switch, the position of the knob it puts into
    // tempo-sync form; -1 otherwise.
    int syncPartner = -1;
};

struct Model {
    std::string name;
    std::int32_t fxid = -1;
    std::vector<Knob> knobs;

    const Knob* knobWithId(int id) const;
};

struct Category {
    std::string name;
    int id = -1;
    std::vector<Model> models;
};

class Catalogue {
public:
    // Reads catalogue JSON text; a text that does not read gives an empty
    // catalogue (the pedal then starts with empty chains).
    static Catalogue fromJson(const std::string& text);
    // The catalogue compiled into the library.
    static const Catalogue& embedded();

    const std::vector<Category>& categories() const { return m_categories; }
    const Category* category(int id) const;
    const Model* model(int categoryId, std::int32_t fxid) const;

private:
    std::vector<Category> m_categories;
};

// A tempo-synced knob shows tempo divisions 0..10 and starts at this one.
constexpr float kTempoSyncValue = 4.0f;

} // namespace vxlink::sim
